/*
 * Binds the names used in templates to component classes, and the keys beneath them to data
 * members. Most entries pair a key with a member pointer. The layer masks and the ray count of
 * FieldOfView go through functions that check the JSON first and answer with an error text, where
 * an empty string means success. Those functions accept a null target, in which case they check
 * the value and store nothing.
 */
#include "world/register_world_components.h"

#include "platform/scene/layers.h"
#include "platform/templates/component_registry.h"
#include "world/boat_flourish.h"
#include "world/boat_hit_check_proxy.h"
#include "world/bot_ai_proxy.h"
#include "world/field_of_view.h"
#include "world/fish_area_proxy.h"
#include "world/fish_pose.h"
#include "world/fish_proxy.h"
#include "world/fx_earn_proxy.h"
#include "world/gain_coin_ctrl.h"
#include "world/home_island.h"
#include "world/map_view.h"
#include "world/player_view.h"
#include "world/sale_tally.h"
#include "world/sea_shading.h"
#include "world/service_islands.h"
#include "world/trailer_view.h"

namespace {

// A list of layer names; every name must be a layer of the settings.
std::function<std::string(FieldOfView*, const engine::Json&)> MaskField(
    engine::LayerMask FieldOfView::*member) {
  // The returned function captures just the member pointer, so one body serves both targetMask and
  // obstacleMask. Items are counted from 0 in the messages: a number in second place is reported
  // as "item 1: expected a layer name".
  return [member](FieldOfView* target, const engine::Json& j) -> std::string {
    if (!j.is_array()) return "expected a list of layer names";
    // An empty list is valid and leaves the mask at 0. Naming a layer twice changes nothing,
    // because the bits are combined with OR.
    engine::LayerMask mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_string()) return "item " + std::to_string(i) + ": expected a layer name";
      int layer = engine::Layers::NameToLayer(j[i].get<std::string>());
      // A negative index means the name is unknown. It has to be turned away here, before Bit is
      // asked for that layer.
      if (layer < 0)
        return "item " + std::to_string(i) + ": unknown layer \"" + j[i].get<std::string>() + "\"";
      mask |= engine::Layers::Bit(layer);
    }
    // The member is written after the whole list has passed, so a bad item leaves the old mask in
    // place rather than half of a new one.
    if (target) target->*member = mask;
    return {};
  };
}

}  // namespace

void RegisterWorldComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<FieldOfView>("FieldOfView")
      .Field("viewRadius", &FieldOfView::viewRadius)
      .Field("viewAngle", &FieldOfView::viewAngle)
      .Custom("targetMask", MaskField(&FieldOfView::targetMask))
      .Custom("obstacleMask", MaskField(&FieldOfView::obstacleMask))
      .Custom("rayCount",
              [](FieldOfView* f, const engine::Json& j) -> std::string {
                // The type test must come first, since get<int> is meant for a number. Values such
                // as 0, -3 or 2.5 get the message.
                if (!j.is_number_integer() || j.get<int>() < 1)
                  return "expected a whole number of 1 or more";
                if (f) f->rayCount = j.get<int>();
                return {};
              })
      .Field("edgeResolveIterations", &FieldOfView::edgeResolveIterations)
      .Field("edgeDstThreshold", &FieldOfView::edgeDstThreshold)
      .Field("maskCutawayDst", &FieldOfView::maskCutawayDst);
  r.Register<FishAreaProxy>("FishAreaProxy")
      .Field("fishAreaID", &FishAreaProxy::fishAreaID)
      .Field("radius", &FishAreaProxy::radius);
  r.Register<FishProxy>("FishProxy")
      .Field("speed", &FishProxy::speed)
      .Field("minChangeTime", &FishProxy::minChangeTime)
      .Field("maxChangeTime", &FishProxy::maxChangeTime)
      .Field("avoidTime", &FishProxy::avoidTime)
      .Field("smoothAngle", &FishProxy::smoothAngle)
      .Field("rayDirList", &FishProxy::rayDirList)
      .Field("maxCheckTime", &FishProxy::maxCheckTime);
  r.Register<BoatFlourish>("BoatFlourish")
      .Field("flashTime", &BoatFlourish::flashTime)
      .Field("fountainTime", &BoatFlourish::fountainTime);
  r.Register<FishPose>("FishPose")
      .Field("maxLead", &FishPose::maxLead)
      .Field("leadTime", &FishPose::leadTime)
      .Field("lowestBelly", &FishPose::lowestBelly);
  // Both times run from the latest sale. With the defaults the count ends after 0.5 s, the fade
  // starts at 1.6 s and the label goes at 1.9 s. Keep countTime below holdTime plus the 0.3 s
  // fade, or the label is hidden before the total is reached.
  r.Register<SaleTally>("SaleTally")
      .Field("countTime", &SaleTally::countTime)
      .Field("holdTime", &SaleTally::holdTime);
  // Each entry of shores packs x, world z and radius into a Vec3, so the middle number is z and
  // not a height. deepStart and deepEnd must differ, and shallowWidth must not be 0, because
  // ColorAt divides by these spans.
  r.Register<SeaShading>("SeaShading")
      .Field("cellSize", &SeaShading::cellSize)
      .Field("shallowColor", &SeaShading::shallowColor)
      .Field("openColor", &SeaShading::openColor)
      .Field("deepColor", &SeaShading::deepColor)
      .Field("shallowWidth", &SeaShading::shallowWidth)
      .Field("deepStart", &SeaShading::deepStart)
      .Field("deepEnd", &SeaShading::deepEnd)
      .Field("mottle", &SeaShading::mottle)
      .Field("shores", &SeaShading::shores);
  // Tuning values are offered here; running state such as targetPos, inRangeList and showFOV is
  // left out.
  r.Register<PlayerView>("PlayerView")
      .Field("smoothMoveTime", &PlayerView::smoothMoveTime)
      .Field("rotSmoothMoveTime", &PlayerView::rotSmoothMoveTime)
      .Field("smoothAngleTime", &PlayerView::smoothAngleTime)
      .Field("rotSmoothAngleTime", &PlayerView::rotSmoothAngleTime)
      .Field("rayDirList", &PlayerView::rayDirList)
      .Field("tweenerTime", &PlayerView::tweenerTime)
      .Field("hideFOVTime", &PlayerView::hideFOVTime)
      .Field("catchSlowMul", &PlayerView::catchSlowMul);
  // No keys are offered: the following distance arrives through SetTraget, which overwrites
  // offset.
  r.Register<TrailerView>("TrailerView");
  r.Register<BoatHitCheckProxy>("BoatHitCheckProxy")
      .Field("RangeAngle", &BoatHitCheckProxy::RangeAngle)
      .Field("rayCount", &BoatHitCheckProxy::rayCount)
      .Field("rayLength", &BoatHitCheckProxy::rayLength);
  r.Register<AICatcherProxy>("AICatcherProxy").Field("range", &AICatcherProxy::range);
  r.Register<AIDeliverProxy>("AIDeliverProxy")
      .Field("idleCheckTime", &AIDeliverProxy::idleCheckTime);
  r.Register<FxEarnProxy>("FxEarnProxy");
  r.Register<FxCoinProxy>("FxCoinProxy")
      .Field("speed", &FxCoinProxy::speed)
      .Field("unitPixels", &FxCoinProxy::unitPixels);
  r.Register<MapView>("MapView");
  r.Register<FenceView>("FenceView");
  r.Register<HomeIsland>("HomeIsland");
  // The four service islands take no keys, as their node paths and window names are fixed in the
  // classes. Their base, ServiceIsland, is abstract and so has no entry.
  r.Register<ExchangeIsland>("ExchangeIsland");
  r.Register<FishFarmIsland>("FishFarmIsland");
  r.Register<BotIsland>("BotIsland");
  r.Register<BlackMarketIsland>("BlackMarketIsland");
}
