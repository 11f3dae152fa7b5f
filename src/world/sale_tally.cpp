#include "world/sale_tally.h"

#include <algorithm>

#include "core/ac_num_mgr.h"
#include "core/sound_mgr.h"
#include "platform/loop/time.h"
#include "platform/render/world_text.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace {
constexpr float kFade = 0.3f;
}  // namespace

void SaleTally::Awake() {
  if (engine::Node* n = Transform().Find("txtSale")) {
    label_ = n->Object().GetComponent<engine::TextMesh>();
    n->Object().SetActive(false);
  }
}

bool SaleTally::Visible() const {
  return active_ && label_ && label_->GameObject().ActiveSelf();
}

void SaleTally::Add(double price) {
  if (!(price > 0)) return;
  if (!active_) total_ = shown_ = 0, written_ = -1;
  active_ = true;
  total_ += price;
  // Whatever is left to count is counted in the same short time, however much it is.
  rate_ = (total_ - shown_) / std::max(countTime, 0.05f);
  idle_ = 0;
  SoundMgr::Instance().PlaySound("Sale");
  if (label_) label_->GameObject().SetActive(true);
}

void SaleTally::Update() {
  if (!active_) return;
  const float dt = engine::Time::DeltaTime();
  shown_ = std::min(total_, shown_ + rate_ * dt);
  idle_ += dt;
  if (idle_ >= holdTime + kFade) {
    active_ = false;
    if (label_) label_->GameObject().SetActive(false);
    return;
  }
  if (!label_) return;
  // The text is made again only when the number it shows moves.
  if (shown_ != written_) {
    written_ = shown_;
    label_->text = "+" + AcNumMgr::ACNum(shown_, false, 3);
  }
  label_->color.a = std::clamp((holdTime + kFade - idle_) / kFade, 0.0f, 1.0f);
  // It grows a little with each fish and settles back.
  float pop = 1 + 0.25f * std::max(0.0f, 1 - idle_ / 0.2f);
  label_->Transform().SetLocalScale({pop, pop, pop});
}
