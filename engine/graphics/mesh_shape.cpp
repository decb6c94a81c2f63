// Geometry of the built-in shapes: boxes from quads, round shapes as revolved profiles.
#include "engine/graphics/mesh_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Maps shape names to enum values and builds triangles for each shape. BuildMeshShape picks the
// recipe: boxes, planes, quads and wedges are put together from flat faces, while round shapes
// list rings from top to bottom that Revolve sweeps around the y axis, with Disk closing open
// ends. Everything is appended to one Builder, whose Triangle settles the winding, so recipes only
// supply an outward direction.
constexpr std::array<std::pair<std::string_view, MeshShape>, 8> kNames{{
    {"box", MeshShape::Box},
    {"sphere", MeshShape::Sphere},
    {"cylinder", MeshShape::Cylinder},
    {"capsule", MeshShape::Capsule},
    {"plane", MeshShape::Plane},
    {"quad", MeshShape::Quad},
    {"cone", MeshShape::Cone},
    {"wedge", MeshShape::Wedge},
}};

// Vertices are only ever appended, so an index stays valid while further parts are added. Faces do
// not share vertices with their neighbours, which keeps hard edges sharply lit.
class Builder {
 public:
  MeshData data;

  uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    data.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(data.vertices.size() - 1);
  }
  // Orders the triangle so it faces along `outward` whatever order the caller gave.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const auto& v = data.vertices;
    // The cross product points to the side from which a, b, c runs counter-clockwise. For a =
    // (0,0,0), b = (1,0,0), c = (0,0,1) it is (0,-1,0), so an outward of +y swaps b and c.
    const Vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    data.indices.insert(data.indices.end(), {a, b, c});
  }
  // A flat quad from four corners in order around its edge.
  void Quad(const std::array<Vec3, 4>& p, Vec3 normal) {
    static constexpr std::array<Vec2, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = Vertex(p[k], normal, uv[k]);
    Triangle(i[0], i[1], i[2], normal);
    Triangle(i[0], i[2], i[3], normal);
  }
  void FlatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 normal) {
    Triangle(Vertex(a, normal, {0, 0}), Vertex(b, normal, {1, 0}), Vertex(c, normal, {0.5f, 1}), normal);
  }

  // One ring of a revolved profile: radius and height, with the profile's normal in (r, y).
  struct Ring {
    float radius, y;
    Vec2 normal;
  };
  // Needs at least two rings: v is the ring number divided by the ring count minus one, and
  // triangles fill the bands between neighbouring rings.
  void Revolve(const std::vector<Ring>& rings, int segments) {
    const uint32_t first = static_cast<uint32_t>(data.vertices.size());
    for (size_t r = 0; r < rings.size(); ++r) {
      // One vertex more than there are segments: the last repeats the first position with u = 1
      // instead of 0, so the texture does not run backwards across the closing strip.
      for (int s = 0; s <= segments; ++s) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 dir{std::cos(a), 0, std::sin(a)};
        const Ring& ring = rings[r];
        const Vec3 n = glm::normalize(dir * ring.normal.x + Vec3{0, ring.normal.y, 0});
        Vertex(dir * ring.radius + Vec3{0, ring.y, 0}, n,
               {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
      }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
      for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // a and b are neighbours on one ring, c and d their counterparts on the next. With 12
        // segments the stride is 13, so r = 1, s = 2 gives a = first + 15 and c = first + 28.
        const uint32_t a = first + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
        const Vec3 out = data.vertices[a].normal + data.vertices[d].normal;
        // Rings of radius 0 (poles) would give empty triangles.
        if (data.vertices[a].position != data.vertices[b].position) Triangle(a, b, c, out);
        if (data.vertices[c].position != data.vertices[d].position) Triangle(b, d, c, out);
      }
    }
  }
  // The rim gets its own vertices even where a side wall ends at the same place, because the
  // disk's normal points along y and the wall's does not.
  void Disk(float y, float radius, float facing, int segments) {
    const Vec3 n{0, facing, 0};
    const uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(data.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
      Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) Triangle(centre, first + s, first + s + 1, n);
  }
};

// Rings of a half sphere from its pole to its equator, shifted up or down by `offset`.
void HemisphereRings(std::vector<Builder::Ring>& rings, float sign, float offset, int steps, bool poleFirst) {
  std::vector<Builder::Ring> half;
  for (int i = 0; i <= steps; ++i) {
    const float lat = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(steps);
    // At i = 0 the sine is exactly 0, so all vertices of the pole ring coincide, which Revolve's
    // position comparison relies on.
    half.push_back({0.5f * std::sin(lat), sign * (0.5f * std::cos(lat) + offset), {std::sin(lat), sign * std::cos(lat)}});
  }
  // The profile must run without a jump, so a lower half is turned round to go from its equator
  // down to its pole.
  if (!poleFirst) std::reverse(half.begin(), half.end());
  rings.insert(rings.end(), half.begin(), half.end());
}

void BuildBox(Builder& b) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n{0, 0, 0};
      n[axis] = sign;
      Vec3 u{0, 0, 0}, v{0, 0, 0};
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const Vec3 c = n * 0.5f;
      // u and v are the two half edges across the face; for axis = 1 they lie along z and x, and
      // the corners go round the face centre.
      b.Quad({c - u - v, c + u - v, c + u + v, c - u + v}, n);
    }
  }
}

void BuildWedge(Builder& b) {
  // A ramp: full height at -z, falling to nothing at +z.
  const Vec3 p0{-0.5f, -0.5f, -0.5f}, p1{0.5f, -0.5f, -0.5f}, p2{0.5f, -0.5f, 0.5f}, p3{-0.5f, -0.5f, 0.5f};
  const Vec3 t0{-0.5f, 0.5f, -0.5f}, t1{0.5f, 0.5f, -0.5f};
  b.Quad({p0, p1, p2, p3}, {0, -1, 0});
  b.Quad({p0, p1, t1, t0}, {0, 0, -1});
  // The slope drops 1 over a run of 1, so its normal leans equally towards +y and +z.
  b.Quad({t0, t1, p2, p3}, glm::normalize(Vec3{0, 1, 1}));
  b.FlatTriangle(p0, t0, p3, {-1, 0, 0});
  b.FlatTriangle(p1, t1, p2, {1, 0, 0});
}

}  // namespace

std::optional<MeshShape> ParseMeshShape(std::string_view name) {
  for (auto& [n, s] : kNames)
    if (n == name) return s;
  return std::nullopt;
}

std::string_view MeshShapeName(MeshShape shape) {
  for (auto& [n, s] : kNames)
    if (s == shape) return n;
  return "box";
}

MeshData BuildMeshShape(MeshShape shape, int segments) {
  segments = std::max(segments, 6);
  // A quarter circle gets a quarter of the segments, which keeps facets about as tall as wide: 32
  // segments give 8 steps, both 11.25 degrees. With 6 segments the minimum of 2 applies.
  const int steps = std::max(segments / 4, 2);
  Builder b;
  std::vector<Builder::Ring> rings;
  switch (shape) {
    case MeshShape::Box:
      BuildBox(b);
      break;
    case MeshShape::Plane:
      b.Quad({Vec3{-5, 0, -5}, Vec3{5, 0, -5}, Vec3{5, 0, 5}, Vec3{-5, 0, 5}}, {0, 1, 0});
      break;
    case MeshShape::Quad:
      b.Quad({Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, -0.5f, 0}, Vec3{0.5f, 0.5f, 0}, Vec3{-0.5f, 0.5f, 0}}, {0, 0, -1});
      break;
    case MeshShape::Sphere:
      HemisphereRings(rings, 1, 0, steps, true);
      // Both halves contain the equator at y = 0, so one copy is dropped to avoid a band of no
      // height.
      rings.pop_back();
      HemisphereRings(rings, -1, 0, steps, false);
      b.Revolve(rings, segments);
      break;
    case MeshShape::Capsule:
      HemisphereRings(rings, 1, 0.5f, steps, true);
      // Here both equators stay, at y = 0.5 and y = -0.5; the band between them is the straight
      // wall.
      HemisphereRings(rings, -1, 0.5f, steps, false);
      b.Revolve(rings, segments);
      break;
    case MeshShape::Cylinder:
      b.Revolve({{0.5f, 1, {1, 0}}, {0.5f, -1, {1, 0}}}, segments);
      b.Disk(1, 0.5f, 1, segments);
      b.Disk(-1, 0.5f, -1, segments);
      break;
    case MeshShape::Cone: {
      // The side runs 0.5 outwards while falling 1, and (1, 0.5) is perpendicular to that
      // direction.
      const Vec2 n = glm::normalize(Vec2{1, 0.5f});
      b.Revolve({{0, 0.5f, n}, {0.5f, -0.5f, n}}, segments);
      b.Disk(-0.5f, 0.5f, -1, segments);
      break;
    }
    case MeshShape::Wedge:
      BuildWedge(b);
      break;
  }
  // A member of a local object is not moved implicitly on return, so without std::move the vectors
  // would be copied.
  return std::move(b.data);
}

}  // namespace engine
