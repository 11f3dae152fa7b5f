/*
 * Unloading runs as a chain that feeds itself: Update starts it when the boat comes into range,
 * RecycleFish sends off one fish and starts WaitNext, and WaitNext calls RecycleFish again 0.1 s
 * later. The recycleFish flag keeps the chain going; leaving the range or finding no fish clears
 * it. The sale is tallied at take-off, while the coin message and the fish's return to the pool
 * wait for the landing.
 */
#include "world/home_island.h"

#include <algorithm>

#include "core/co_delegator.h"
#include "core/object_pool.h"
#include "core/send.h"
#include "model/currency_mgr.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "world/camera_mgr.h"
#include "world/fish_proxy.h"
#include "world/follow_bezier_ctrl.h"
#include "world/player_mgr.h"
#include "world/sale_tally.h"

namespace {
constexpr float kFlyTime = 0.5f;
}  // namespace

void HomeIsland::Init() {
  fishPool = Transform().Find("pool-inflatable");
  BaseIsland::Init();
}

void HomeIsland::Update() {
  if (PlayerInRange()) {
    if (!recycleFish) {
      recycleFish = true;
      RecycleFish();
    }
  } else {
    recycleFish = false;
  }
}

// The island may be gone when the wait ends, so it is looked up again by id after the co_await.
engine::Routine HomeIsland::WaitNext(uint64_t chain) {
  uint64_t selfId = Id();
  co_await engine::WaitSeconds{0.1f};
  auto* self = engine::Engine::Current().GetScene().ResolveComponent<HomeIsland>(selfId);
  if (!self) co_return;
  // A chain restarted meanwhile has a newer wait; only one of the two may go on.
  if (chain != self->chain_) co_return;
  self->coDelay = {};
  if (self->recycleFish) self->RecycleFish();
}

void HomeIsland::RecycleFish() {
  double price = 0;
  engine::Node* fish = PlayerMgr::Instance().HomeRecycleFish(price);
  if (!fish) {
    // Ends the chain but lets Update ask again next frame while the boat stays in range, so a fish
    // that reaches the trailer later is still unloaded.
    recycleFish = false;
    return;
  }
  ++unloadedCount;
  if (SaleTally* tally = GetComponent<SaleTally>()) tally->Add(price);
  // The number of coin icons, not the money: a price of 0.4 gives 1, 7.9 gives 7 and 250 gives 10.
  int gain = std::clamp(static_cast<int>(price), 1, 10);
  uint64_t proxyId = 0;
  if (FishProxy* proxy = fish->Object().GetComponent<FishProxy>()) proxyId = proxy->Id();
  fish->SetParent(ObjectPool::Instance().PoolTrans(), true);
  engine::Tween::Scale(*fish, 3.0f, kFlyTime / 2).SetLink(fish->Object()).OnComplete([fish] {
    engine::Tween::Scale(*fish, 1.0f, kFlyTime / 2).SetLink(fish->Object());
  });
  engine::Node* landing = fishPool ? fishPool : &Transform();
  FollowBezierCtrl::Instance().AddFollow(
      fish, landing, 5.0f, kFlyTime, [fish, landing, gain, proxyId] {
        engine::Vec3 pos = landing->Position();
        if (engine::Camera* cam = CameraMgr::Instance().GetCamera()) {
          // The coins start where the landing point shows: the interface canvases place their
          // elements in screen pixels, whatever the window's size and shape.
          engine::Vec3 screen = cam->WorldToScreenPoint(pos);
          pos = {screen.x, screen.y, 0};
        }
        Send::SendMsg(SendType::ShowFlyCoin, {SendValue(CurrencyType::Coin), pos, gain});
        engine::Scene& scene = engine::Engine::Current().GetScene();
        if (auto* proxy = scene.ResolveComponent<FishProxy>(proxyId)) proxy->ClearData();
        ObjectPool::Instance().Recycle(&fish->Object(), false);
      });
  // The new number makes a wait still pending from an earlier chain drop out, as when the boat
  // leaves and returns within 0.1 s.
  coDelay = CoDelegator::Coroutine(WaitNext(++chain_));
}
