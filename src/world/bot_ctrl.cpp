/*
 * Keeps one bot object for each entry of the current map's bot list and steps them on each frame.
 * Init picks the model, builds the bots and starts listening for upgrades; each upgrade runs
 * RefreshAI again, which creates the bots still lacking and hands every entry its data. The two
 * lists are matched by index.
 */
#include "world/bot_ctrl.h"

#include "core/object_pool.h"
#include "model/bot_mgr.h"
#include "model/map_mgr.h"
#include "platform/navigation/nav_components.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/scene_object.h"
#include "ui/util.h"
#include "world/bot_ai_proxy.h"
#include "world/map_ctrl.h"
#include "world/service_islands.h"

void BotCtrl::Init() {
  botIsland = MapCtrl::HasInstance() ? MapCtrl::Instance().botIsland : nullptr;
  curBotInfo = BotMgr::Instance().GetBotInfo(MapMgr::Instance().m_curMapID);
  RefreshAI();
  if (!listening_) {
    listening_ = true;
    Send::RegisterMsg(SendType::BotUpgrade, BroadcastCallBack::Of(this, &BotCtrl::BotUpgrade));
  }
}

void BotCtrl::OnDestroy() {
  if (listening_)
    Send::UnregisterMsg(SendType::BotUpgrade, BroadcastCallBack::Of(this, &BotCtrl::BotUpgrade));
  listening_ = false;
}

void BotCtrl::BotUpgrade(const SendArgs&) {
  RefreshAI();
}

void BotCtrl::RefreshAI() {
  if (!curBotInfo) return;
  for (size_t i = 0; i < curBotInfo->aiList.size(); ++i) {
    BotAIInfo* info = curBotInfo->aiList[i].get();
    if (i >= aiList.size()) {
      bool catcher = info->type == BotDataType::Catchers;
      engine::SceneObject* o = ObjectPool::Instance().Get("AI", catcher ? "Bot_1" : "Bot_2", false);
      // Stopping here instead of skipping keeps aiList[i] paired with model entry i, and a later
      // refresh resumes at the same index.
      if (!o) return;  // the pool has logged the missing template
      BotAIProxy* bot = catcher
                            ? static_cast<BotAIProxy*>(Util::AddMissingComponent<AICatcherProxy>(o))
                            : Util::AddMissingComponent<AIDeliverProxy>(o);
      engine::Vec3 at = botIsland ? botIsland->CirclePosition() : engine::Vec3{};
      float reach = botIsland ? botIsland->radius : 1.0f;
      at = engine::NavigationSystem::NearestPoint(at, reach, "Map").value_or(at);
      o->Transform().SetPosition(at);
      // The agent has to be in place before Init, which may already give it a destination.
      if (auto* agent = o->GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
      bot->Init();
      aiList.push_back(bot);
    }
    aiList[i]->SetData(info);
  }
}

void BotCtrl::Update() {
  for (size_t i = 0; i < aiList.size(); ++i) aiList[i]->OnUpdate();
}
