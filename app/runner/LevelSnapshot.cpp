/*
 * Turns the running scene into SVG text. A collector reads the engine's objects into one flat list
 * of shapes in world units, a frame fits that list to picture pixels, and the drawing step writes
 * one element per shape in list order, so later shapes cover earlier ones. No state is kept
 * between calls: the scene is read afresh for each picture.
 */
#include "app/runner/LevelSnapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>

#include "levels/Ball.h"
#include "levels/FinishPlane.h"
#include "levels/FinishTruck.h"
#include "levels/terrain/RegionGenerator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// One element of the picture. The radius counts for circles only and stays 0 for the other kinds,
// which lets Frame widen its bounds by it without asking for the kind.
struct Shape {
    enum class Kind { Polygon, Polyline, Circle };
    Kind kind = Kind::Polygon;
    std::string cssClass;
    std::string name;
    std::vector<Vector2> points;  // world; the centre for a circle
    float radius = 0.0f;
};

// Works in one pass over the input, so the ampersands it adds are not escaped again. Single quotes
// pass unchanged, so attribute values have to stand in double quotes, as they do in Draw.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The point is taken at local z 0, and the world z is dropped after the transform.
Vector2 World(const engine::Transform& transform, Vector2 local) {
    const Vector3 p = transform.TransformPoint({local.x, local.y, 0.0f});
    return {p.x, p.y};
}

// The object and its ancestors: whether one of them is `root`.
bool Below(const engine::GameObject& object, const engine::GameObject* root) {
    for (const engine::GameObject* at = &object; at; at = at->parent()) {
        if (at == root) {
            return true;
        }
    }
    return false;
}

// Each public method appends to the shapes, so the order of the calls decides what is painted on
// top.
class Collector {
  public:
    std::vector<Shape> shapes;

    void Regions() {
        for (const RegionGenerator* region : engine::FindObjectsOfType<RegionGenerator>()) {
            const engine::Transform& at = region->transform();
            const std::string& name = region->gameObject().name();
            const auto vertices = region->meshGenerator.vertices();
            const auto triangles = region->meshGenerator.triangles();
            // Adding 2 on the left stops before an incomplete group and cannot wrap around on an
            // empty list: 7 indices give triangles at 0 and 3, and the last index is left out.
            for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
                Shape triangle{Shape::Kind::Polygon, "sand", name, {}, 0.0f};
                for (std::size_t k = 0; k < 3; ++k) {
                    const Vector3 v = vertices[static_cast<std::size_t>(triangles[t + k])];
                    triangle.points.push_back(World(at, {v.x, v.y}));
                }
                shapes.push_back(std::move(triangle));
            }
            // Outlines follow the region's own triangles so that the sand does not cover them. As
            // polygons they are closed from the last point back to the first.
            for (int i = 0; i < region->meshGenerator.pathCount(); ++i) {
                Shape outline{Shape::Kind::Polygon, "outline", name, {}, 0.0f};
                for (const Vector2 p : region->meshGenerator.path(i)) {
                    outline.points.push_back(World(at, p));
                }
                shapes.push_back(std::move(outline));
            }
        }
    }

    void Balls() {
        for (const Ball* ball : engine::FindObjectsOfType<Ball>()) {
            const engine::Transform& at = ball->transform();
            const auto* circle = ball->GetComponent<engine::CircleCollider2D>();
            const Vector3 scale = at.lossyScale();
            // A circle has one radius, so the larger axis scale is used, without its sign because
            // a mirrored object has a negative one: 0.18 at scale (-2, 1) gives 0.36. The 0.18
            // stands in when the ball has no circle collider, and is scaled too.
            const float radius = (circle ? circle->radius() : 0.18f) *
                                 std::max(std::fabs(scale.x), std::fabs(scale.y));
            shapes.push_back({Shape::Kind::Circle,
                              ball->IsActive() ? "ball active" : "ball sleeping",
                              ball->gameObject().name(),
                              {World(at, circle ? circle->offset() : Vector2{})},
                              radius});
        }
    }

    // Every collider that is not sand or a ball: the truck, its pad and the gadgets.
    void Colliders() {
        const FinishTruck* truck = engine::FindObjectOfType<FinishTruck>();
        // The parent is taken so that colliders beside the FinishTruck object count as truck as
        // well. Without a parent this is null, and those colliders keep the plain class, which
        // Frame leaves out of its bounds.
        const engine::GameObject* truckRoot =
            truck && truck->gameObject().parent() ? truck->gameObject().parent() : nullptr;
        const FinishPlane* pad = engine::FindObjectOfType<FinishPlane>();
        for (const engine::Collider2D* collider : engine::FindObjectsOfType<engine::Collider2D>()) {
            const engine::GameObject& object = collider->gameObject();
            // Sand and balls have their own methods and would be drawn twice. Only the collider's
            // own object is tested, so a collider on a child of a ball is still drawn.
            if (!collider->enabled() || object.GetComponent<RegionGenerator>() ||
                object.GetComponent<Ball>()) {
                continue;
            }
            std::string cssClass = "collider";
            // The pad is tested before the truck: a pad beneath the truck's root would otherwise
            // be classed as truck, and its wide colliders would then stretch the frame.
            if (pad && Below(object, &pad->gameObject())) {
                cssClass = "pad";
            } else if (truckRoot && Below(object, truckRoot)) {
                cssClass = "truck";
            }
            // Added as a second class, so the first one still decides whether Frame counts the
            // shape.
            if (collider->isTrigger()) {
                cssClass += " trigger";
            }
            Add(*collider, cssClass);
        }
    }

    void CameraView() {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            return;
        }
        // The distance from the camera to the plane z = 0, for a camera looking along +z: at z =
        // -10 it is 10.
        const float depth = -camera->transform().position().z;
        // Written as a negation so that a NaN depth is turned away along with zero and negative
        // ones.
        if (!(depth > 0.0f)) {
            return;
        }
        Shape view{Shape::Kind::Polygon, "camera", camera->gameObject().name(), {}, 0.0f};
        // The corners go round the view in order; any other order would cross the polygon's sides.
        for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
            const Vector3 p = camera->ViewportToWorldPoint({corner.x, corner.y, depth});
            view.points.push_back({p.x, p.y});
        }
        shapes.push_back(std::move(view));
    }

    // The strokes are taken as they are, so they must already be in world units.
    void Finger(const LevelSnapshot::Strokes& strokes) {
        for (const auto& stroke : strokes) {
            if (!stroke.empty()) {
                shapes.push_back({Shape::Kind::Polyline, "stroke", "finger", stroke, 0.0f});
            }
        }
    }

  private:
    // The offset is in local units and is added before the transform, so it turns and scales with
    // the object. A collider of a type not tested here adds no shape.
    void Add(const engine::Collider2D& collider, const std::string& cssClass) {
        const engine::Transform& at = collider.transform();
        const std::string& name = collider.gameObject().name();
        const Vector2 offset = collider.offset();
        if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
            // Each corner is transformed by itself, so a turned box is drawn turned. Size 4 by 2
            // with offset (1, 0) gives local corners from (-1, -1) to (3, 1).
            const Vector2 half{box->size().x / 2, box->size().y / 2};
            Shape rectangle{Shape::Kind::Polygon, cssClass, name, {}, 0.0f};
            for (const Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y},
                                         Vector2{half.x, half.y}, Vector2{-half.x, half.y}}) {
                rectangle.points.push_back(World(at, {offset.x + corner.x, offset.y + corner.y}));
            }
            shapes.push_back(std::move(rectangle));
        } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
            const Vector3 scale = at.lossyScale();
            shapes.push_back({Shape::Kind::Circle,
                              cssClass,
                              name,
                              {World(at, offset)},
                              circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y))});
        } else if (const auto* polygon =
                       dynamic_cast<const engine::PolygonCollider2D*>(&collider)) {
            for (int i = 0; i < polygon->pathCount(); ++i) {
                Shape path{Shape::Kind::Polygon, cssClass, name, {}, 0.0f};
                for (const Vector2 p : polygon->GetPath(i)) {
                    path.points.push_back(World(at, {offset.x + p.x, offset.y + p.y}));
                }
                shapes.push_back(std::move(path));
            }
        } else if (const auto* edge = dynamic_cast<const engine::EdgeCollider2D*>(&collider)) {
            Shape line{Shape::Kind::Polyline, cssClass, name, {}, 0.0f};
            for (const Vector2 p : edge->points()) {
                line.points.push_back(World(at, {offset.x + p.x, offset.y + p.y}));
            }
            shapes.push_back(std::move(line));
        }
    }
};

// Level units to picture pixels, y down, the level in view: sand, balls, truck, camera and
// finger. Wide helpers (the kill zone, the pad's press area) are cut off at the edges.
class Frame {
  public:
    explicit Frame(const std::vector<Shape>& shapes) {
        for (const Shape& shape : shapes) {
            // Matching the start of the class also catches "collider trigger" and "pad trigger".
            if (shape.cssClass.starts_with("collider") || shape.cssClass.starts_with("pad")) {
                continue;
            }
            for (const Vector2 p : shape.points) {
                Include(p, shape.radius);
            }
        }
        // With no finite point the bounds are still reversed. A box from -1 to 1 replaces them,
        // giving scale 400 and a picture of 820 by 820.
        if (!(minX_ <= maxX_)) {
            minX_ = minY_ = -1.0f;
            maxX_ = maxY_ = 1.0f;
        }
        // The longer side fills the picture and both axes share the scale: 16 by 8 units give
        // scale 50 and 820 by 420 pixels with margins. The small minimum avoids a division by zero
        // when all points coincide.
        const float longest = std::max({maxX_ - minX_, maxY_ - minY_, 1e-3f});
        scale_ = kPicture / longest;
    }
    double width() const { return (maxX_ - minX_) * scale_ + 2 * kMargin; }
    double height() const { return (maxY_ - minY_) * scale_ + 2 * kMargin; }
    double X(float x) const { return (x - minX_) * scale_ + kMargin; }
    double Y(float y) const { return (maxY_ - y) * scale_ + kMargin; }
    double Length(float d) const { return d * scale_; }

  private:
    // A single infinite coordinate would make the extent infinite and the scale zero, so such a
    // point is passed over whole.
    void Include(Vector2 p, float radius) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return;
        }
        minX_ = std::min(minX_, p.x - radius);
        maxX_ = std::max(maxX_, p.x + radius);
        minY_ = std::min(minY_, p.y - radius);
        maxY_ = std::max(maxY_, p.y + radius);
    }

    static constexpr double kPicture = 800.0;
    static constexpr double kMargin = 10.0;
    // The bounds start reversed so that the first point sets both ends.
    float minX_ = std::numeric_limits<float>::max();
    float maxX_ = std::numeric_limits<float>::lowest();
    float minY_ = std::numeric_limits<float>::max();
    float maxY_ = std::numeric_limits<float>::lowest();
    double scale_ = 1.0;
};

// Rules of equal weight are settled by order: .trigger must follow .truck, .pad and .collider for
// its empty fill to win.
constexpr const char* kStyle =
    ".sand{fill:#dcb36b;stroke:#dcb36b;stroke-width:0.5}"
    ".outline{fill:none;stroke:#7a4412;stroke-width:1.5}"
    ".ball.active{fill:#e0463c}.ball.sleeping{fill:#9a9a9a}"
    ".truck{fill:#3a6fb0;fill-opacity:0.6}.pad{fill:#5cb85c;fill-opacity:0.5}"
    ".collider{fill:#555;fill-opacity:0.5;stroke:#222;stroke-width:1}"
    ".trigger{fill:none;stroke-dasharray:4 3;stroke:#222}"
    ".camera{fill:none;stroke:#1565c0;stroke-width:2;stroke-dasharray:8 4}"
    ".stroke{fill:none;stroke:#c2185b;stroke-width:3;stroke-linecap:round}";

}  // namespace

std::string LevelSnapshot::Draw(const Strokes& finger, const std::string& title) {
    Collector collector;
    collector.Regions();
    collector.Colliders();
    collector.Balls();
    collector.CameraView();
    collector.Finger(finger);
    // Built after the last collecting call, because the bounds are worked out once, here.
    const Frame frame(collector.shapes);

    // Size and viewBox use the same numbers, so one unit is one pixel. The style goes in as an
    // argument, so its braces are not read as format fields.
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.1f}\" height=\"{1:.1f}\" "
        "viewBox=\"0 0 {0:.1f} {1:.1f}\">\n<title>{2}</title>\n<style>{3}</style>\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#f4f1ea\"/>\n",
        frame.width(), frame.height(), Escaped(title), kStyle);
    for (const Shape& shape : collector.shapes) {
        const std::string attributes =
            fmt::format("class=\"{}\" data-name=\"{}\"", shape.cssClass, Escaped(shape.name));
        if (shape.kind == Shape::Kind::Circle) {
            // A circle is always collected with exactly one point, its centre.
            svg += fmt::format("<circle {} cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\"/>\n",
                               attributes, frame.X(shape.points[0].x), frame.Y(shape.points[0].y),
                               frame.Length(shape.radius));
            continue;
        }
        std::string points;
        for (const Vector2 p : shape.points) {
            // Points that are not finite have no SVG notation; the rest of the shape is still
            // drawn.
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                points += fmt::format("{}{:.2f},{:.2f}", points.empty() ? "" : " ", frame.X(p.x),
                                      frame.Y(p.y));
            }
        }
        svg += fmt::format("<{} {} points=\"{}\"/>\n",
                           shape.kind == Shape::Kind::Polygon ? "polygon" : "polyline", attributes,
                           points);
    }
    svg += "</svg>\n";
    return svg;
}

bool LevelSnapshot::Write(const std::filesystem::path& file, const Strokes& finger,
                          const std::string& title) {
    // Takes the error instead of an exception. It can be ignored because a missing folder makes
    // opening the file fail, which is reported below.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Draw(finger, title);
    // Closing flushes the buffer, so a late failure such as a full disk shows in the test that
    // follows. A file that never opened fails the same test.
    out.close();
    if (!out) {
        engine::Debug::LogErrorf("cannot write the level picture {}", file.string());
        return false;
    }
    return true;
}
