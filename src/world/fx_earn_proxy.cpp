#include "world/fx_earn_proxy.h"

#include <cmath>
#include <vector>

#include "core/co_delegator.h"
#include "core/object_pool.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/gui/font_service.h"
#include "platform/gui/gui_service.h"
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

// Where a gain text's letters lie in its own plane: it is anchored at its lower centre, so they
// reach half their width to each side of its origin and one line up, at the size the template
// gives (the pop and the shrink of its animation only pass through it).
struct LabelBox {
  engine::Vec3 origin;
  float width = 0;
  float height = 0;
};

LabelBox BoxOf(const engine::TextMesh& label, engine::Vec3 origin, engine::IFontService& fonts) {
  // The renderer lays world text out at this pixel size and scales it to the label's size.
  constexpr float kPixels = 48;
  const float scale = label.size / kPixels;
  return {origin, fonts.MeasureWidth(label.text, kPixels) * scale,
          fonts.Metrics(kPixels).lineHeight * scale};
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

void FxEarnProxy::Place(engine::Vec3 at) {
  Transform().SetPosition(at);
  if (!txtEarn || txtEarn->text.empty()) return;
  engine::IFontService& fonts = engine::GuiService::Current().Fonts();
  const engine::Node& label = txtEarn->Transform();
  const engine::Vec3 right = label.Right();
  const engine::Vec3 up = label.Up();
  // The animation starts the label at the effect's own place.
  LabelBox mine = BoxOf(*txtEarn, at, fonts);
  // The pop at the start grows a text by a fifth; a little air above that.
  const float gap = 0.3f * mine.height;
  std::vector<LabelBox> shown;
  for (FxEarnProxy* other : GameObject().GetScene().FindObjectsOfType<FxEarnProxy>())
    if (other != this && other->txtEarn && !other->txtEarn->text.empty())
      shown.push_back(BoxOf(*other->txtEarn, other->txtEarn->Transform().Position(), fonts));
  // Each lift can bring it onto another one, so go round until it is clear of all.
  for (size_t pass = 0; pass <= shown.size(); ++pass) {
    bool lifted = false;
    for (const LabelBox& o : shown) {
      const engine::Vec3 d = mine.origin - o.origin;
      const float across = std::abs(engine::Dot(d, right));
      const float above = engine::Dot(d, up);
      if (across >= (mine.width + o.width) / 2 || above >= o.height + gap ||
          above <= -(mine.height + gap))
        continue;
      mine.origin = mine.origin + up * (o.height + gap - above);
      lifted = true;
    }
    if (!lifted) break;
  }
  Transform().SetPosition(mine.origin);
}

void FxEarnProxy::Recycle() {
  ObjectPool::Instance().Recycle(&GameObject(), false);
  if (coDelay.id != 0) CoDelegator::StopCoroutineEx(coDelay);
  coDelay = {};
}
