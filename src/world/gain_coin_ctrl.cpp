/*
 * Sends a burst of pooled coin icons from one point to another. ShowFlyEffect limits the number
 * and starts each coin; Spawn throws it to a random point around the start, Collect then flies it
 * to the target, and Clear returns it to the pool. The flying flag of each coin and the shared
 * inFlight_ count must change together, which Land ensures at the end of a flight.
 */
#include "world/gain_coin_ctrl.h"

#include <algorithm>

#include "core/object_pool.h"
#include "core/tool_mgr.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/random/random.h"
#include "platform/scene/scene_object.h"
#include "ui/ui_root_two_d.h"
#include "ui/util.h"

void FxCoinProxy::Init(const std::string& _iconStr) {
  engine::Node* icon = Transform().Find("imgIcon");
  imgCoin = icon ? icon->Object().GetComponent<engine::Image>() : nullptr;
  if (imgCoin) Util::SetSprite(imgCoin, _iconStr, "UI", false);
  canCollect = false;
  GameObject().SetActive(true);
}

void FxCoinProxy::Spawn(double, engine::Vec3 _spawnPos, engine::Vec3 _targetPos, float _radius,
                        float, float, float size) {
  Transform().SetPosition(_spawnPos);
  spawnPos = _spawnPos;
  targetPos = _targetPos;
  Transform().SetLocalScale({size, size, size});
  float angle = static_cast<float>(engine::Random::Range(0, 361));
  // A point _radius above the start is turned around it by the random angle, so the coins scatter
  // over a circle.
  flyPos = ToolMgr::GetRotPos(_spawnPos + engine::Vec3{0, _radius * unitPixels, 0}, _spawnPos,
                              angle, false);
  tweener.Kill();
  // Half a second per unitPixels of distance: a radius of 0.75 takes 0.375 s.
  float burst = 0.5f * engine::Distance(_spawnPos, flyPos) / unitPixels;
  tweener = engine::Tween::Move(Transform(), flyPos, burst);
  tweener.SetLink(GameObject()).OnComplete([this] {
    canCollect = true;
    Collect();
  });
}

void FxCoinProxy::Collect() {
  // Calls before the burst ends, or once the final flight has begun, do nothing.
  if (!canCollect) return;
  canCollect = false;
  tweener.Kill();
  float time = engine::Distance(Transform().Position(), targetPos) / (speed * unitPixels);
  tweener = engine::Tween::Move(Transform(), targetPos, time);
  tweener.SetLink(GameObject()).OnComplete([this] { Clear(); });
}

void FxCoinProxy::Clear() {
  tweener.Kill();
  tweener = {};
  Land();
  ObjectPool::Instance().Recycle(&GameObject(), false);
}

void FxCoinProxy::OnDestroy() {
  // A coin destroyed in mid-flight never reaches Clear, so its place in the count is given back
  // here.
  Land();
}

void FxCoinProxy::Land() {
  // Makes Land safe to repeat: a coin cleared first and destroyed later is subtracted once.
  if (!flying) return;
  flying = false;
  // The controller may already be gone when the coin is destroyed.
  if (GainCoinCtrl::HasInstance()) --GainCoinCtrl::Instance().inFlight_;
}

void GainCoinCtrl::ShowFlyEffect(double gain, engine::Vec3 start, engine::Vec3 final, int count,
                                 const std::string& iconStr) {
  // With room for 5 more coins a request for 10 is cut to 5; with no room the effect is skipped.
  count = std::min(count, kMaxCoinsInFlight - inFlight_);
  if (count < 1) return;
  UIRootTwoD* root = UIRootTwoD::Instance();
  engine::Node* parent = root && root->systemCanvas ? &root->systemCanvas->Transform() : nullptr;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = ObjectPool::Instance().Get("FX", "FxFly", false);
    if (!o) return;
    FxCoinProxy* coin = Util::AddMissingComponent<FxCoinProxy>(o);
    if (parent) o->Transform().SetParent(parent, true);
    coin->Init(iconStr);
    // A coin still marked as flying is already counted and must not be added again.
    if (!coin->flying) {
      coin->flying = true;
      ++inFlight_;
    }
    coin->Spawn(gain / count, start, final, 0.75f, 0, (360.0f / count) * i, 1);
  }
}
