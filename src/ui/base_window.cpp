/*
 * Runs a window from opening to closing: DoOpen resets and activates it, plays the opening
 * animation and adds the mask, while DoClose plays the closing animation or goes straight to
 * OnClose. Animations are tweens that Update advances, and the completion of the main one calls
 * OnOpen or OnClose. WindowInfo supplies positions, duration and animation kinds. User closes go
 * through WindowMgr by window name, not directly to DoClose.
 */
#include "ui/base_window.h"

#include "core/local_asset_mgr.h"
#include "platform/gui/button.h"
#include "platform/gui/rect_transform.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/templates/object_template.h"
#include "ui/util.h"
#include "ui/window_mgr.h"

WindowInfo* BaseWindow::windowInfo() {
  if (!m_windowInfo) m_windowInfo = GetComponent<WindowInfo>();
  if (!m_windowInfo) {
    // A template without settings behaves as a freshly made WindowInfo would.
    engine::Log::Warning("Window " + GameObject().Name() + " has no WindowInfo; using defaults");
    m_windowInfo = GameObject().AddComponent<WindowInfo>();
  }
  return m_windowInfo;
}

void BaseWindow::Awake() {
  // Set before AddClose, whose error message uses the name; CloseWindow needs it as well.
  if (winName_.empty()) winName_ = TypeName();
  engine::RectTransform::SyncTree(Transform());
  AddClose();
  InitCtrl();
  canvasGroup = Util::AddMissingComponent<engine::CanvasGroup>(&GameObject());
}

void BaseWindow::Update() {
  // Unscaled time lets windows animate even while the game's time scale is zero.
  float dt = engine::Time::UnscaledDeltaTime();
  // Ticked before the main tween, so the fade has taken its step when that tween's completion
  // runs.
  if (alongside_ && !alongside_->Tick(dt)) alongside_.reset();
  // The completion may start another tween on this window: only clear the one that finished.
  if (tweener) {
    WindowTween* running = &*tweener;
    bool more = running->Tick(dt);
    // The optional keeps its value in place, so a tween started by the completion has the same
    // address; Finished() is what tells the two apart.
    if (!more && tweener && &*tweener == running && tweener->Finished()) tweener.reset();
  }
  OnUpdate();
}

void BaseWindow::OnClose() {
  if (mask) {
    mask->ClearData();
    mask = nullptr;
  }
  // The object is switched off, not destroyed, so the same window can be opened again.
  GameObject().SetActive(false);
}

void BaseWindow::CloseWindow() {
  WindowMgr::Instance().CloseWindow(winName_);
}

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  hasOpen = true;
  // Comes before activation, so the window does not appear with the zero scale or alpha its last
  // closing animation left.
  ResetWindow();
  OnPreOpen();
  InitMsg();
  GameObject().SetActive(true);
  PlayOpenAnim();
  AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
  if (!hasOpen) return;
  // Cleared before the closing animation ends, so DoOpen is accepted meanwhile; PlayOpenAnim then
  // kills the closing tween and its OnClose never runs.
  hasOpen = false;
  ClearMsg();
  OnPreClose();
  if (needPlay)
    PlayCloseAnim();
  else
    OnClose();
}

void BaseWindow::ResetWindow() {
  Transform().SetLocalPosition(windowInfo()->openPos);
  Transform().SetLocalScale(engine::Vec3::One());
  // canvasGroup is null until Awake has run.
  if (canvasGroup) canvasGroup->alpha = 1;
}

void BaseWindow::KillTweens() {
  // Stopped without completing: their completions never run.
  tweener.reset();
  alongside_.reset();
}

// The main slot carries the completion; the second slot is for an effect that runs beside it. A
// new tween replaces the one in its slot.
void BaseWindow::StartTween(WindowTween tween, bool alongside) {
  if (alongside)
    alongside_ = std::move(tween);
  else
    tweener = std::move(tween);
}

void BaseWindow::PlayOpenAnim() {
  KillTweens();
  WindowInfo* info = windowInfo();
  float d = info->animTime;
  engine::Node& node = Transform();
  auto done = [this] { OnOpen(); };
  switch (info->openAnimType) {
    case OpenAnimType::None:
      OnOpen();
      break;
    case OpenAnimType::Position:
      // Opening moves from defaultPos to openPos, and closing runs the same way back.
      node.SetLocalPosition(info->defaultPos);
      StartTween(WindowTween::LocalMove(node, info->openPos, d).OnComplete(done), false);
      break;
    case OpenAnimType::Scale:
      node.SetLocalScale(engine::Vec3::Zero());
      StartTween(WindowTween::ScaleTo(node, 1, d).OnComplete(done), false);
      break;
    case OpenAnimType::Alpha:
      canvasGroup->alpha = 0;
      StartTween(WindowTween::FadeTo(*canvasGroup, 1, d).OnComplete(done), false);
      break;
    case OpenAnimType::ScaleAndAlpha:
      canvasGroup->alpha = 0;
      node.SetLocalScale(engine::Vec3::Zero());
      StartTween(WindowTween::ScaleTo(node, 1, d).OnComplete(done), false);
      // Has no completion: both tweens last d, and a second one would call OnOpen twice.
      StartTween(WindowTween::FadeTo(*canvasGroup, 1, d), true);
      break;
    case OpenAnimType::Custom:
      OnOpen();
      engine::Log::Error("未实现");
      break;
  }
}

void BaseWindow::PlayCloseAnim() {
  KillTweens();
  WindowInfo* info = windowInfo();
  float d = info->animTime;
  engine::Node& node = Transform();
  auto done = [this] { OnClose(); };
  switch (info->closeAnimType) {
    case OpenAnimType::None:
      OnClose();
      break;
    case OpenAnimType::Position:
      // Closing starts from openPos even if the opening move was cut short, so the window jumps
      // there first.
      node.SetLocalPosition(info->openPos);
      StartTween(WindowTween::LocalMove(node, info->defaultPos, d).OnComplete(done), false);
      break;
    case OpenAnimType::Scale:
      StartTween(WindowTween::ScaleTo(node, 0, d).OnComplete(done), false);
      break;
    case OpenAnimType::Alpha:
      StartTween(WindowTween::FadeTo(*canvasGroup, 0, d).OnComplete(done), false);
      break;
    case OpenAnimType::ScaleAndAlpha:
      StartTween(WindowTween::ScaleTo(node, 0, d).OnComplete(done), false);
      StartTween(WindowTween::FadeTo(*canvasGroup, 0, d), true);
      break;
    case OpenAnimType::Custom:
      OnClose();
      engine::Log::Error("未实现");
      break;
  }
}

void BaseWindow::AddMask() {
  if (windowInfo()->mask) mask = WindowMgr::Instance().GetMaskView(&Transform());
}

void BaseWindow::AddClose() {
  // The emptyClose test keeps a repeated call from adding a second background.
  if (!windowInfo()->closeOnEmpty || emptyClose) return;
  auto t = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
  if (!t) return;
  engine::SceneObject* bg = engine::TemplateLibrary::Instantiate(*t, &Transform());
  bg->SetLayer(GameObject().Layer());
  bg->SetName("EmptyClose");
  // As first sibling it lies beneath the window's own controls, so it gets just the taps they
  // leave.
  bg->Transform().SetAsFirstSibling();
  emptyClose = bg;
  if (auto* button = bg->GetComponent<engine::Button>()) {
    // Drops listeners already on the button, so a tap does nothing but close this window.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { CloseWindow(); }, this);
  } else {
    engine::Log::Error("WindowClose has no Button; " + winName_ + " cannot close on empty taps");
  }
}

void BaseWindow::OnDestory() {
  DestroyUI();
}
