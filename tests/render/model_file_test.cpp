/*
 * Parses small models written inline, then loads real ones from the content folder, following a
 * model from JSON to mesh, to a primitive shape and to an object template that names it. The
 * parser tests check how shared corners are split and how errors point to their place. The later
 * tests set the resource root first, since models are looked up by path beneath it. Failures are
 * expected to come back as an empty result with a message.
 */
#include <gtest/gtest.h>

#include "platform/engine/register_components.h"
#include "platform/render/model_file.h"
#include "platform/render/primitive.h"
#include "platform/resources/resources.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

// A unit square pyramid: four slanted sides in red and a blue base of two triangles.
const char* kPyramid = R"({"_about": "a test pyramid", "palette": ["#FF0000", "#0000FF"],
  "vertices": [0,1,0, -1,0,-1, 1,0,-1, 1,0,1, -1,0,1],
  "triangles": [0,4,3, 0,3,2, 0,2,1, 0,1,4, 1,2,3, 1,3,4],
  "faceColors": [0, 0, 0, 0, 1, 1]})";

TEST(ModelFile, EveryTriangleKeepsItsColourAndCornersShareTheirNormal) {
  ModelResult r = ParseModel(kPyramid, "pyramid.json");
  ASSERT_TRUE(r.mesh) << r.error;
  const Mesh& m = *r.mesh;
  EXPECT_EQ(m.Problem(), "");
  // Checked with ASSERT, like the vertex count, because the loops below index the arrays by these
  // sizes.
  ASSERT_EQ(m.TriangleCount(), 6u);
  // Corners of their own, so colours do not bleed from face to face.
  ASSERT_EQ(m.VertexCount(), 18u);
  // Vertices follow triangle order, so triangle t owns entries 3t to 3t + 2. The first four
  // triangles use palette entry 0, red, and the last two entry 1, blue.
  for (size_t t = 0; t < 4; ++t)
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(m.colors[3 * t + c].r, 1) << t;
  for (size_t t = 4; t < 6; ++t)
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(m.colors[3 * t + c].b, 1) << t;
  // The apex is shared by the four sides: each copy of it carries the same, upward normal.
  int apexCopies = 0;
  for (size_t i = 0; i < m.VertexCount(); ++i) {
    // The apex lies at y = 1 and the base corners at y = 0, so this keeps only copies of the apex.
    if (m.positions[i].y < 0.5f) continue;
    ++apexCopies;
    // The four sides lean equally in opposite directions, so the horizontal parts of their normals
    // cancel and only the upward part remains.
    EXPECT_NEAR(m.normals[i].x, 0, 1e-5f);
    EXPECT_NEAR(m.normals[i].y, 1, 1e-5f);
  }
  EXPECT_EQ(apexCopies, 4);
}

TEST(ModelFile, DamagedModelsNameTheFileAndWhere) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each text breaks one thing, and the expected message gives the path to it, with array
  // positions counted from 0. The value 1e39 is a valid JSON number but exceeds the largest float,
  // about 3.4e38. With a single vertex the only valid corner is 0, which is why the range reads "0
  // to 0".
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {R"({"vertices": [0,0,0], "triangles": [0,0,0], "faceColors": [0]})", "/palette:"},
      {R"({"palette": ["red"], "vertices": [0,0,0], "triangles": [0,0,0], "faceColors": [0]})",
       "/palette/0: expected a colour"},
      {R"({"palette": ["#FF00GG"], "vertices": [0,0,0], "triangles": [0,0,0], "faceColors": [0]})",
       "/palette/0:"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,0], "triangles": [0,0,0], "faceColors": [0]})",
       "/vertices: expected x, y, z"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,0,"a"], "triangles": [0,0,0], "faceColors": [0]})",
       "/vertices/2: expected a number"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,1e39,0], "triangles": [0,0,0], "faceColors": [0]})",
       "/vertices/1:"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,0,0], "triangles": [0,0], "faceColors": [0]})",
       "/triangles: expected three corners"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,0,0], "triangles": [0,0,1], "faceColors": [0]})",
       "/triangles/2: 1 is not a corner (0 to 0)"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,0,0], "triangles": [0,0,-1], "faceColors": [0]})",
       "/triangles/2:"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,0,0], "triangles": [0,0,0], "faceColors": []})",
       "/faceColors: 0 colours for 1 triangles"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,0,0], "triangles": [0,0,0], "faceColors": [1]})",
       "/faceColors/0: 1 is not a palette entry (0 to 0)"},
      {R"({"palette": ["#FFFFFF"], "vertices": [0,0,0], "triangles": [0,0,0]})", "/faceColors:"},
  };
  for (const Case& c : cases) {
    ModelResult r = ParseModel(c.text, "Models/Bad.json");
    EXPECT_FALSE(r.mesh) << c.text;
    EXPECT_NE(r.error.find("Models/Bad.json: "), std::string::npos) << r.error;
    // Only part of the message is compared, so the wording around it can change.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.text << " gave: " << r.error;
  }
}

TEST(ModelFile, AModelPrimitiveIsSharedAtItsOwnSizeAndScaledOtherwise) {
  Resources::SetRoot(TIDECATCH_SOURCE_DIR "/content");
  // Starts from an empty cache, so the model is loaded under the root set above.
  ClearModelCache();
  PrimitiveShape shape;
  shape.name = "model";
  shape.model = "Models/Fish_Sardine_Body";
  std::string error;
  auto own = BuildPrimitive(shape, &error);
  ASSERT_TRUE(own) << error;
  // With the size left at its default, the primitive is the cached mesh itself and not a copy.
  // Changing its vertices would therefore change it for every other user of the model.
  EXPECT_EQ(own, LoadModelResource(shape.model).mesh);
  shape.size = {2, 2, 2};
  auto twice = BuildPrimitive(shape, &error);
  ASSERT_TRUE(twice) << error;
  ASSERT_EQ(twice->VertexCount(), own->VertexCount());
  // Samples every seventh vertex. Scaling keeps the vertex order, so index i can be compared
  // directly in both meshes.
  for (size_t i = 0; i < own->VertexCount(); i += 7)
    EXPECT_NEAR(twice->positions[i].z, 2 * own->positions[i].z, 1e-4f);
  shape.model = "Models/NoSuchModel";
  EXPECT_FALSE(BuildPrimitive(shape, &error));
  // The message quotes the model's path, so a wrong name can be found from the error alone.
  EXPECT_NE(error.find("model \"Models/NoSuchModel\": no file"), std::string::npos) << error;
}

TEST(ModelFile, ATemplateNamingAMissingModelFailsToLoadWithItsPath) {
  Resources::SetRoot(TIDECATCH_SOURCE_DIR "/content");
  // Component types must be registered before parsing, or "MeshRenderer" would be unknown and the
  // good template could not load.
  RegisterEngineComponents();
  TemplateResult good = TemplateLibrary::Parse(
      R"({"name": "a", "components": [{"type": "MeshRenderer", "model": "Models/Fish_Tuna_Tail"}]})",
      "good.json");
  // The good template differs from the bad one only in its model, so the failure below must come
  // from the missing model.
  EXPECT_TRUE(good.value) << good.error;
  TemplateResult bad = TemplateLibrary::Parse(
      R"({"name": "a", "components": [{"type": "MeshRenderer", "model": "Models/Nothing"}]})",
      "bad.json");
  ASSERT_FALSE(bad.value);
  // The error has to carry both names: the template being loaded and the model it asked for.
  EXPECT_NE(bad.error.find("bad.json"), std::string::npos) << bad.error;
  EXPECT_NE(bad.error.find("Models/Nothing"), std::string::npos) << bad.error;
}

}  // namespace
