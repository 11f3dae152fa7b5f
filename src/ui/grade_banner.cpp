#include "ui/grade_banner.h"

#include <algorithm>
#include <cmath>

#include "core/sound_mgr.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/loop/time.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"
#include "ui/util.h"

namespace {

constexpr float kPop = 0.28f;      // seconds the banner takes to pop in
constexpr float kFade = 0.35f;     // and to fade at the end
constexpr float kGravity = -1400;  // interface units per second squared

// Overshoots and settles: the banner lands with a bounce.
float OutBack(float t) {
  const float c = 1.9f;
  t -= 1;
  return 1 + (c + 1) * t * t * t + c * t * t;
}

}  // namespace

void GradeBanner::Awake() {
  banner_ = Transform().Find("Banner");
  if (banner_) {
    group_ = banner_->Object().GetComponent<engine::CanvasGroup>();
    txtGrade_ = Util::GetChildControl<engine::Text>(&banner_->Object(), "txtGrade");
    if (engine::Node* pieces = banner_->Find("Confetti")) {
      // Fanned upwards and out, each piece its own way; no draw of the game's random numbers,
      // so a show changes nothing of how the sea plays.
      int n = pieces->ChildCount();
      for (int i = 0; i < n; ++i) {
        engine::Node* c = pieces->GetChild(i);
        float a = engine::kPi * (0.08f + 0.84f * (i + 0.5f) / n);
        float speed = 520 + 260 * std::fmod(i * 0.618f, 1.0f);
        confetti_.push_back({c,
                             c->Object().GetComponent<engine::Image>(),
                             {std::cos(a) * speed, std::sin(a) * speed},
                             (i % 2 ? 1 : -1) * (200 + 40.0f * (i % 5))});
      }
    }
    banner_->Object().SetActive(false);
  }
  if (!listening_) {
    listening_ = true;
    Send::RegisterMsg(SendType::GradeChange, BroadcastCallBack::Of(this, &GradeBanner::OnGrade));
  }
}

void GradeBanner::OnDestroy() {
  if (listening_)
    Send::UnregisterMsg(SendType::GradeChange, BroadcastCallBack::Of(this, &GradeBanner::OnGrade));
  listening_ = false;
}

void GradeBanner::OnGrade(const SendArgs& args) {
  // Only a rise is a moment of joy; the grade being set back or to itself is not.
  if (ArgAt(args, 0).AsInt() > 0) Show(ArgAt(args, 1).AsInt());
}

void GradeBanner::Show(int grade) {
  if (!banner_) return;
  Util::SetText(txtGrade_, "Lv {0}", {std::to_string(grade)});
  banner_->Object().SetActive(true);
  clock_ = 0;
  showing_ = true;
  SoundMgr::Instance().PlaySound("GradeUp");
  Update();
}

void GradeBanner::Hide() {
  showing_ = false;
  if (banner_) banner_->Object().SetActive(false);
}

int GradeBanner::ConfettiInFlight() const {
  if (!showing_) return 0;
  return static_cast<int>(std::count_if(confetti_.begin(), confetti_.end(), [](const Piece& p) {
    return p.image && p.image->color.a > 0.01f;
  }));
}

void GradeBanner::Update() {
  if (!showing_ || !banner_) return;
  clock_ += engine::Time::UnscaledDeltaTime();
  if (clock_ >= showTime) {
    Hide();
    return;
  }
  const float t = clock_;
  float s = t < kPop ? std::max(0.0f, OutBack(t / kPop)) : 1.0f;
  banner_->SetLocalScale({s, s, 1});
  if (group_) group_->alpha = std::clamp((showTime - t) / kFade, 0.0f, 1.0f);
  for (const Piece& p : confetti_) {
    engine::Vec2 at = p.velocity * t + engine::Vec2{0, 0.5f * kGravity * t * t};
    p.node->SetLocalPosition({at.x, at.y, 0});
    p.node->SetLocalEulerAngles({0, 0, p.spin * t});
    if (p.image) p.image->color.a = std::clamp(1.4f - t / (showTime * 0.75f), 0.0f, 1.0f);
  }
}
