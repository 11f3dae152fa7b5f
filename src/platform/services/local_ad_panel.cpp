// The local network's advert: a full-screen panel over every canvas that swallows input and
// counts down to the reward, with a close button that ends it early, without the reward.
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/services/local_ad_network.h"

namespace engine {
namespace {

// Above any canvas game content uses.
constexpr int kPanelSortingOrder = 30000;

SceneObject* AddStretched(Scene& scene, const char* name, Node* parent) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  return o;
}

Text* AddLabel(Scene& scene, const char* name, Node* parent, float y, int size,
               const std::string& text) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->sizeDelta = {700, 120};
  r->SetInitialAnchoredPosition({0, y});
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = {1, 1, 1, 1};
  t->raycastTarget = false;
  return t;
}

}  // namespace

void LocalAdNetwork::OpenPanel() {
  ClosePanel();
  Scene& scene = engine_.GetScene();
  SceneObject* root = scene.CreateObject("Advertisement");
  root->keepOnSceneChange = true;
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kPanelSortingOrder;
  root->AddComponent<CanvasScaler>();
  SceneObject* back = AddStretched(scene, "BG", &root->Transform());
  auto* image = back->AddComponent<Image>();
  image->color = {0.06f, 0.09f, 0.16f, 0.96f};
  // A raycast target with no handler above it: every press on the screen ends here.
  image->raycastTarget = true;
  AddLabel(scene, "txtTitle", &back->Transform(), 120, 64, "Advertisement");
  AddLabel(scene, "txtNetwork", &back->Transform(), 20, 30, settings_.networkName);
  countdown_ = AddLabel(scene, "txtCountdown", &back->Transform(), -120, 40, "");
  // Top right, clear of the countdown, as adverts put it.
  SceneObject* close = scene.CreateObject("btnClose", &back->Transform());
  auto* r = close->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = {1, 1};
  r->pivot = {1, 1};
  r->sizeDelta = {180, 84};
  r->SetInitialAnchoredPosition({-32, -32});
  auto* face = close->AddComponent<Image>();
  face->color = {1, 1, 1, 0.18f};
  close->AddComponent<Button>()->onClick.AddListener([this] { CloseEarly(); }, this);
  Text* label = AddLabel(scene, "Text", &close->Transform(), 0, 34, "Close");
  label->GetComponent<RectTransform>()->sizeDelta = {180, 84};
  panel_ = root->Handle();
  shownSeconds_ = -1;
  UpdateCountdown();
}

void LocalAdNetwork::UpdateCountdown() {
  if (!show_ || !countdown_) return;
  int left = static_cast<int>(std::ceil(show_->rewardAt - Now()));
  if (left < 0) left = 0;
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  countdown_->text = "Reward in " + std::to_string(left) + " s";
}

void LocalAdNetwork::ClosePanel() {
  countdown_ = nullptr;
  if (panel_.IsNull()) return;
  if (SceneObject* o = engine_.GetScene().Resolve(panel_)) engine_.GetScene().Destroy(o);
  panel_ = {};
}

}  // namespace engine
