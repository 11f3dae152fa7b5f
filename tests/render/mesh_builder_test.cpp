/*
 * Builds each primitive shape and checks it by geometry instead of by stored vertex data: edge
 * pairing for closure, signed volume for winding and size, and face normals for direction. The
 * helpers read only positions and indices, so they work on whatever the builder returns. A table
 * drives the general checks, and separate tests cover flat shapes, triangulation of outlines, bad
 * arguments, and the mesh's own copying, appending and self-check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "platform/log/log.h"
#include "platform/render/mesh_builder.h"

using namespace engine;
namespace MB = engine::MeshBuilder;

namespace {

// Watertight and consistently wound: every directed edge meets its reverse exactly once.
bool IsClosed(const Mesh& m) {
  // Keys are (from, to) pairs, so direction counts. If one triangle of a closed mesh were flipped,
  // its edges would run the same way as its neighbours' and reach a count of 2. Corners must be
  // shared by index: duplicated vertices at one position would look like a gap.
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (size_t t = 0; t < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{m.indices[t + k], m.indices[t + (k + 1) % 3]}];
  for (auto& [e, count] : edges) {
    if (count != 1) return false;
    auto back = edges.find({e.second, e.first});
    if (back == edges.end() || back->second != 1) return false;
  }
  // A mesh without triangles has no unpaired edge, but it must not pass as closed.
  return !edges.empty();
}

// Positive when the triangles wind outwards (divergence theorem).
float SignedVolume(const Mesh& m) {
  // Each triangle adds the signed volume of the tetrahedron it forms with the origin. Parts
  // outside the solid cancel out, so the origin need not lie inside, but the sum means nothing for
  // an open mesh.
  float v = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
         c = m.positions[m.indices[t + 2]];
    v += Dot(a, Cross(b, c)) / 6.0f;
  }
  return v;
}

// The base is cut into triangles with two sides of length radius and an angle of 2 pi / sides
// between them. For 12 sides, radius 1 and height 2 that gives 0.5 * 12 * sin(30 degrees) * 2 = 6,
// less than the round cylinder's 6.28.
float PolygonPrismVolume(int sides, float radius, float height) {
  return 0.5f * sides * radius * radius * std::sin(2 * kPi / sides) * height;
}

struct ShapeCase {
  const char* name;
  std::function<Mesh()> build;
  size_t vertices;
  size_t triangles;
  bool closed;
  // For closed shapes: the volume the triangles enclose (0 = only its sign is checked).
  float volume;
  // Convex around the origin: every face must look away from it.
  bool convex;
};

// The counts follow from the arguments. Two subdivisions turn an icosahedron's 20 faces into 20 *
// 4 * 4 = 320, and a 4 by 3 grid has 5 * 4 = 20 vertices and 4 * 3 * 2 = 24 triangles. The round
// capsule's height of 0.2 is less than its diameter of 1, and it has one ring of 10 vertices fewer
// than the long one.
const ShapeCase kShapes[] = {
    {"box",
     [] {
       return MB::Box({2, 1, 3});
     },
     8, 12, true, 6.0f, true},
    {"cylinder", [] { return MB::Cylinder(1, 2, 12); }, 26, 48, true, PolygonPrismVolume(12, 1, 2),
     true},
    {"cone", [] { return MB::Cone(1, 3, 12); }, 14, 24, true, PolygonPrismVolume(12, 1, 3) / 3.0f,
     true},
    {"icosahedron", [] { return MB::Sphere(1, 0); }, 12, 20, true, 0, true},
    {"icosphere", [] { return MB::Sphere(2, 2); }, 162, 320, true, 0, true},
    {"capsule", [] { return MB::Capsule(0.5f, 3, 10, 3); }, 62, 120, true, 0, true},
    {"round capsule", [] { return MB::Capsule(0.5f, 0.2f, 10, 3); }, 52, 100, true, 0, true},
    {"torus", [] { return MB::Torus(2, 0.5f, 16, 8); }, 128, 256, true, 0, false},
    {"L outline",
     [] {
       // The L covers 3 + 1 = 4 square units, so a depth of 2 gives 8. Six outline points make 12
       // vertices, and two caps of 4 triangles plus 6 sides of 2 make 20.
       return MB::Extrude({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}, 2);
     },
     12, 20, true, 8.0f, false},
    {"L outline clockwise",
     [] {
       // The same outline listed the other way round must still give a positive volume.
       return MB::Extrude({{0, 2}, {1, 2}, {1, 1}, {3, 1}, {3, 0}, {0, 0}}, 2);
     },
     12, 20, true, 8.0f, false},
    {"disc", [] { return MB::Disc(2, 24); }, 25, 24, false, 0, false},
    {"ring", [] { return MB::Ring(1, 2, 24); }, 48, 48, false, 0, false},
    {"grid", [] { return MB::Grid(8, 6, 4, 3); }, 20, 24, false, 0, false},
};

}  // namespace

TEST(MeshBuilder, ShapesHaveTheirCountsClosureAndOutwardFaces) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    Mesh m = c.build();
    EXPECT_EQ(m.Problem(), "");
    EXPECT_EQ(m.VertexCount(), c.vertices);
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(IsClosed(m), c.closed);
    if (c.closed) {
      float v = SignedVolume(m);
      EXPECT_GT(v, 0.0f);
      if (c.volume > 0) {
        // The tolerance is relative, 0.1 percent of the expected volume.
        EXPECT_NEAR(v, c.volume, c.volume * 1e-3f);
      }
    }
    if (c.convex) {
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             d = m.positions[m.indices[t + 2]];
        // The cross product is the face normal and the second factor the face's centre. Their dot
        // product is positive only if the face looks away from the origin.
        ASSERT_GT(Dot(Cross(b - a, d - a), (a + b + d) / 3.0f), 0.0f) << "triangle " << t / 3;
      }
      // Vertex normals of a shape convex around its centre point away from it too.
      for (size_t i = 0; i < m.positions.size(); ++i)
        if (m.positions[i].SqrLength() > 1e-6f) {
          EXPECT_GT(Dot(m.normals[i], m.positions[i]), 0);
        }
    }
  }
}

TEST(MeshBuilder, FlatShapesFaceUpAndKeepTheirExtents) {
  for (const Mesh& m : {MB::Disc(2, 24), MB::Ring(1, 2, 24), MB::Grid(8, 6, 4, 3)}) {
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
           c = m.positions[m.indices[t + 2]];
      // With the corners in index order, a positive y means the triangle faces up, independently
      // of the stored normals.
      EXPECT_GT(Cross(b - a, c - a).y, 0.0f);
    }
    for (Vec3 n : m.normals) EXPECT_TRUE(ApproxEqual(n, {0, 1, 0}, 1e-4f));
  }
  Mesh grid = MB::Grid(8, 6, 4, 3);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (Vec3 p : grid.positions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  // The grid is centred on the origin, so a width of 8 runs from -4 to 4 and a depth of 6 from -3
  // to 3.
  EXPECT_FLOAT_EQ(minX, -4);
  EXPECT_FLOAT_EQ(maxX, 4);
  EXPECT_FLOAT_EQ(minZ, -3);
  EXPECT_FLOAT_EQ(maxZ, 3);
  Mesh ring = MB::Ring(1, 2, 24);
  for (Vec3 p : ring.positions) {
    float r = std::sqrt(p.x * p.x + p.z * p.z);
    EXPECT_TRUE(std::fabs(r - 1) < 1e-4f || std::fabs(r - 2) < 1e-4f) << r;
  }
}

TEST(MeshBuilder, TriangulationCoversConcaveOutlinesExactly) {
  struct Outline {
    const char* name;
    std::vector<Vec2> points;
    float area;
  };
  // An area of 0 means that no expected value is given. The U is a 3 by 3 square less a 1 by 2
  // notch, 9 - 2 = 7.
  const Outline outlines[] = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
      {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
      {"U clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}, 7},
      {"star",
       {{0, 3},
        {1, 1},
        {3, 1},
        {1.5f, -0.5f},
        {2, -3},
        {0, -1.5f},
        {-2, -3},
        {-1.5f, -0.5f},
        {-3, 1},
        {-1, 1}},
       0},
  };
  for (const Outline& o : outlines) {
    SCOPED_TRACE(o.name);
    std::vector<uint32_t> tris = MB::Triangulate(o.points);
    // A simple outline of n points splits into n - 2 triangles, so the 6-point L yields 12
    // indices.
    ASSERT_EQ(tris.size(), (o.points.size() - 2) * 3);
    float sum = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
      Vec2 a = o.points[tris[t]], b = o.points[tris[t + 1]], c = o.points[tris[t + 2]];
      // Twice the signed area, positive for counter-clockwise corners. The clockwise U must come
      // out this way too.
      float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      EXPECT_GT(twice, 0.0f) << "triangle " << t / 3 << " is not counter-clockwise";
      sum += twice * 0.5f;
    }
    if (o.area > 0) {
      EXPECT_NEAR(sum, o.area, 1e-4f);
    }
    Mesh solid = MB::Extrude(o.points, 1.5f);
    EXPECT_TRUE(IsClosed(solid));
    // Checks the solid against the triangulated area, which also covers the star: the L gives 4 *
    // 1.5 = 6.
    EXPECT_NEAR(SignedVolume(solid), sum * 1.5f, 1e-3f);
  }
}

TEST(MeshBuilder, DegenerateOutlineBuildsNothingAndSaysSo) {
  LogCapture capture;
  // Three points on one line, then only two points: each call logs once, hence the count of 2
  // below.
  EXPECT_EQ(MB::Extrude({{0, 0}, {1, 1}, {2, 2}}, 1).VertexCount(), 0u);
  EXPECT_EQ(MB::Extrude({{0, 0}, {1, 1}}, 1).VertexCount(), 0u);
  EXPECT_EQ(capture.Count("has no area"), 2);
  EXPECT_TRUE(MB::Triangulate({}).empty());
}

TEST(MeshBuilder, TooFewSegmentsAreRaisedToAValidShape) {
  Mesh c = MB::Cylinder(1, 1, 1);
  // One segment is raised to three: 3 sides of 2 triangles plus two caps of 3 make 12.
  EXPECT_EQ(c.TriangleCount(), 12u);
  EXPECT_TRUE(IsClosed(c));
  EXPECT_TRUE(IsClosed(MB::Torus(1, 0.2f, 0, 0)));
  EXPECT_EQ(MB::Grid(1, 1, 0, -2).TriangleCount(), 2u);
}

TEST(Mesh, CopiesAreNewMeshesAndEditsMoveTheVersion) {
  Mesh a = MB::Box({1, 1, 1});
  Mesh b = a;
  EXPECT_NE(a.Id(), b.Id());
  uint64_t before = b.Version();
  b.MarkChanged();
  EXPECT_GT(b.Version(), before);
  before = a.Version();
  a = b;
  // Assignment must raise the target's version, or a reader comparing versions would miss the new
  // contents.
  EXPECT_GT(a.Version(), before);
  EXPECT_EQ(a.positions, b.positions);
}

TEST(Mesh, AppendOffsetsIndicesAndDropsColoursOnlyOneSideHas) {
  Mesh a = MB::Box({1, 1, 1});
  a.colors.assign(a.VertexCount(), Color{1, 0, 0, 1});
  Mesh b = MB::Box({1, 1, 1});
  a.Append(b, {5, 0, 0});
  EXPECT_EQ(a.VertexCount(), 16u);
  EXPECT_EQ(a.TriangleCount(), 24u);
  EXPECT_EQ(a.Problem(), "");
  // Keeping the colours would leave 8 entries for 16 vertices.
  EXPECT_TRUE(a.colors.empty());
  EXPECT_EQ(a.normals.size(), 16u);
  EXPECT_FLOAT_EQ(a.positions[8].x, b.positions[0].x + 5);
  // Holds only if the second box's indices were shifted by 8; unshifted, they would repeat the
  // first box's edges and count them twice.
  EXPECT_TRUE(IsClosed(a));
}

TEST(Mesh, ProblemNamesTheFirstInconsistency) {
  Mesh m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Each step mends the previous fault before adding the next, so the message can only come from
  // the new one. Empty normals and colours are valid.
  m.indices = {0, 1};
  EXPECT_NE(m.Problem().find("not a multiple of 3"), std::string::npos);
  m.indices = {0, 1, 2};
  m.normals = {{0, 0, 1}};
  EXPECT_NE(m.Problem().find("normal count 1"), std::string::npos);
  m.normals.clear();
  m.colors = {{}, {}};
  EXPECT_NE(m.Problem().find("colour count 2"), std::string::npos);
  m.colors.clear();
  EXPECT_EQ(m.Problem(), "");
}
