#include "world/fx_earn_proxy.h"

#include "core/co_delegator.h"
#include "core/object_pool.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/render/world_text.h"
#include "platform/scene/scene_object.h"

namespace {

engine::Routine HideLater(uint64_t proxyId) {
  co_await engine::WaitSeconds{2.0f};
  auto* proxy = engine::Engine::Current().GetScene().ResolveComponent<FxEarnProxy>(proxyId);
  if (!proxy) co_return;
  proxy->coDelay = {};  // this routine ends here; Recycle must not stop it from inside
  proxy->GameObject().SetActive(false);
  proxy->Recycle();
}

}  // namespace

void FxEarnProxy::Init() {
  animEarn = GetComponent<engine::Animator>();
  engine::Node* label = Transform().Find(kLabelChild);
  txtEarn = label ? label->Object().GetComponent<engine::TextMesh>() : nullptr;
}

void FxEarnProxy::Use(const std::string& str) {
  if (animEarn) animEarn->Rebind();
  if (txtEarn) txtEarn->text = str;
  GameObject().SetActive(true);
  coDelay = CoDelegator::Coroutine(HideLater(Id()));
}

void FxEarnProxy::Recycle() {
  ObjectPool::Instance().Recycle(&GameObject(), false);
  if (coDelay.id != 0) CoDelegator::StopCoroutineEx(coDelay);
  coDelay = {};
}
