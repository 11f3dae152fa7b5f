/*
 * Parses object templates from JSON text and checks the text and outline components that come out.
 * The first test follows a good template from parsing through instantiation to lookup by node
 * path; the second checks what a bad one reports. Both register the engine's components before
 * parsing, since the templates name component types as strings.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/register_components.h"
#include "platform/render/world_text.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

TEST(WorldText, TemplatesSetLabelsAndOutlines) {
  RegisterEngineComponents();
  Engine e;
  TemplateResult t = TemplateLibrary::Parse(R"({"name": "Fence", "children": [
      {"name": "Square", "components": [{"type": "TextMesh", "text": "Lv {0} require",
        "size": 2.5, "color": "#1F3A5F", "anchor": "LowerRight"}]},
      {"name": "Fish", "components": [{"type": "Outlinable", "color": "#FFC83D", "width": 0.1}],
       "children": [{"name": "Model", "children": [{"name": "Body"}]}]}]})",
                                            "fence.json");
  ASSERT_TRUE(t.value) << t.error;
  SceneObject* root = TemplateLibrary::Instantiate(*t.value, nullptr);
  auto* label = root->Transform().Find("Square")->Object().GetComponent<TextMesh>();
  ASSERT_NE(label, nullptr);
  // The placeholder stays as written; loading a template fills nothing in.
  EXPECT_EQ(label->text, "Lv {0} require");
  EXPECT_FLOAT_EQ(label->size, 2.5f);
  EXPECT_EQ(label->anchor, TextMesh::Anchor::LowerRight);
  // The first hex pair is red: 0x1F is 31, and 31 / 255 is about 0.12.
  EXPECT_NEAR(label->color.r, 0x1F / 255.0f, 1e-3f);

  // Every node under the highlighted object finds the outline; the label's node does not.
  Node* body = root->Transform().Find("Fish/Model/Body");
  ASSERT_NE(body, nullptr);
  const Outlinable* o = OutlineOver(*body);
  ASSERT_NE(o, nullptr);
  EXPECT_FLOAT_EQ(o->width, 0.1f);
  EXPECT_EQ(OutlineOver(label->Transform()), nullptr);
  // OutlineOver returns a const pointer, hence the cast. A disabled outline must count as none,
  // even though the component is still on the object.
  const_cast<Outlinable*>(o)->SetEnabled(false);
  EXPECT_EQ(OutlineOver(*body), nullptr);
}

TEST(WorldText, AWrongAnchorIsALoadErrorNamingThePath) {
  RegisterEngineComponents();
  TemplateResult t = TemplateLibrary::Parse(
      R"({"name": "Tip", "components": [{"type": "TextMesh", "anchor": "Middle"}]})", "tip.json");
  EXPECT_FALSE(t.value);
  EXPECT_NE(t.error.find("tip.json"), std::string::npos) << t.error;
  EXPECT_NE(t.error.find("anchor"), std::string::npos) << t.error;
  // "Middle" alone is no anchor name, so the message has to offer valid ones such as MiddleCenter.
  EXPECT_NE(t.error.find("MiddleCenter"), std::string::npos) << t.error;
}

}  // namespace
