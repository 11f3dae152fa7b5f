// The sea's colour by depth: shallows round the shores, open water, deeper to the north.
#include "world/sea_shading.h"
#include "platform/render/mesh_renderer.h"
#include "world/sea_fixture.h"

namespace {

// An unweighted sum from 0 to 3 for ordinary colours, enough for comparing shades.
float Brightness(engine::Color c) {
  return c.r + c.g + c.b;
}

}  // namespace

TEST(SeaShadingTest, ShallowsLightenTheWaterNearAShoreAndTheSeaDeepensNorthwards) {
  engine::Engine e;
  engine::SceneObject* o = e.GetScene().CreateObject("sea");
  SeaShading* sea = o->AddComponent<SeaShading>();
  // Mottling is off so that colours can be compared exactly with the configured ones.
  sea->mottle = 0;
  sea->shores = {{0, 0, 5}};
  // With a shore circle of radius 5 at the origin, the first three samples lie 0, 4 and 25 beyond
  // its edge; the last keeps the same x and moves 300 north.
  const engine::Color shore = sea->ColorAt(5, 0), near = sea->ColorAt(9, 0),
                      open = sea->ColorAt(30, 0), north = sea->ColorAt(30, 300);
  EXPECT_FLOAT_EQ(shore.g, sea->shallowColor.g) << "at the shore line the water is shallow";
  EXPECT_GT(Brightness(shore), Brightness(near));
  EXPECT_GT(Brightness(near), Brightness(open));
  EXPECT_FLOAT_EQ(open.b, sea->openColor.b) << "past the shallows near home: open water";
  EXPECT_FLOAT_EQ(north.b, sea->deepColor.b) << "the far north is the deepest";
  sea->mottle = 0.1f;
  // Both start outside the samples' range, so the first sample replaces them.
  float lo = 10, hi = 0;
  // Samples run from x = 30 to 226 at z = 0, past the shallows, so neither shore nor northing adds
  // to the spread.
  for (int x = 0; x < 200; x += 7) {
    float b = Brightness(sea->ColorAt(static_cast<float>(x) + 30, 0));
    lo = std::min(lo, b);
    hi = std::max(hi, b);
  }
  EXPECT_GT(hi - lo, 0.05f) << "open water is mottled";
  EXPECT_LT(hi - lo, 0.2f * Brightness(sea->openColor) * 2) << "but only faintly";
}

TEST(SeaShadingTest, TheGridHasSquareCellsAndAColourAtEveryCorner) {
  engine::Engine e;
  engine::SceneObject* o = e.GetScene().CreateObject("sea");
  // The object is moved to the shore's centre at z = 100, so colouring by local position would
  // miss the shallows.
  o->Transform().SetPosition({0, 0, 100});
  SeaShading* sea = o->AddComponent<SeaShading>();
  sea->cellSize = 2;
  sea->shores = {{0, 100, 3}};
  // Cells of size 2 split 20 by 40 into 10 by 20 cells, hence 11 by 21 corners and two triangles
  // per cell.
  engine::Mesh m = sea->Build(20, 40);
  EXPECT_EQ(m.Problem(), "");
  EXPECT_EQ(m.VertexCount(), 11u * 21u);
  EXPECT_EQ(m.TriangleCount(), 10u * 20u * 2u);
  ASSERT_EQ(m.colors.size(), m.VertexCount());
  // Corners take the colour of where they lie in the world: the centre is the shore.
  size_t centre = 10 * 11 + 5;
  // Row 10, column 5 is the middle of the 11 by 21 corners, inside the shore circle of radius 3.
  EXPECT_NEAR(m.positions[centre].x, 0, 1e-4f);
  EXPECT_FLOAT_EQ(m.colors[centre].g, sea->shallowColor.g);
}

TEST_F(SeaTest, TheMapsSeaIsShadedLighterAtHomeThanOutAtSea) {
  engine::SceneObject* seaObject = h.Find("sea");
  ASSERT_TRUE(seaObject);
  auto* r = seaObject->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(r);
  auto mesh = r->GetMesh();
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->colors.size(), mesh->VertexCount()) << "the sea carries its depth colours";
  const engine::Vec3 origin = seaObject->Transform().Position();
  auto colourNear = [&](float x, float z) {
    size_t best = 0;
    float bestD = 1e9f;
    for (size_t i = 0; i < mesh->VertexCount(); ++i) {
      // Adding the origin gives world positions only while the sea object is neither rotated nor
      // scaled.
      engine::Vec3 p = mesh->positions[i] + origin;
      float d = std::hypot(p.x - x, p.z - z);
      if (d < bestD) bestD = d, best = i;
    }
    return mesh->colors[best];
  };
  // Just off the home island's shore, and open water between home and the first fence.
  EXPECT_GT(Brightness(colourNear(-2, 12.5f)), Brightness(colourNear(15, 45)) + 0.1f);
  // Both points share x = 15, so the darkening comes from going north.
  EXPECT_GT(Brightness(colourNear(15, 45)), Brightness(colourNear(15, 250)));
}
