/*
 * Builds solids by computing corner points and handing them to the mesh one polygon at a time.
 * Most shapes pass a point inside the solid or an outward direction with each polygon, so their
 * corner lists need not share one winding. The blob is the exception: it adds raw triangles, and
 * the order of its indices matters. Boxes are built as hexahedra, while extrusions use ear
 * clipping for their caps and the outline's signed area to find which way the sides face.
 */
#include "shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace modelgen {

namespace {
vec3 onAxis(int axis, float along, float a, float b) {
  // (along, a, b) laid out so that (a, b, along) is right-handed for every axis
  if (axis == 0) return {along, a, b};
  // For y, a goes to z and b to x, because z cross x is y.
  if (axis == 1) return {b, along, a};
  return {a, b, along};
}

// Shoelace sum, positive for a counter-clockwise outline: the unit square walked that way gives 2
// / 2 = 1, and the reverse walk gives -1.
float signedArea(const std::vector<vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const vec2 &u = p[i], &v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}
}  // namespace

void hexahedron(Mesh& m, const std::string& mat, const std::array<vec3, 8>& c) {
  vec3 inside(0);
  for (vec3 p : c) inside += p / 8.0f;
  // Bit 0 of a corner's index picks x, bit 1 y and bit 2 z, so {0, 2, 6, 4} is the low-x face.
  // Neighbours in a row differ by one bit, which keeps the walk on the face's rim instead of
  // crossing it.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    std::vector<vec3> pts;
    for (int i : f) pts.push_back(c[i]);
    // a face squeezed to an edge or a point leaves only its non-degenerate part
    m.polyFacingAway(mat, pts, inside);
  }
}

void box(Mesh& m, const std::string& mat, vec3 centre, vec3 size) {
  std::array<vec3, 8> c;
  for (int i = 0; i < 8; ++i)
    c[i] = centre + size * 0.5f * vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
  hexahedron(m, mat, c);
}

void bevelBox(Mesh& m, const std::string& mat, vec3 centre, vec3 size, float bevel) {
  vec3 h = size * 0.5f;
  // The cap leaves every face at least a tenth of its width: a box 0.1 high asked for a 0.06 bevel
  // gets 0.045.
  bevel = std::min({bevel, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
  // Each corner splits into three points, one on each of the faces that meet there.
  auto pt = [&](int sx, int sy, int sz, int face) {
    // The point keeps its full extent along the face's axis and moves in along the other two. With
    // half sizes of 1 and a bevel of 0.1, corner (1, 1, 1) on the x face becomes (1, 0.9, 0.9).
    vec3 p(sx * h.x, sy * h.y, sz * h.z);
    for (int a = 0; a < 3; ++a)
      if (a != face) p[a] -= (a == 0 ? sx : a == 1 ? sy : sz) * bevel;
    return centre + p;
  };
  for (int a = 0; a < 3; ++a)
    for (int s : {-1, 1}) {  // the six faces
      static constexpr int kRound[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      std::vector<vec3> f;
      for (const auto& uv : kRound) {
        int sv[3];
        sv[a] = s, sv[(a + 1) % 3] = uv[0], sv[(a + 2) % 3] = uv[1];
        f.push_back(pt(sv[0], sv[1], sv[2], a));
      }
      m.polyFacingAway(mat, f, centre);
    }
  for (int a = 0; a < 3; ++a)  // the twelve edges, along axis a
    for (int su : {-1, 1})
      for (int sv : {-1, 1}) {
        int b = (a + 1) % 3, c = (a + 2) % 3;
        auto at = [&](int sa, int face) {
          int s3[3];
          s3[a] = sa, s3[b] = su, s3[c] = sv;
          return pt(s3[0], s3[1], s3[2], face);
        };
        // The strip joins the edge's points on face b to those on face c. They are the same points
        // the faces use, so the surface closes.
        m.polyFacingAway(mat, {at(-1, b), at(1, b), at(1, c), at(-1, c)}, centre);
      }
  for (int i = 0; i < 8; ++i) {  // the eight corners
    int sx = i & 1 ? 1 : -1, sy = i & 2 ? 1 : -1, sz = i & 4 ? 1 : -1;
    m.polyFacingAway(mat, {pt(sx, sy, sz, 0), pt(sx, sy, sz, 1), pt(sx, sy, sz, 2)}, centre);
  }
}

void cylinder(Mesh& m, const std::string& mat, vec3 from, int axis, float length, float r0,
              float r1, int segments) {
  std::vector<vec3> bottom, top;
  for (int i = 0; i < segments; ++i) {
    // The half step turns flat sides, not corners, towards the axes: four segments put corners at
    // 45, 135, 225 and 315 degrees.
    float t = 2 * kPi * (i + 0.5f) / segments;
    bottom.push_back(from + onAxis(axis, 0, r0 * std::cos(t), r0 * std::sin(t)));
    top.push_back(from + onAxis(axis, length, r1 * std::cos(t), r1 * std::sin(t)));
  }
  // Halfway along the axis is inside the solid even for a negative length, which grows the shape
  // backwards from `from`.
  vec3 mid = from + onAxis(axis, length / 2, 0, 0);
  for (int i = 0; i < segments; ++i) {
    int j = (i + 1) % segments;
    m.polyFacingAway(mat, {bottom[i], bottom[j], top[j], top[i]}, mid);
  }
  if (r0 > 0) m.polyFacingAway(mat, bottom, mid);
  if (r1 > 0) m.polyFacingAway(mat, top, mid);
}

void lathe(Mesh& m, const std::string& mat, const std::vector<vec2>& profile, int segments,
           float phase) {
  auto at = [&](vec2 p, int i) {
    // The phase counts in segments, not radians: 0.33 with nine segments turns the shape by about
    // 13 degrees.
    float t = 2 * kPi * (i + phase) / segments;
    return vec3(p.x * std::cos(t), p.y, p.x * std::sin(t));
  };
  // The profile runs bottom to top round the outside, so the outside is on its right.
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    vec2 a = profile[k], b = profile[k + 1], d = b - a;
    for (int i = 0; i < segments; ++i) {
      float t = 2 * kPi * (i + 0.5f + phase) / segments;
      // The profile's direction turned to its right: a rising wall faces outwards, and a step away
      // from the axis faces down.
      vec3 out(d.y * std::cos(t), -d.x, d.y * std::sin(t));
      // A point on the axis is the same for every angle, so it is added once and the quad becomes
      // a triangle. If both ends lie on the axis, two points remain and nothing is drawn.
      std::vector<vec3> f{at(a, i), at(a, i + 1)};
      if (b.x > 0) f.push_back(at(b, i + 1));
      f.push_back(at(b, i));
      if (a.x <= 0) f.erase(f.begin());
      if (f.size() >= 3) m.polyFacing(mat, f, out);
    }
  }
}

std::vector<std::array<int, 3>> triangulate(const std::vector<vec2>& polygon) {
  std::vector<int> idx(polygon.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
  // Only the indices are reversed, so the triples still refer to the caller's order while a
  // positive cross product means a convex corner below.
  if (signedArea(polygon) < 0) std::reverse(idx.begin(), idx.end());
  std::vector<std::array<int, 3>> out;
  auto cross = [](vec2 o, vec2 a, vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Each pass cuts off one ear, a convex corner whose triangle holds no other remaining point. A
  // ten-point star takes seven cuts and leaves a last triangle, eight in all.
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size() && !clipped; ++i) {
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
      if (cross(a, b, c) <= 1e-9f) continue;  // a reflex corner is no ear
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        vec2 p = polygon[j];
        if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.push_back({ia, ib, ic});
      idx.erase(idx.begin() + long(i));
      clipped = true;
    }
    if (!clipped) break;  // a self-crossing outline: keep what was clipped
  }
  if (idx.size() == 3) out.push_back({idx[0], idx[1], idx[2]});
  return out;
}

void extrude(Mesh& m, const std::string& mat, const std::vector<vec2>& polygon, int plane,
             float from, float to, const std::string& sideMat) {
  auto at = [&](vec2 p, float w) {
    if (plane == 0) return vec3(w, p.y, p.x);
    if (plane == 1) return vec3(p.x, w, p.y);
    return vec3(p.x, p.y, w);
  };
  // The sign keeps both caps facing outwards when `to` is below `from`, as for a shape extruded
  // towards -z.
  vec3 axis = at(vec2(0), 1) * glm::sign(to - from);
  for (const auto& t : triangulate(polygon)) {
    m.polyFacing(mat, {at(polygon[t[0]], to), at(polygon[t[1]], to), at(polygon[t[2]], to)}, axis);
    m.polyFacing(mat, {at(polygon[t[0]], from), at(polygon[t[1]], from), at(polygon[t[2]], from)},
                 -axis);
  }
  // Each side faces away from the outline's inside, which is on the left of a
  // counter-clockwise walk.
  const std::string& side = sideMat.empty() ? mat : sideMat;
  float turn = signedArea(polygon) > 0 ? 1 : -1;
  for (size_t i = 0; i < polygon.size(); ++i) {
    vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()], d = (q - p) * turn;
    // The right-hand side of the edge: on a counter-clockwise square the bottom edge (1, 0) gives
    // (0, -1), away from the middle. For a clockwise outline `turn` has already flipped the edge.
    vec3 out = at(vec2(d.y, -d.x), 0);
    m.polyFacing(side, {at(p, from), at(q, from), at(q, to), at(p, to)}, out);
  }
}

void blob(Mesh& m, const std::string& mat, vec3 centre, vec3 radii, int subdivisions, float jitter,
          unsigned seed) {
  const float t = (1 + std::sqrt(5.0f)) / 2;
  std::vector<vec3> v{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                      {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<int, 3>> f{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                    {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                    {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                    {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (vec3& p : v) p = glm::normalize(p);
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<int, int>, int> mid;
    auto midpoint = [&](int a, int b) {
      // The sorted pair lets both triangles on an edge find the same midpoint. Separate copies
      // would be jittered apart and open a crack.
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      return mid[key] = int(v.size() - 1);
    };
    std::vector<std::array<int, 3>> next;
    for (auto [a, b, c] : f) {
      int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
      // Three corner triangles and the middle one keep the parent's winding; one subdivision turns
      // 20 faces into 80.
      for (std::array<int, 3> t : {std::array{a, ab, ca}, std::array{b, bc, ab},
                                   std::array{c, ca, bc}, std::array{ab, bc, ca}})
        next.push_back(t);
    }
    f = std::move(next);
  }
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(1 - jitter, 1 + jitter);
  // Jitter scales each shared vertex once, inwards or outwards: 0.12 gives factors from 0.88 to
  // 1.12.
  for (vec3& p : v) p = centre + p * radii * d(rng);
  for (auto [a, b, c] : f) m.tri(mat, v[a], v[b], v[c]);
}

}  // namespace modelgen
