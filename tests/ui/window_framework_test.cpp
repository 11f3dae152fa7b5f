/*
 * Opens and closes small test windows through WindowMgr and checks the order of their hooks, their
 * groups, masks, animations and error logs, then the tip window and the Util helpers. The test
 * windows append each hook to one shared list, which a test empties with TakeHooks between steps.
 * Templates are written to a temporary content folder before a window is first opened, since
 * opening is what loads them. Time passes only when a test runs frames, at 60 to the second, so
 * each wait is an exact number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/canvas_group.h"
#include "platform/loop/time.h"
#include "platform/templates/component_registry.h"
#include "ui/msg_tip_window.h"
#include "ui/ui_root_two_d.h"
#include "ui/util.h"
#include "ui_test_env.h"

namespace {

// Shared by all recording windows, so the order of hooks between two windows can be checked as
// well as the order within one.
std::vector<std::string> g_hooks;

// Records every hook with its window's name.
template <class T>
class Recording : public BaseWindowWrapper<T> {
 public:
  // Stays null in windows whose template has no Root/btnOk, which is why InitMsg and ClearMsg test
  // it.
  engine::Button* btnOk = nullptr;
  // Adds up over reopenings, because the window instance is reused.
  int clicks = 0;
  // Builds lines such as "ShopWindow.OnOpen"; the type T supplies the name, so the hooks need no
  // code in each window.
  void Say(const char* hook) { g_hooks.push_back(engine::TypeName<T>() + "." + hook); }
  void InitCtrl() override {
    Say("InitCtrl");
    btnOk = Util::GetChildControl<engine::Button>(&this->GameObject(), "Root/btnOk");
  }
  void OnPreOpen() override { Say("OnPreOpen"); }
  void OnOpen() override { Say("OnOpen"); }
  void OnPreClose() override { Say("OnPreClose"); }
  // The hook is recorded first, then the base does its own closing work; an override that left out
  // the base call would skip that work.
  void OnClose() override {
    Say("OnClose");
    BaseWindow::OnClose();
  }
  void InitMsg() override {
    Say("InitMsg");
    // InitMsg runs at every opening, so the handler is added under this window as owner and
    // ClearMsg takes it off by the same owner. Without that pairing a reopened window would count
    // one click twice.
    if (btnOk) btnOk->onClick.AddListener([this] { ++clicks; }, this);
  }
  void ClearMsg() override {
    Say("ClearMsg");
    if (btnOk) btnOk->onClick.RemoveListeners(this);
  }
};

// Each window passes itself as T, which gives it its own recorded name and its own Instance().
class ShopWindow : public Recording<ShopWindow> {};
class BotWindow : public Recording<BotWindow> {};
class SettingWindow : public Recording<SettingWindow> {};
class SlideWindow : public Recording<SlideWindow> {};

// The test framework builds a new fixture for each test, so every test gets a new engine and
// content folder. The env member is complete before SetUp runs, and SetUp must register the
// classes and write the templates before a test opens a window.
struct WindowTest : ::testing::Test {
  UiTestEnv env;
  void SetUp() override {
    g_hooks.clear();
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<ShopWindow>("ShopWindow");
    r.Register<BotWindow>("BotWindow");
    r.Register<SettingWindow>("SettingWindow");
    r.Register<SlideWindow>("SlideWindow");
    const std::string okButton = R"([{"name": "Root", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [{"name": "btnOk", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, -300]},
        {"type": "Image", "color": "#2BD069"}, {"type": "Button"}]}]}])";
    // ShopWindow and BotWindow share group 2, so opening one closes the other. SettingWindow and
    // SlideWindow name no group, which counts as group 0.
    env.WriteWindow("ShopWindow", R"("windowType": "Modal", "group": 2, "mask": true)", okButton);
    env.WriteWindow("BotWindow", R"("windowType": "Modal", "group": 2, "closeOnEmpty": true)");
    env.WriteWindow("SettingWindow", R"("windowType": "Modal")");
    // The window starts 1334 units down, the full height of the screen the environment sets, and
    // slides to the centre position.
    env.WriteWindow("SlideWindow",
                    R"("openAnimType": "Position", "closeAnimType": "Position",
                       "defaultPos": [0, -1334, 0], "openPos": [0, 0, 0])");
  }
  // Empties the list as it returns it, so each check sees only the hooks run since the last call.
  std::vector<std::string> TakeHooks() {
    std::vector<std::string> h = g_hooks;
    g_hooks.clear();
    return h;
  }
};

}  // namespace

// InitCtrl belongs to creating the window and runs once; the other hooks run at each opening or
// closing. SettingWindow has no animation, so OnOpen and OnClose come within the call and no
// frames are needed.
TEST_F(WindowTest, HookOrderAtOpenAndCloseAndReopenReusesTheInstance) {
  WindowMgr& mgr = env.Mgr();
  mgr.OpenWindow<SettingWindow>();
  EXPECT_EQ(TakeHooks(),
            (std::vector<std::string>{"SettingWindow.InitCtrl", "SettingWindow.OnPreOpen",
                                      "SettingWindow.InitMsg", "SettingWindow.OnOpen"}));
  SettingWindow* first = SettingWindow::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->hasOpen);
  EXPECT_TRUE(first->GameObject().ActiveSelf());
  EXPECT_EQ(first->GameObject().Name(), "Win_SettingWindow");
  // Parented under the canvas its type names.
  EXPECT_EQ(first->Transform().Parent(), &UIRootTwoD::Instance()->modalCanvas->Transform());

  mgr.OpenWindow<SettingWindow>();  // already open: nothing runs
  EXPECT_TRUE(TakeHooks().empty());

  mgr.CloseWindow<SettingWindow>();
  EXPECT_EQ(TakeHooks(),
            (std::vector<std::string>{"SettingWindow.ClearMsg", "SettingWindow.OnPreClose",
                                      "SettingWindow.OnClose"}));
  EXPECT_FALSE(first->hasOpen);
  EXPECT_FALSE(first->GameObject().ActiveSelf());
  mgr.CloseWindow<SettingWindow>();  // not open: nothing runs
  EXPECT_TRUE(TakeHooks().empty());

  mgr.OpenWindow<SettingWindow>();
  EXPECT_EQ(TakeHooks(),
            (std::vector<std::string>{"SettingWindow.OnPreOpen", "SettingWindow.InitMsg",
                                      "SettingWindow.OnOpen"}));
  EXPECT_EQ(SettingWindow::Instance(), first);
  // The list of all windows keeps a window after it closes, which is how the reopening found the
  // same instance; the open list holds only windows now open.
  EXPECT_EQ(mgr.allList.size(), 1u);
  EXPECT_EQ(mgr.openList, (std::vector<std::string>{"SettingWindow"}));
}

// Closing looks the window up, and the lookup creates it. As it was not open, none of the closing
// hooks follow.
TEST_F(WindowTest, ClosingANeverOpenedWindowOnlyCreatesIt) {
  env.Mgr().CloseWindow<BotWindow>();
  EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"BotWindow.InitCtrl"}));
  ASSERT_NE(BotWindow::Instance(), nullptr);
  EXPECT_FALSE(BotWindow::Instance()->GameObject().ActiveSelf());
}

TEST_F(WindowTest, OneGroupAtATimeAndGroupZeroNeverCloses) {
  WindowMgr& mgr = env.Mgr();
  mgr.OpenWindow<ShopWindow>();
  mgr.OpenWindow<SettingWindow>();
  // Drops the hooks of the two openings above, so the list below starts with BotWindow's.
  TakeHooks();
  mgr.OpenWindow<BotWindow>();
  std::vector<std::string> h = TakeHooks();
  // The new window is created (InitCtrl) when it is looked up, before the group closes.
  std::vector<std::string> created{
      "BotWindow.InitCtrl",  "ShopWindow.ClearMsg", "ShopWindow.OnPreClose", "ShopWindow.OnClose",
      "BotWindow.OnPreOpen", "BotWindow.InitMsg",   "BotWindow.OnOpen"};
  EXPECT_EQ(h, created);
  // The open list keeps the order of opening: it held ShopWindow and SettingWindow, lost
  // ShopWindow to the group rule, and took BotWindow at the end.
  EXPECT_EQ(mgr.openList, (std::vector<std::string>{"SettingWindow", "BotWindow"}));
  mgr.CloseGroupWindow(2);
  EXPECT_EQ(mgr.openList, (std::vector<std::string>{"SettingWindow"}));
  mgr.CloseGroupWindow(0);  // group 0 is no group: SettingWindow has group 0 and closes
  EXPECT_TRUE(mgr.openList.empty());
}

TEST_F(WindowTest, MissingTemplatesLogTheFrameworksErrorsAndNothingBreaks) {
  engine::LogCapture log;
  WindowMgr& mgr = env.Mgr();
  // One missing file is reported at three levels: by the template loader, by the window lookup and
  // by the open call.
  mgr.OpenWindow("ShipyardWindow");
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Failed UIPrb_Local from ui/Win_ShipyardWindow"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "无法获得窗口ShipyardWindow资源！"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "open window fail window is null ShipyardWindow"));
  log.Clear();
  // Stored with no window: no second load, and close reports the same way.
  mgr.OpenWindow("ShipyardWindow");
  mgr.CloseWindow("ShipyardWindow");
  EXPECT_FALSE(log.Contains("Failed UIPrb_Local"));
  // One line comes from the second open and one from the close; the log was cleared after the
  // first open.
  EXPECT_EQ(log.Count("open window fail window is null ShipyardWindow"), 2);
  // The failed name keeps its entry with no window behind it, and that entry is what prevents
  // another load.
  EXPECT_TRUE(mgr.allList.count("ShipyardWindow"));
  EXPECT_TRUE(mgr.openList.empty());

  // A template without a window class.
  env.Write("ui/Win_Plain.json", R"({"name": "Plain", "components": [{"type": "WindowInfo"}]})");
  // This template loads, but it has no component of a window class, so the error differs from that
  // for a missing file.
  mgr.OpenWindow("Plain");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "预制上没有挂对应的脚本:Plain"));
  // A damaged template says why, then the loader's line.
  env.Write("ui/Win_Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
  mgr.OpenWindow("Broken");
  EXPECT_TRUE(log.Contains("unknown component type 'Nope'"));
  EXPECT_TRUE(log.Contains("无法获得窗口Broken资源！"));
  // The game goes on.
  mgr.OpenWindow<SettingWindow>();
  EXPECT_TRUE(SettingWindow::Instance()->hasOpen);
}

TEST_F(WindowTest, PositionAnimationTakesAnimTimeAndAnEarlyCloseStopsIt) {
  WindowMgr& mgr = env.Mgr();
  mgr.OpenWindow<SlideWindow>();
  SlideWindow* w = SlideWindow::Instance();
  EXPECT_EQ(TakeHooks().back(), "SlideWindow.InitMsg");  // OnOpen waits for the animation
  EXPECT_EQ(w->Transform().LocalPosition(), engine::Vec3(0, -1334, 0));
  env.Frames(9);  // 0.15 s: halfway in time, more than halfway in distance (ease-out)
  float y = w->Transform().LocalPosition().y;
  // Half the distance would be -667; an ease-out is fast at first and so must already be above
  // that.
  EXPECT_GT(y, -1334 / 2.0f);
  EXPECT_LT(y, 0);
  EXPECT_TRUE(w->HasTweener());
  // Nineteen frames in all, about 0.32 s, just past the 0.3 s the slide takes.
  env.Frames(10);
  EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"SlideWindow.OnOpen"}));
  EXPECT_EQ(w->Transform().LocalPosition(), engine::Vec3(0, 0, 0));
  EXPECT_FALSE(w->HasTweener());

  mgr.CloseWindow<SlideWindow>();
  env.Frames(19);
  EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"SlideWindow.ClearMsg", "SlideWindow.OnPreClose",
                                                   "SlideWindow.OnClose"}));
  // Closing runs the slide the other way, so the hidden window is left at the position its next
  // opening starts from.
  EXPECT_EQ(w->Transform().LocalPosition(), engine::Vec3(0, -1334, 0));
  EXPECT_FALSE(w->GameObject().ActiveSelf());

  // Closed while opening: OnOpen never comes for that opening.
  mgr.OpenWindow<SlideWindow>();
  env.Frames(5);
  mgr.CloseWindow<SlideWindow>();
  // Half a second is longer than the whole opening, so an opening tween that had survived the
  // close would have called OnOpen by now.
  env.Frames(30);
  std::vector<std::string> h = TakeHooks();
  EXPECT_EQ(std::count(h.begin(), h.end(), "SlideWindow.OnOpen"), 0);
  EXPECT_EQ(h.back(), "SlideWindow.OnClose");
}

TEST_F(WindowTest, MaskSitsBeneathTheWindowAndIsReused) {
  WindowMgr& mgr = env.Mgr();
  // Another window goes onto the same canvas first, so the mask has to be put directly below
  // ShopWindow and not merely at the bottom.
  mgr.OpenWindow<SettingWindow>();
  mgr.OpenWindow<ShopWindow>();
  ShopWindow* w = ShopWindow::Instance();
  ASSERT_NE(w->mask, nullptr);
  engine::SceneObject* maskGo = w->mask->ItemGO();
  ASSERT_NE(maskGo, nullptr);
  EXPECT_EQ(maskGo->Name(), "Mask");
  EXPECT_EQ(maskGo->Transform().Parent(), w->Transform().Parent());
  // Later siblings draw on top, so the mask must be exactly one index below its window: above it,
  // it would cover the window's own button.
  EXPECT_EQ(maskGo->Transform().GetSiblingIndex() + 1, w->Transform().GetSiblingIndex());
  EXPECT_EQ(w->mask->State(), UIMaskState::Use);
  // The mask dims and covers what is beneath: a press off the window's button hits the mask.
  env.Events().InjectPointerDown({375, 1200});
  EXPECT_EQ(env.Events().PressedObject(), nullptr);
  env.Events().InjectPointerUp({375, 1200});

  mgr.CloseWindow<ShopWindow>();
  // The window lets go of its mask on closing, but the mask's object is only switched off, so
  // maskGo can still be read here and compared after the reopening.
  EXPECT_EQ(w->mask, nullptr);
  EXPECT_FALSE(maskGo->ActiveSelf());
  mgr.OpenWindow<ShopWindow>();
  EXPECT_EQ(w->mask->ItemGO(), maskGo);
  EXPECT_EQ(mgr.maskItemViewList.size(), 1u);
}

TEST_F(WindowTest, AClickByWidgetPathReachesTheWindowsButton) {
  env.Mgr().OpenWindow<ShopWindow>();
  ShopWindow* w = ShopWindow::Instance();
  EXPECT_TRUE(env.Events().ClickPath("Win_ShopWindow/Root/btnOk"));
  EXPECT_EQ(w->clicks, 1);
  // After closing, the handler is gone and the button is hidden.
  env.Mgr().CloseWindow<ShopWindow>();
  EXPECT_FALSE(env.Events().ClickPath("Win_ShopWindow/Root/btnOk"));
  EXPECT_EQ(w->clicks, 1);
}

TEST_F(WindowTest, TapOutsideClosesAWindowThatAsksForIt) {
  env.Mgr().OpenWindow<BotWindow>();
  BotWindow* w = BotWindow::Instance();
  ASSERT_NE(w->emptyClose, nullptr);
  EXPECT_EQ(w->emptyClose->Name(), "EmptyClose");
  // As first child it lies beneath the window's other children, so a tap on the content reaches
  // the content and only a tap beside it closes the window.
  EXPECT_EQ(w->emptyClose->Transform().GetSiblingIndex(), 0);
  EXPECT_TRUE(env.Events().ClickPath("Win_BotWindow/EmptyClose"));
  EXPECT_FALSE(w->hasOpen);
  EXPECT_TRUE(env.Mgr().openList.empty());
}

TEST_F(WindowTest, SecondRootIsDestroyed) {
  UIRootTwoD* first = UIRootTwoD::Ensure();
  ASSERT_NE(first, nullptr);
  engine::LogCapture log;
  // Loads the root's template by hand, going round Ensure, to get a second root while the first
  // one lives.
  auto t = LocalAssetMgr::Instance().Load_UIPrefab("UIRootTwoD");
  engine::SceneObject* second = engine::TemplateLibrary::Instantiate(*t, nullptr);
  // No frame has run since it was created: the second root gives way during its own instantiation.
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, " UIRoot2D Already Awaked !!! "));
  EXPECT_EQ(UIRootTwoD::Instance(), first);
}

TEST_F(WindowTest, TipShowsAndHidesAfterItsDelay) {
  MsgTipWindow* tip = MsgTipWindow::Instance();
  ASSERT_NE(tip, nullptr);
  tip->ShowTip("Not much cash");
  ASSERT_NE(tip->txtTitle, nullptr);
  EXPECT_EQ(tip->txtTitle->text, "Not much cash");
  EXPECT_TRUE(tip->hasOpen);
  EXPECT_EQ(tip->Transform().Parent(), &UIRootTwoD::Instance()->tipCanvas->Transform());

  env.Seconds(1.0);
  // Had this call started the count again, only 0.55 s of it would have passed at the next check
  // and no close would be pending.
  tip->ShowTip("Not much fish coin");  // replaces the text, keeps the count
  EXPECT_EQ(tip->txtTitle->text, "Not much fish coin");
  env.Seconds(0.55);  // 1.55 s: the close routine is pending
  EXPECT_TRUE(tip->coDelay);
  EXPECT_TRUE(tip->hasOpen);
  tip->OnCloseClick();  // changes nothing while the routine waits
  // That is 1.95 s after the first ShowTip, still inside the wait between the end of the count and
  // the close.
  env.Seconds(0.4);
  EXPECT_TRUE(tip->hasOpen);
  env.Seconds(0.15);  // 2.1 s: closing
  EXPECT_FALSE(tip->hasOpen);
  EXPECT_FALSE(tip->coDelay);
  EXPECT_TRUE(tip->GameObject().ActiveSelf());  // the fade still runs
  env.Seconds(0.25);
  EXPECT_FALSE(tip->GameObject().ActiveSelf());

  // Tapping the tip during the count closes it from the next frame on.
  tip->ShowTip("Achieve max level");
  // Well before the count would end by itself, so the pending close seen below can only come from
  // the tap.
  env.Seconds(0.3);
  EXPECT_TRUE(env.Events().ClickPath("Win_MsgTipWindow/btnClose"));
  env.Frames(1);
  EXPECT_TRUE(tip->coDelay);
  env.Seconds(0.55);
  EXPECT_FALSE(tip->hasOpen);
}

TEST_F(WindowTest, TheTipPopsInAndShrinksAwayOnItsCloseTrigger) {
  MsgTipWindow* tip = MsgTipWindow::Instance();
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->m_anim, nullptr) << "imgBG carries the pop animation";
  engine::Node* bg = tip->BG;
  ASSERT_NE(bg, nullptr);
  tip->ShowTip("Not much cash");
  env.Frames(2);
  EXPECT_TRUE(tip->m_anim->IsInState("Open"));
  EXPECT_LT(bg->LocalScale().x, 1.0f) << "it starts small";
  env.Seconds(0.4);
  EXPECT_TRUE(tip->m_anim->IsInState("Shown"));
  EXPECT_FLOAT_EQ(bg->LocalScale().x, 1.0f);
  env.Seconds(1.15);  // 1.55 s: the count is over, "Close" fired
  EXPECT_TRUE(tip->m_anim->IsInState("Close"));
  // The shrinking has to fit into the wait before the close; otherwise the window would start
  // closing with the panel still visible.
  env.Seconds(0.25);
  EXPECT_NEAR(bg->LocalScale().x, 0.0f, 1e-3f) << "gone before the window closes";
  EXPECT_TRUE(tip->hasOpen);
  // Shown again, it pops in afresh.
  env.Seconds(0.6);
  EXPECT_FALSE(tip->hasOpen);
  tip->ShowTip("Achieve max level");
  env.Frames(2);
  EXPECT_TRUE(tip->m_anim->IsInState("Open"));
}

TEST(UiUtil, TextFormattingAndMissingTargets) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
  };
  // Arguments are chosen by number, not by order, doubled braces stand for single ones, and braces
  // around something other than a number are left as they are.
  const Case cases[] = {
      {"HP ({0}/{1})", {"120", "120"}, "HP (120/120)"},
      {"Lv {0} require", {"3"}, "Lv 3 require"},
      {"{1}{0}", {"a", "b"}, "ba"},
      {"{{0}}", {"x"}, "{0}"},
      {"no args", {}, "no args"},
      {"{x}", {}, "{x}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::Format(c.format, c.args), c.expected) << c.format;
  engine::LogCapture log;
  // A number with no argument behind it gives empty text and a log line naming the placeholder.
  EXPECT_EQ(Util::Format("{2}", {"a"}), "");
  EXPECT_TRUE(log.Contains("{2}"));
  EXPECT_EQ(Util::FloatText(1.5f), "1.5");
  EXPECT_EQ(Util::FloatText(100.0f), "100");
  EXPECT_EQ(Util::FloatText(0.1f), "0.1");
  // Missing targets are ignored.
  Util::SetText(nullptr, "x");
  Util::SetSprite(nullptr, "iconCoin@2x", "Main");
  Util::SetPosX(nullptr, 1);
  Util::SetAlpha(nullptr, 0);
  Util::AddListener(nullptr, engine::EventTriggerType::Drag, nullptr, nullptr);
  // The cast picks the overload that takes a component; the one taking a scene object is used in
  // the next test.
  EXPECT_EQ(Util::AddMissingComponent<engine::Image>(static_cast<engine::Component*>(nullptr)),
            nullptr);
}

TEST(UiUtil, SpritesAndListenersOnRealWidgets) {
  UiTestEnv env;
  env.Write("Atlas/Main/atlas.json", R"({"sprites": {"iconCoin@2x": {"size": [48, 48]}}})");
  engine::Scene& scene = env.Engine().GetScene();
  engine::SceneObject* o = scene.CreateObject("imgCoin");
  o->AddComponent<engine::RectTransform>();
  auto* image = o->AddComponent<engine::Image>();
  // The last argument asks for the sprite's own size, so the rect becomes 48 by 48 as the atlas
  // entry says.
  Util::SetSprite(image, "iconCoin@2x", "Main", true);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(o->GetComponent<engine::RectTransform>()->Size(), engine::Vec2(48, 48));

  engine::LogCapture log;
  // A failed load clears the picture already shown instead of leaving the old one in place.
  Util::SetSprite(image, "CoinFish@2x", "Main");
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_TRUE(log.Contains("Load_UISprite: sprite = Atlas/Main/CoinFish@2x, failed!"));
  EXPECT_TRUE(log.Contains("Sprite is null Main/CoinFish@2x"));
  EXPECT_EQ(LocalAssetMgr::Instance().Load_Asset("Prefab/None/x"), nullptr);
  EXPECT_TRUE(log.Contains("Failed Load_Asset from Prefab/None/x"));

  image->color = {1, 0, 0, 0.25f};
  // The alpha passed here is 1, but the image keeps its 0.25: SetRGB changes only the colour
  // channels, and SetAlpha only the alpha.
  Util::SetRGB(image, {0, 1, 0, 1});
  EXPECT_EQ(image->color, (engine::Color{0, 1, 0, 0.25f}));
  Util::SetAlpha(image, 0.5f);
  EXPECT_EQ(image->color, (engine::Color{0, 1, 0, 0.5f}));

  auto* trigger = Util::AddMissingComponent<engine::EventTrigger>(o);
  // Asked through the image, it finds the trigger already on the same object and adds no second
  // one.
  EXPECT_EQ(Util::AddMissingComponent<engine::EventTrigger>(image), trigger);
  int a = 0, b = 0;
  // Only the addresses of these two matter: they are the keys by which listeners are removed.
  int ownerA = 0, ownerB = 0;
  Util::AddListener(
      trigger, engine::EventTriggerType::PointerDown, [&](auto&) { ++a; }, &ownerA);
  Util::AddListener(
      trigger, engine::EventTriggerType::PointerDown, [&](auto&) { ++b; }, &ownerB);
  Util::AddListener(
      trigger, engine::EventTriggerType::Drag, [&](auto&) { ++a; }, &ownerA);
  // Entries are kept by event type: the two PointerDown handlers share one and Drag has the other.
  EXPECT_EQ(trigger->triggers.size(), 2u);
  // Removal needs both the type and the owner to match. A count of 0 for A would mean its drag
  // handler went too, and 2 that nothing was removed.
  Util::RemoveListener(trigger, engine::EventTriggerType::PointerDown, &ownerA);
  engine::PointerEventData d;
  trigger->OnPointerEvent(engine::EventTriggerType::PointerDown, d);
  trigger->OnPointerEvent(engine::EventTriggerType::Drag, d);
  EXPECT_EQ(a, 1);  // only the drag handler of A is left
  EXPECT_EQ(b, 1);

  Util::SetRotY(o, 90);
  EXPECT_NEAR(o->Transform().LocalEulerAngles().y, 90, 1e-3);
  Util::SetScale(&o->Transform(), 2);
  EXPECT_EQ(o->Transform().LocalScale(), engine::Vec3(2, 2, 2));
}

namespace {

class PopWindow : public Recording<PopWindow> {};

// The expected look of a window for one kind of animation: just after the open call, before any
// frame, and once it has closed.
struct AnimCase {
  const char* kind;
  float startScale, startAlpha;  // right after opening
  bool opensAtOnce;              // OnOpen before any frame
  float closedScale, closedAlpha;
};

// Adds a parameter to the fixture above, so the same SetUp and TakeHooks serve the parameterised
// test.
struct WindowAnimTest : WindowTest, ::testing::WithParamInterface<AnimCase> {};

}  // namespace

TEST_P(WindowAnimTest, OpenAndCloseAnimationsStartEndAndCompleteOnUnscaledTime) {
  const AnimCase& c = GetParam();
  // SetUp does not know this window: its template depends on the case, so the test registers and
  // writes it before the first opening.
  engine::ComponentRegistry::Instance().Register<PopWindow>("PopWindow");
  env.WriteWindow("PopWindow", std::string(R"("openAnimType": ")") + c.kind +
                                   R"(", "closeAnimType": ")" + c.kind + R"(", "animTime": 0.3)");
  engine::LogCapture log;
  // The game's clock stands still; window animations must still run.
  engine::Time::SetTimeScale(0);
  WindowMgr& mgr = env.Mgr();
  mgr.OpenWindow<PopWindow>();
  PopWindow* w = PopWindow::Instance();
  ASSERT_NE(w, nullptr);
  // The starting values must be in place as soon as the call returns; otherwise the window could
  // be drawn at full size before its animation begins.
  EXPECT_EQ(w->Transform().LocalScale(), engine::Vec3(c.startScale, c.startScale, c.startScale));
  EXPECT_FLOAT_EQ(w->canvasGroup->alpha, c.startAlpha);
  EXPECT_EQ(TakeHooks().back(), c.opensAtOnce ? "PopWindow.OnOpen" : "PopWindow.InitMsg");

  env.Frames(9);
  if (!c.opensAtOnce) {
    EXPECT_TRUE(w->HasTweener());
    float midScale = w->Transform().LocalScale().x, midAlpha = w->canvasGroup->alpha;
    // Either value may be the one that moves: with Scale the alpha stays at 1, with Alpha the
    // scale does.
    EXPECT_TRUE(midScale > c.startScale || midAlpha > c.startAlpha) << midScale << " " << midAlpha;
    EXPECT_TRUE(TakeHooks().empty());
  }
  // Twenty-one frames are 0.35 s, past the 0.3 s set in the template; by then each kind must be at
  // full scale and alpha.
  env.Frames(12);
  if (!c.opensAtOnce) {
    EXPECT_EQ(TakeHooks(), (std::vector<std::string>{"PopWindow.OnOpen"}));
  }
  EXPECT_EQ(w->Transform().LocalScale(), engine::Vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(w->canvasGroup->alpha, 1);
  EXPECT_FALSE(w->HasTweener());

  mgr.CloseWindow<PopWindow>();
  env.Frames(21);
  std::vector<std::string> h = TakeHooks();
  // Stops the test on an empty list, since reading back() of an empty vector is undefined.
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h.back(), "PopWindow.OnClose");
  EXPECT_EQ(std::count(h.begin(), h.end(), "PopWindow.OnClose"), 1);
  EXPECT_FALSE(w->GameObject().ActiveSelf());
  // The end values stay on the hidden window: ScaleAndAlpha leaves both at 0, None leaves both at
  // 1.
  EXPECT_FLOAT_EQ(w->Transform().LocalScale().x, c.closedScale);
  EXPECT_FLOAT_EQ(w->canvasGroup->alpha, c.closedAlpha);
  // A custom animation is the window's own to write; the framework says so at open and close.
  size_t unwritten = 0;
  for (const engine::LogLine& l : log.Lines()) unwritten += l.text == "未实现";
  EXPECT_EQ(unwritten, std::string(c.kind) == "Custom" ? 2u : 0u);
  // The time scale is static state outside the fixture, so it is put back for the tests that
  // follow.
  engine::Time::SetTimeScale(1);
}

// None and Custom expect the same: open at once with scale and alpha at 1 throughout; only the log
// tells them apart. The kind also becomes the test's name suffix, so each must be unique.
INSTANTIATE_TEST_SUITE_P(Kinds, WindowAnimTest,
                         ::testing::Values(AnimCase{"None", 1, 1, true, 1, 1},
                                           AnimCase{"Scale", 0, 1, false, 0, 1},
                                           AnimCase{"Alpha", 1, 0, false, 1, 0},
                                           AnimCase{"ScaleAndAlpha", 0, 0, false, 0, 0},
                                           AnimCase{"Custom", 1, 1, true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.kind); });
