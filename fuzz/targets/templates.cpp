// Object templates: any text is checked as a template, and what passes the check is built into
// a scene and run for a frame, so the builder must agree with the checker on every input.
// Includes resolve against fuzz/templates_root, which holds a few good and bad templates.
#include <string>
#include <vector>

#include "app/register_components.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/object_template.h"
#include "support/fuzz_support.h"

namespace {

// One field of every kind a template can set.
class FuzzProbe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  uint8_t small = 0;
  float speed = 0;
  double weight = 0;
  std::string label;
  engine::Vec2 size;
  engine::Vec3 axis;
  engine::Quat turn;
  engine::Color tint;
  std::vector<int> ids;
  std::vector<engine::Vec3> points;
  std::string custom;
};

engine::Engine& Setup() {
  static engine::Engine* engine = [] {
    fuzz::QuietLogs();
    engine::Resources::SetRoot(fuzz::FuzzDir() + "/templates_root");
    engine::Layers::Define(8, "Boat");
    engine::Layers::Define(11, "Fish");
    RegisterAllComponents();
    engine::ComponentRegistry::Instance()
        .Register<FuzzProbe>("FuzzProbe")
        .Field("flag", &FuzzProbe::flag)
        .Field("count", &FuzzProbe::count)
        .Field("small", &FuzzProbe::small)
        .Field("speed", &FuzzProbe::speed)
        .Field("weight", &FuzzProbe::weight)
        .Field("label", &FuzzProbe::label)
        .Field("size", &FuzzProbe::size)
        .Field("axis", &FuzzProbe::axis)
        .Field("turn", &FuzzProbe::turn)
        .Field("tint", &FuzzProbe::tint)
        .Field("ids", &FuzzProbe::ids)
        .Field("points", &FuzzProbe::points)
        .Custom("custom", [](FuzzProbe* target, const engine::Json& v) -> std::string {
          if (!v.is_string()) return "expected a text";
          if (target) target->custom = v.get<std::string>();
          return {};
        });
    return new engine::Engine();
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& e = Setup();
  engine::TemplateResult r = engine::TemplateLibrary::Parse(fuzz::AsText(data, size), "fuzz.json");
  FUZZ_CHECK((r.value == nullptr) != r.error.empty(), "a template result is both or neither");
  if (!r.value) {
    FUZZ_CHECK(
        r.error.starts_with("fuzz.json") || r.error.find("templates_root") != std::string::npos,
        "an error that names no file: " + r.error);
    return 0;
  }
  r.value->Name();
  engine::SceneObject* root = engine::TemplateLibrary::Instantiate(*r.value, nullptr);
  FUZZ_CHECK(root != nullptr, "a checked template built nothing");
  e.RunFrame(1.0 / 60.0);
  e.GetScene().Clear();
  e.GetScene().CollectGarbage();
  engine::TemplateLibrary::ClearCache();
  return 0;
}
