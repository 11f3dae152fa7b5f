/*
 * Looks up the panel's controls once by path, then writes fish data into whichever of them were
 * found. SetData fills the price and coin fields, while Show and SetProgress are driven during a
 * catch. A missing control is skipped, so a template may lack parts of the panel.
 */
#include "world/fish_info_view.h"

#include <cmath>
#include <sstream>

#include "model/fish_mgr.h"
#include "platform/camera/camera.h"
#include "platform/gui/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"
#include "tables/ref_fish.h"
#include "world/camera_mgr.h"

namespace {

template <class T>
T* ControlAt(engine::Node* root, const char* path) {
  engine::Node* n = root ? root->Find(path) : nullptr;
  return n ? n->Object().GetComponent<T>() : nullptr;
}

std::string DoubleText(double v) {
  std::ostringstream s;
  // Default stream formatting drops trailing zeros and keeps six significant digits: 12.50 gives
  // "12.5", 1234567 gives "1.23457e+06".
  s << v;
  return s.str();
}

}  // namespace

FishInfoView::FishInfoView(engine::Node* _canvas) : canvas(_canvas) {
  imgFill = ControlAt<engine::Image>(canvas, "BG/HP/imgFill");
  txtProgress = ControlAt<engine::Text>(canvas, "BG/HP/txtProgress");
  txtPrice = ControlAt<engine::Text>(canvas, "BG/Price/txtPrice");
  fishCoinTr = canvas ? canvas->Find("BG/FishCoin") : nullptr;
  txtFishCoin = ControlAt<engine::Text>(canvas, "BG/FishCoin/txtPrice");
  if (canvas) {
    canvas->SetLocalPosition({0, 2, 0});
    canvas->Object().SetActive(false);
  }
}

void FishInfoView::SetData(FishInfo* _info) {
  info = _info;
  if (!info || !info->areaInfo) return;
  const RefFish* row = info->areaInfo->refFish;
  if (txtPrice) txtPrice->text = DoubleText(info->areaInfo->GetFishPrice());
  if (fishCoinTr) fishCoinTr->Object().SetActive(row && row->FishCoin > 0);
  if (txtFishCoin && row) txtFishCoin->text = std::to_string(row->FishCoin);
}

void FishInfoView::Show(bool show) {
  if (!canvas) return;
  canvas->Object().SetActive(show);
  if (!show) return;
  // The panel is aimed along the line from the camera at the moment of the call; it turns again
  // only when Show(true) is repeated.
  if (engine::Camera* cam = CameraMgr::Instance().GetCamera())
    canvas->SetForward(canvas->Position() - cam->Transform().Position());
}

void FishInfoView::SetProgress(float progress) {
  if (imgFill) imgFill->fillAmount = progress;
  // Rounds to the nearest whole percent: 0.456 becomes 45.6, then "46%".
  if (txtProgress)
    txtProgress->text = std::to_string(static_cast<int>(std::lround(progress * 100))) + "%";
}
