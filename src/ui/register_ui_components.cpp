/*
 * Ties the component names written in templates to C++ classes, and their field names to members.
 * Plain members go through Field with a member pointer; enum members go through Custom with a
 * parser that takes the JSON value and returns an empty string on success or an error text.
 * EnumField builds such parsers from a table of names, while tutorialType has one of its own.
 * RegisterUiComponents has to run before a template that uses these names is instantiated.
 */
#include "ui/register_ui_components.h"
#include "ui/grade_banner.h"

#include <initializer_list>
#include <utility>

#include "platform/gui/gui_service.h"
#include "platform/templates/component_registry.h"
#include "ui/boat_cargo_panel.h"
#include "ui/bots_shop_window.h"
#include "ui/exchanger_window.h"
#include "ui/extra_upgrade_window.h"
#include "ui/finger_guide_proxy.h"
#include "ui/fish_farm_window.h"
#include "ui/gift_proxy.h"
#include "ui/gift_window.h"
#include "ui/hp_panel.h"
#include "ui/joystick_proxy.h"
#include "ui/main_window.h"
#include "ui/msg_tip_window.h"
#include "ui/rate_window.h"
#include "ui/save_notice_window.h"
#include "ui/setting_window.h"
#include "ui/state_windows.h"
#include "ui/store_problem_window.h"
#include "ui/top_panel.h"
#include "ui/tutorial_finger_proxy.h"
#include "ui/ui_root_two_d.h"
#include "ui/upgrade_window.h"
#include "ui/window_info.h"

namespace {

// Written by member name ("ScaleAndAlpha") or by number.
template <class E>
std::function<std::string(WindowInfo*, const engine::Json&)> EnumField(
    E WindowInfo::*member, std::initializer_list<std::pair<const char*, E>> names) {
  // The returned lambda outlives this call, but the array behind an initializer_list passed as a
  // braced argument does not, so the pairs are copied. The names themselves are string literals
  // and stay valid.
  std::vector<std::pair<const char*, E>> list(names);
  return [member, list](WindowInfo* target, const engine::Json& j) -> std::string {
    // The type is tested before get, so a value that is neither a string nor an integer falls
    // through to the error text. Names must match exactly, case included. The numeric form depends
    // on the enum's values, so renumbering an enum changes what templates written by number mean.
    for (auto& [name, value] : list)
      if ((j.is_string() && j.get<std::string>() == name) ||
          (j.is_number_integer() && j.get<int>() == static_cast<int>(value))) {
        // A null target only checks the value: the result is the same, but nothing is written.
        if (target) target->*member = value;
        return {};
      }
    // Lists the accepted names in table order, for windowType "expected one of Normal, Modal,
    // Tips, System".
    std::string all;
    for (auto& [name, value] : list) all += (all.empty() ? "" : ", ") + std::string(name);
    return "expected one of " + all;
  };
}

// Shared by openAnimType and closeAnimType, so both accept the same names. At namespace scope the
// array behind the list lives as long as the program.
const std::initializer_list<std::pair<const char*, OpenAnimType>> kAnims = {
    {"None", OpenAnimType::None},
    {"Position", OpenAnimType::Position},
    {"Scale", OpenAnimType::Scale},
    {"Alpha", OpenAnimType::Alpha},
    {"ScaleAndAlpha", OpenAnimType::ScaleAndAlpha},
    {"Custom", OpenAnimType::Custom}};

}  // namespace

void RegisterUiComponents() {
  engine::RegisterGuiComponents();
  auto& r = engine::ComponentRegistry::Instance();
  // The first string is the name templates use, separate from the class name, so renaming the
  // class must not change it. The same holds for the field names below.
  r.Register<WindowInfo>("WindowInfo")
      .Custom("windowType",
              EnumField<WindowType>(&WindowInfo::windowType, {{"Normal", WindowType::Normal},
                                                              {"Modal", WindowType::Modal},
                                                              {"Tips", WindowType::Tips},
                                                              {"System", WindowType::System}}))
      .Custom("openAnimType", EnumField<OpenAnimType>(&WindowInfo::openAnimType, kAnims))
      .Custom("closeAnimType", EnumField<OpenAnimType>(&WindowInfo::closeAnimType, kAnims))
      .Field("animTime", &WindowInfo::animTime)
      .Field("closeOnEmpty", &WindowInfo::closeOnEmpty)
      .Field("mask", &WindowInfo::mask)
      .Field("defaultPos", &WindowInfo::defaultPos)
      .Field("openPos", &WindowInfo::openPos)
      .Field("group", &WindowInfo::group);
  // UIRootTwoD::Ensure looks for this component on the object it instantiates and gives up with an
  // error when it is not there.
  r.Register<UIRootTwoD>("UIRootTwoD");
  r.Register<MsgTipWindow>("MsgTipWindow");
  r.Register<StoreProblemWindow>("StoreProblemWindow");
  r.Register<SaveNoticeWindow>("SaveNoticeWindow");
  r.Register<UpgradeWindow>("UpgradeWindow");
  r.Register<ExtraUpgradeWindow>("ExtraUpgradeWindow");
  r.Register<BotsShopWindow>("BotsShopWindow");
  r.Register<FishFarmWindow>("FishFarmWindow");
  r.Register<ExchangerWindow>("ExchangerWindow");
  r.Register<GiftWindow>("GiftWindow");
  r.Register<SettingWindow>("SettingWindow");
  r.Register<RateWindow>("RateWindow");
  r.Register<JoystickProxy>("JoystickProxy").Field("limitDir", &JoystickProxy::limitDir);
  r.Register<TopPanel>("TopPanel");
  r.Register<GradeBanner>("GradeBanner").Field("showTime", &GradeBanner::showTime);
  r.Register<HPPanel>("HPPanel");
  r.Register<BoatCargoPanel>("BoatCargoPanel");
  r.Register<GiftProxy>("GiftProxy")
      .Field("showTime", &GiftProxy::showTime)
      .Field("hideTime", &GiftProxy::hideTime);
  r.Register<TutorialFingerProxy>("TutorialFingerProxy")
      .Custom("tutorialType", [](TutorialFingerProxy* t, const engine::Json& j) -> std::string {
        // The steps a hint can be given. A new one has to be added both to this list and to the
        // error text below.
        for (TutorialType type : {TutorialType::DragCtrl, TutorialType::Upgrade})
          if ((j.is_string() && j.get<std::string>() == EnumMemberName(type)) ||
              (j.is_number_integer() && j.get<int>() == static_cast<int>(type))) {
            // As in EnumField, a null target means the value is only checked.
            if (t) t->tutorialType = type;
            return {};
          }
        return "expected one of DragCtrl, Upgrade";
      });
  r.Register<FingerGuideProxy>("FingerGuideProxy")
      .Field("speed", &FingerGuideProxy::speed)
      .Field("radius", &FingerGuideProxy::radius);
  r.Register<LoadingWindow>("LoadingWindow");
  r.Register<MainWindow>("MainWindow");
  r.Register<BattleWindow>("BattleWindow");
  r.Register<GameOverWindow>("GameOverWindow");
}
