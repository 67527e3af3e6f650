/*
 * Maps screen points back into a rectangle seen in perspective. The constructor reorders the four
 * corners to go round the unit square, builds the matrix from that square to the quad and keeps
 * its inverse. ToLocal runs a point through the inverse and scales the result to the local
 * rectangle, while Contains works on the corners alone. Both depend on valid_, which stays false
 * when the matrix can't be inverted.
 */
#include "platform/ui/ScreenQuad.h"

#include <cmath>

namespace engine {

namespace {
using Matrix = std::array<double, 9>;

// The map of the unit square (0,0) (1,0) (1,1) (0,1) onto the quad p0 p1 p2 p3.
Matrix SquareToQuad(const std::array<Vector2, 4>& p) {
    const double dx1 = p[1].x - p[2].x, dx2 = p[3].x - p[2].x;
    const double dx3 = p[0].x - p[1].x + p[2].x - p[3].x;
    const double dy1 = p[1].y - p[2].y, dy2 = p[3].y - p[2].y;
    const double dy3 = p[0].y - p[1].y + p[2].y - p[3].y;
    double g = 0.0, h = 0.0;
    // The third differences are zero for a parallelogram, where the map is affine and g and h stay
    // 0. Otherwise they carry the perspective.
    if (std::fabs(dx3) > 1e-9 || std::fabs(dy3) > 1e-9) {
        const double det = dx1 * dy2 - dx2 * dy1;
        if (det == 0.0) {
            // An all-zero matrix has determinant 0, so Invert turns it down and the quad ends up
            // not valid.
            return {};
        }
        g = (dx3 * dy2 - dx2 * dy3) / det;
        h = (dx1 * dy3 - dx3 * dy1) / det;
    }
    return {p[1].x - p[0].x + g * p[1].x,
            p[3].x - p[0].x + h * p[3].x,
            p[0].x,
            p[1].y - p[0].y + g * p[1].y,
            p[3].y - p[0].y + h * p[3].y,
            p[0].y,
            g,
            h,
            1.0};
}

std::optional<Matrix> Invert(const Matrix& m) {
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7],
                 i = m[8];
    // Cofactors of the first row serve twice, for the determinant and as the first column of the
    // inverse.
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-12) {
        return std::nullopt;
    }
    return Matrix{A / det, -(b * i - c * h) / det, (b * f - c * e) / det,
                  B / det, (a * i - c * g) / det,  -(a * f - c * d) / det,
                  C / det, -(a * h - b * g) / det, (a * e - b * d) / det};
}

double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}
}  // namespace

ScreenQuad::ScreenQuad(const Rect& local, const std::array<Vector2, 4>& corners) : local_(local) {
    // The unit square runs bottom-left, bottom-right, top-right, top-left.
    corners_ = {corners[0], corners[3], corners[2], corners[1]};
    if (const auto inv = Invert(SquareToQuad(corners_))) {
        inverse_ = *inv;
        valid_ = true;
    }
}

std::optional<Vector2> ScreenQuad::ToLocal(Vector2 screen) const {
    if (!valid_) {
        return std::nullopt;
    }
    const Matrix& m = inverse_;
    // Perspective divisor. It nears zero for points on the quad plane's horizon line, which have
    // no finite local point.
    const double w = m[6] * screen.x + m[7] * screen.y + m[8];
    if (std::fabs(w) < 1e-12) {
        return std::nullopt;
    }
    const double u = (m[0] * screen.x + m[1] * screen.y + m[2]) / w;
    const double v = (m[3] * screen.x + m[4] * screen.y + m[5]) / w;
    return Vector2{static_cast<float>(local_.x + u * local_.width),
                   static_cast<float>(local_.y + v * local_.height)};
}

bool ScreenQuad::Contains(Vector2 screen) const {
    // Inside a convex quad: on the same side of all four edges, either winding.
    bool positive = false, negative = false;
    for (int i = 0; i < 4; ++i) {
        // A point on an edge gives 0 and counts for neither side, so the border belongs to the
        // quad.
        const double c = Cross(corners_[i], corners_[(i + 1) % 4], screen);
        positive = positive || c > 0;
        negative = negative || c < 0;
    }
    return valid_ && !(positive && negative);
}

}  // namespace engine
