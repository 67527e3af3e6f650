/*
 * Clips ears off a ring of vertex indices until three corners remain, then handles the last
 * triangle. Triangulate points points_ at the caller's loop and fills ring_ before IsEar reads
 * either; the loop itself is not changed. Only triangles with a positive area reach the output.
 */
#include "platform/physics/Triangulator.h"

namespace engine {

namespace {

// Positive when o, a, b turn counter-clockwise, zero when they lie in line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

bool Triangulator::IsEar(int prev, int at, int next) const {
    const auto& pts = *points_;
    const b2Vec2 a = pts[ring_[prev]], b = pts[ring_[at]], c = pts[ring_[next]];
    if (Cross(a, b, c) <= 0.0f) {
        return false;  // reflex or flat corner
    }
    for (int k = 0; k < static_cast<int>(ring_.size()); ++k) {
        if (k == prev || k == at || k == next) {
            continue;
        }
        const b2Vec2 p = pts[ring_[k]];
        // Vertices are compared by position, since a copy of a corner under another index would
        // count as inside and block the ear.
        if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) ||
            (p.x == c.x && p.y == c.y)) {
            continue;
        }
        if (InTriangle(p, a, b, c)) {
            return false;
        }
    }
    return true;
}

void Triangulator::Triangulate(const std::vector<b2Vec2>& loop, std::vector<Triangle>& out) {
    points_ = &loop;
    ring_.clear();
    for (int i = 0; i < static_cast<int>(loop.size()); ++i) {
        ring_.push_back(i);
    }
    int misses = 0;
    int at = 0;
    while (ring_.size() > 3) {
        const int n = static_cast<int>(ring_.size());
        // Cutting the last corner leaves at equal to the new size, so it wraps to 0.
        at %= n;
        const int prev = (at + n - 1) % n;
        const int next = (at + 1) % n;
        const b2Vec2 a = loop[ring_[prev]], b = loop[ring_[at]], c = loop[ring_[next]];
        const bool flat = Cross(a, b, c) == 0.0f;
        if (flat || IsEar(prev, at, next) || misses > n) {
            // A flat corner is dropped without a triangle; after a full round without an ear
            // (a self-crossing outline) the corner is cut anyway so that the loop ends.
            if (!flat && Cross(a, b, c) > 0.0f) {
                out.push_back({a, b, c});
            }
            // After the erase, at already names the corner that followed, so it is not advanced.
            ring_.erase(ring_.begin() + at);
            misses = 0;
            continue;
        }
        ++at;
        ++misses;
    }
    if (ring_.size() == 3) {
        const b2Vec2 a = loop[ring_[0]], b = loop[ring_[1]], c = loop[ring_[2]];
        if (Cross(a, b, c) > 0.0f) {
            out.push_back({a, b, c});
        }
    }
}

}  // namespace engine
