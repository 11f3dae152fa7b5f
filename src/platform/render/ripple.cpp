#include "platform/render/ripple.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/math/vec.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"
#include "platform/templates/component_registry.h"

namespace engine {

float RippleRing::ShareAt(double time) const {
  if (!(period > 0)) return 0;
  double u = time / period + phase;
  return static_cast<float>(u - std::floor(u));
}

void RippleRing::Update() {
  if (!bound_) {
    bound_ = true;
    renderer_ = GetComponent<MeshRenderer>();
  }
  const double now = Engine::HasCurrent() ? Engine::Current().Clock().time : 0.0;
  const float u = ShareAt(now);
  const float s = fromScale + (toScale - fromScale) * u;
  Transform().SetLocalScale({s, Transform().LocalScale().y, s});
  if (renderer_) renderer_->SetAlpha(alpha * std::sin(kPi * u));
}

void RegisterRippleComponents() {
  ComponentRegistry::Instance()
      .Register<RippleRing>("RippleRing")
      .Field("period", &RippleRing::period)
      .Field("phase", &RippleRing::phase)
      .Field("fromScale", &RippleRing::fromScale)
      .Field("toScale", &RippleRing::toScale)
      .Field("alpha", &RippleRing::alpha);
}

}  // namespace engine
