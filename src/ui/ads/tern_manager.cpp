/*
 * Forwards start-up and frame ticks to AdManager from an object kept across scene changes.
 */
#include "ui/ads/tern_manager.h"

#include "ui/ads/ad_manager.h"

namespace Tern {

void TernManager::Start() {
  GameObject().keepOnSceneChange = true;
  AdManager::Instance().Init();
}

void TernManager::Update() {
  AdManager::Instance().OnUpdate();
}

}  // namespace Tern
