/*
 * Lets a 2D physics case build a scene, step it and compare what happened as lines of text.
 * Listeners attached through the fixture append to one shared log, so the order of lines also
 * shows the order of callbacks between objects. Outline helpers produce closed paths without
 * repeating the first point, and they can be chained to turn a clean shape into the uneven input a
 * traced terrain gives. The resulting paths go to a polygon collider, which a test can refill
 * later.
 */
#pragma once
// Helpers for the physics tests: a fresh engine whose frames are exactly one fixed step, and
// small builders for balls, boxes and terrain.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/EngineTest.h"

namespace physicstest {

using Path = std::vector<engine::Vector2>;

// Records the physics callbacks of its object as "<label>.<Callback>(<other object>)".
class ContactLog : public engine::Component {
  public:
    // Without a log the component still counts stays and runs its hooks, but records no lines.
    ContactLog() = default;
    ContactLog(std::vector<std::string>* log, std::string label)
        : log_(log), label_(std::move(label)) {}

    std::vector<std::string>* log_ = nullptr;
    std::string label_;
    // Off by default because a stay can come every step and would swamp the log. While off, stays
    // do not reach onCallback either.
    bool logStay = false;
    // Runs after the line is logged, so lines caused by what the hook does come after the event
    // that triggered it.
    std::function<void(const std::string& callback, engine::GameObject& other)> onCallback;
    // Runs before the line is logged and gets the whole collision, for checks that need more than
    // the other object's name.
    std::function<void(const engine::Collision2D&)> onCollisionEnter;
    // Collision and trigger stays share this count, whatever logStay says.
    int stays = 0;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        if (onCollisionEnter) {
            onCollisionEnter(c);
        }
        Note("CollisionEnter", *c.gameObject());
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override {
        ++stays;
        if (logStay) {
            Note("CollisionStay", *c.gameObject());
        }
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        Note("CollisionExit", *c.gameObject());
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        Note("TriggerEnter", other.gameObject());
    }
    void OnTriggerStay2D(engine::Collider2D& other) override {
        ++stays;
        if (logStay) {
            Note("TriggerStay", other.gameObject());
        }
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        Note("TriggerExit", other.gameObject());
    }

  private:
    void Note(const std::string& what, engine::GameObject& other) {
        if (log_) {
            log_->push_back(label_ + "." + what + "(" + other.name() + ")");
        }
        if (onCallback) {
            onCallback(what, other);
        }
    }
};

class PhysicsTest : public enginetest::EngineTest {
  protected:
    // Has to equal the engine's fixed step. A different frame length could run zero or several
    // physics steps per frame.
    static constexpr float kStep = 0.02f;
    std::vector<std::string> log;

    // n frames of exactly one fixed step each.
    void Steps(int n) { Frames(n, kStep); }

    engine::GameObject* Ball(engine::Vector2 at, float radius = 0.25f,
                             const std::string& name = "ball") {
        engine::GameObject* go = Make(name);
        go->transform().setPosition(at);
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::CircleCollider2D>()->setRadius(radius);
        return go;
    }

    // Gets no Rigidbody2D, unlike Ball, so it is static unless the test adds one.
    engine::GameObject* Box(engine::Vector2 at, engine::Vector2 size, const std::string& name,
                            bool trigger = false) {
        engine::GameObject* go = Make(name);
        go->transform().setPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return go;
    }

    // Returns the collider, not its object, so a test can pass it to SetPaths again and reshape
    // the terrain while bodies rest on it.
    engine::PolygonCollider2D* Terrain(const std::vector<Path>& paths,
                                       const std::string& name = "terrain") {
        engine::GameObject* go = Make(name);
        auto* polygon = go->AddComponent<engine::PolygonCollider2D>();
        SetPaths(*polygon, paths);
        return polygon;
    }

    static void SetPaths(engine::PolygonCollider2D& polygon, const std::vector<Path>& paths) {
        // The count comes first so that each index set below exists. It also drops old paths when
        // the new list is shorter.
        polygon.setPathCount(static_cast<int>(paths.size()));
        for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
            polygon.SetPath(i, paths[i]);
        }
    }

    ContactLog* Listen(engine::GameObject* go, const std::string& label) {
        return go->AddComponent<ContactLog>(&log, label);
    }

    static engine::Vector2 Position(const engine::GameObject* go) {
        return go->transform().position().xy();
    }
};

// An axis-aligned rectangle outline, counter-clockwise from its lower left corner.
inline Path Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline Path Reversed(Path p) {
    // Flips the winding: a counter-clockwise Rect becomes clockwise.
    return {p.rbegin(), p.rend()};
}

// The same outline starting at another vertex.
inline Path Rotated(Path p, int by) {
    // The remainder lets by exceed the size: on four points, 5 acts like 1 and gives b, c, d, a.
    // The path must not be empty and by must not be negative.
    std::rotate(p.begin(), p.begin() + (by % static_cast<int>(p.size())), p.end());
    return p;
}

// Every edge cut into pieces of about `spacing`, the way a marching-squares outline comes out.
inline Path Subdivided(const Path& p, float spacing) {
    Path out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const engine::Vector2 a = p[i];
        // Wraps round, so the closing edge from the last point to the first is cut as well.
        const engine::Vector2 b = p[(i + 1) % p.size()];
        // Rounds down, so pieces are never shorter than spacing unless the edge itself is: length
        // 1 at 0.3 gives 3 pieces of 0.333. The minimum of 1 keeps the start point of a short
        // edge.
        const int pieces = std::max(1, static_cast<int>((b - a).magnitude() / spacing));
        for (int k = 0; k < pieces; ++k) {
            // Starts at the edge's first point and leaves out its end, which the next edge adds,
            // so no corner appears twice.
            out.push_back(a + (b - a) * (static_cast<float>(k) / pieces));
        }
    }
    return out;
}

// Repeats every `every`-th point and adds a point a hair away after every `nearEvery`-th one:
// the duplicates and tiny edges that outline tracing leaves behind.
inline Path WithDuplicates(const Path& p, int every, int nearEvery) {
    Path out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        out.push_back(p[i]);
        // Zero turns this kind off and also avoids a remainder by zero. Index 0 always matches:
        // four points with every = 2 and nearEvery = 3 come out as eight, the first point alone
        // giving three.
        if (every > 0 && i % every == 0) {
            out.push_back(p[i]);
        }
        if (nearEvery > 0 && i % nearEvery == 0) {
            out.push_back(p[i] + engine::Vector2{1e-4f, -1e-4f});
        }
    }
    return out;
}

}  // namespace physicstest
