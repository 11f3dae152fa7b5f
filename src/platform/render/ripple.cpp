#include "platform/render/ripple.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/math/vec.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"
#include "platform/templates/component_registry.h"

namespace engine {

namespace {
double Now() {
  return Engine::HasCurrent() ? Engine::Current().Clock().time : 0.0;
}
}  // namespace

float RippleRing::ShareAt(double time) const {
  if (!(period > 0)) return 0;
  double u = time / period + phase;
  if (once) return static_cast<float>(std::clamp((time - shownAt_) / period + phase, 0.0, 1.0));
  return static_cast<float>(u - std::floor(u));
}

void RippleRing::OnEnable() {
  shownAt_ = Now();
}

void RippleRing::Update() {
  if (!bound_) {
    bound_ = true;
    renderer_ = GetComponent<MeshRenderer>();
  }
  const float u = ShareAt(Now());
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
      .Field("alpha", &RippleRing::alpha)
      .Field("once", &RippleRing::once);
}

}  // namespace engine
