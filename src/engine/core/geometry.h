/*
 * Supplies the plane geometry that placing, bounding and hit-testing rest on. A local transform is
 * built from an object's place, scale and turn, products of transforms carry child coordinates up
 * into an ancestor's space, and an inverse carries a point back down. All of it is plain values
 * with no shared state.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;

    bool operator==(const Rect&) const = default;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    bool empty() const { return w <= 0 || h <= 0; }
    // The right and bottom edges lie outside, so of two rects side by side only one holds a point
    // on their common edge.
    bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // Union that treats an empty rect as nothing.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine local(double x, double y, double sx, double sy, double degrees) {
        // Most objects are not turned; the same bits as cos(+0) and sin(+0), without the cost.
        double cs = 1, sn = 0;
        if (degrees != 0 || std::signbit(degrees)) {
            double r = degrees * M_PI / 180.0;
            cs = std::cos(r), sn = std::sin(r);
        }
        // Scale acts before the turn: sx 2 at 90 degrees sends (1, 0) to about (0, 2), then x and
        // y are added.
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    // The right operand acts first, so a parent's transform belongs on the left of its child's.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        double det = a * d - b * c;
        // Without an inverse, every point maps to (0, 0); callers must test the determinant
        // themselves.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned box of a local rect after this transform.
    Rect box(const Rect& r) const {
        Vec2 p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                     apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

struct Color {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

}  // namespace engine
