#include "ui/joystick_proxy.h"

#include <algorithm>
#include <cmath>

#include "core/tool_mgr.h"
#include "ui/util.h"

void JoystickProxy::InitCtrl() {
  rectTr = GetComponent<engine::RectTransform>();
  if (rectTr) defaultLocalPos = rectTr->AnchoredPosition();
  imgBG = Util::GetChildControl<engine::Image>(&GameObject(), "BG");
  imgCenter = Util::GetChildControl<engine::Image>(&GameObject(), "center");
  rtBG = Util::GetChildControl<engine::RectTransform>(&GameObject(), "BG");
  rtCenter = Util::GetChildControl<engine::RectTransform>(&GameObject(), "center");
  if (rtCenter) centerSize = rtCenter->Size();
  if (rtBG) rtBG->SetSize({2 * limitDir * centerSize.x, 2 * limitDir * centerSize.y});
}

engine::Vec2 JoystickProxy::CtrlDown(const engine::PointerEventData& data) {
  firstPos = data.position;
  // In the parent's units as the canvas scales them now, so the ring is centred on the press at
  // any window size and shape.
  engine::Node* parent = Transform().Parent();
  engine::Vec2 at = parent ? ToolMgr::ScreenToUI(firstPos, *parent) : firstPos;
  Transform().SetLocalPosition({at.x, at.y, 0});
  return GetCenterDir({0, 0});
}

engine::Vec2 JoystickProxy::CtrlDrag(const engine::PointerEventData& data) {
  inputPos = data.position;
  return GetCenterDir(inputPos - firstPos);
}

engine::Vec2 JoystickProxy::CtrlUp(const engine::PointerEventData&) {
  if (rectTr) rectTr->SetAnchoredPosition(defaultLocalPos);
  return GetCenterDir({0, 0});
}

engine::Vec2 JoystickProxy::GetCenterDir(engine::Vec2 offset) {
  float r = centerSize.x * limitDir;
  engine::Vec2 v = r != 0 ? engine::Vec2{offset.x / r, offset.y / r} : engine::Vec2{0, 0};
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  engine::Vec2 n = len > 0 ? engine::Vec2{v.x / len, v.y / len} : engine::Vec2{0, 0};
  // Inside the ring v stays as it is; beyond, it becomes its own direction.
  v.x = std::clamp(v.x, -std::abs(n.x), std::abs(n.x));
  v.y = std::clamp(v.y, -std::abs(n.y), std::abs(n.y));
  if (rtCenter)
    rtCenter->Transform().SetLocalPosition(
        {v.x * limitDir * centerSize.x, v.y * limitDir * centerSize.x, 0});
  return v;
}
