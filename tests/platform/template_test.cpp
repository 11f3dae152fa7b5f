/*
 * Checks that JSON object descriptions turn into scene objects, and that bad ones are refused with
 * a message saying where the fault lies. A component type is registered with its named fields,
 * Parse checks the text against that registry and the defined layers, and Instantiate then builds
 * the tree from the parsed result. Types and layers are shared state outside the engine, so they
 * must be set up before parsing.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/scene/layers.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

class Spinner : public Component {
 public:
  float speed = 0;
  std::string label;
  Vec3 axis;
  Color tint;
  bool awokeWithChild = false;
  // Notes whether the child was already there when the hook ran; a hook called before the tree was
  // complete would leave this false.
  void Awake() override { awokeWithChild = Transform().Find("Child") != nullptr; }
};

void RegisterSpinner() {
  ComponentRegistry::Instance()
      .Register<Spinner>("Spinner")
      .Field("speed", &Spinner::speed)
      .Field("label", &Spinner::label)
      .Field("axis", &Spinner::axis)
      .Field("tint", &Spinner::tint);
}

}  // namespace

TEST(Templates, BuildsTheTreeWithFieldsBeforeHooksRun) {
  RegisterSpinner();
  Layers::Define(8, "Boat");
  Engine e;
  auto r = TemplateLibrary::Parse(R"({
    "name": "Boat_1", "layer": "Boat", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [{"type": "Spinner", "speed": 2.5, "label": "x", "axis": [0, 1, 0],
                    "tint": "#FF000080"}],
    "children": [{"name": "Child", "active": false}]
  })",
                                  "boat.json");
  ASSERT_TRUE(r.value) << r.error;
  SceneObject* o = TemplateLibrary::Instantiate(*r.value, nullptr);
  auto* s = o->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_EQ(s->label, "x");
  EXPECT_EQ(s->axis, Vec3(0, 1, 0));
  // The last byte of the tint is alpha: hex 80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_TRUE(s->awokeWithChild);
  EXPECT_EQ(o->Layer(), 8);
  EXPECT_EQ(o->Transform().Position(), Vec3(1, 2, 3));
  EXPECT_FALSE(o->Transform().Find("Child")->Object().ActiveSelf());
}

// No engine is needed, as the faults are found in Parse, before an object is built.
TEST(Templates, ErrorsNameTheFileAndTheJsonPath) {
  RegisterSpinner();
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "Nope"}]})",
       "bad.json: /components/0/type: unknown component type 'Nope'"},
      {R"({"components": [{"type": "Spinner", "sped": 1}]})",
       "bad.json: /components/0/sped: unknown field 'sped' of Spinner"},
      {R"({"components": [{"type": "Spinner", "speed": "fast"}]})",
       "bad.json: /components/0/speed: expected a number"},
      {R"({"children": [{"name": "C", "layer": "Nowhere"}]})",
       "bad.json: /children/0/layer: unknown layer 'Nowhere'"},
      {R"({"children": [{"name": "C", "colour": 1}]})",
       "bad.json: /children/0/colour: unknown key"},
      {R"({"name": "A",)", "bad.json: not valid JSON"},
      {R"({"children": [{"template": "Prefab/Missing/None"}]})",
       "bad.json: /children/0/template: no template at 'Prefab/Missing/None'"},
  };
  for (const Case& c : cases) {
    auto r = TemplateLibrary::Parse(c.json, "bad.json");
    EXPECT_EQ(r.value, nullptr) << c.json;
    // A substring match lets the message carry more, such as the JSON parser's own detail.
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
}
