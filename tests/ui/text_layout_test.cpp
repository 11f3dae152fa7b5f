// Every label a player reads, in every window, at window sizes from a small square to a big
// desktop screen in both shapes: its text lies inside its own box and on the screen, nothing of
// the same window is drawn over it, and its letters are at least a few pixels high.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/boat_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/draw_list.h"
#include "platform/gui/font_service.h"
#include "platform/gui/gui_service.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_path.h"
#include "platform/scene/scene_object.h"
#include "platform/screen/screen.h"
#include "ui/base_window.h"
#include "ui/grade_banner.h"
#include "ui/msg_tip_window.h"
#include "ui/window_mgr.h"
#include "ui_play.h"

using namespace engine;

namespace {

// Smaller letters cannot be read on a screen: capitals of about six pixels.
constexpr float kMinTextPixels = 9;

struct ScreenSize {
  int w, h;
};
const ScreenSize kSizes[] = {{400, 400}, {540, 960},  {720, 1280},  {400, 700},
                             {960, 540}, {1280, 720}, {1920, 1080}, {2560, 1440}};
const char* kWindows[] = {"UpgradeWindow",  "ExtraUpgradeWindow", "BotsShopWindow",
                          "FishFarmWindow", "ExchangerWindow",    "GiftWindow",
                          "SettingWindow",  "RateWindow"};

Rect Bounds(const Node& n, Rect local) {
  Mat4 m = n.LocalToWorld();
  Vec3 a = m.MultiplyPoint({local.x, local.y, 0});
  Vec3 b = m.MultiplyPoint({local.XMax(), local.YMax(), 0});
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

float Overlap(Rect a, Rect b) {
  float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
  float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// The window a graphic belongs to: the nearest window component above it.
const BaseWindow* WindowOf(const Node& n) {
  for (const Node* p = &n; p; p = p->Parent())
    if (const auto* w = p->Object().GetComponent<BaseWindow>()) return w;
  return nullptr;
}

bool Under(const Node& n, const Node& ancestor) {
  for (const Node* p = &n; p; p = p->Parent())
    if (p == &ancestor) return true;
  return false;
}

// A grade-up's banner and confetti fly over the whole screen for a moment on purpose; what they
// cover is read again a second later. Their own letters are checked like any other.
bool InCelebration(const Node& n) {
  for (const Node* p = &n; p; p = p->Parent())
    if (p->Object().GetComponent<GradeBanner>()) return true;
  return false;
}

struct Ink {
  Rect rect;
  float pixels = 0;  // letter size on the screen
};

// Where a label's letters land on the screen, as the draw list lays them out.
bool InkOf(Text& label, IFontService& fonts, Ink& out) {
  RectTransform* rt = label.GetRectTransform();
  if (!rt || label.text.empty()) return false;
  std::vector<UiTextRun> runs = LayoutText(label, rt->LocalRect(), fonts);
  if (runs.empty()) return false;
  Rect local{};
  bool first = true;
  for (const UiTextRun& r : runs) {
    FontMetrics m = fonts.Metrics(r.size);
    Rect one{r.origin.x, r.origin.y - m.descent, fonts.MeasureWidth(r.text, r.size),
             m.ascent + m.descent};
    if (first) {
      local = one;
      first = false;
    } else {
      float x0 = std::min(local.x, one.x), y0 = std::min(local.y, one.y);
      local = {x0, y0, std::max(local.XMax(), one.XMax()) - x0,
               std::max(local.YMax(), one.YMax()) - y0};
    }
    out.pixels = r.size * label.Transform().LossyScale().y;
  }
  out.rect = Bounds(label.Transform(), local);
  return true;
}

std::string Where(Rect r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.w)) + "x" +
         std::to_string(static_cast<int>(r.h)) + ")";
}

// Every fault of the windows shown now, one line each; labels counts the labels looked at.
std::vector<std::string> Faults(Scene& scene, IFontService& fonts, ScreenSize size, int& labels) {
  std::vector<std::string> faults;
  labels = 0;
  const Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
  for (Canvas* canvas : Canvas::RootCanvases(scene, false)) {
    RectTransform::SyncTree(canvas->Transform());
    std::vector<Graphic*> drawn = canvas->GraphicsInOrder();
    for (size_t i = 0; i < drawn.size(); ++i) {
      // Every button is whole on the screen, where a finger can reach all of it.
      if (Button* b = drawn[i]->GetComponent<Button>();
          b && CanvasGroup::EffectiveAlpha(b->Transform()) > 0 && drawn[i]->GetRectTransform()) {
        Rect r = drawn[i]->GetRectTransform()->WorldRect();
        if (r.x < -1 || r.y < -1 || r.XMax() > screen.XMax() + 1 || r.YMax() > screen.YMax() + 1)
          faults.push_back(ObjectPath(b->GameObject()) + " at " + std::to_string(size.w) + "x" +
                           std::to_string(size.h) + ": button " + Where(r) + " leaves the screen");
      }
      auto* label = dynamic_cast<Text*>(drawn[i]);
      if (!label || label->color.a <= 0 || CanvasGroup::EffectiveAlpha(label->Transform()) <= 0)
        continue;
      Ink ink;
      if (!InkOf(*label, fonts, ink)) continue;
      ++labels;
      const std::string name = ObjectPath(label->GameObject()) + " \"" + label->text + "\" at " +
                               std::to_string(size.w) + "x" + std::to_string(size.h);
      if (ink.pixels < kMinTextPixels)
        faults.push_back(name + ": letters " + std::to_string(ink.pixels) + " px high");
      Rect box = label->GetRectTransform()->WorldRect();
      const float slackX = 1.5f, slackY = std::max(2.0f, ink.pixels * 0.25f);
      if (ink.rect.x < box.x - slackX || ink.rect.XMax() > box.XMax() + slackX ||
          ink.rect.y < box.y - slackY || ink.rect.YMax() > box.YMax() + slackY)
        faults.push_back(name + ": text " + Where(ink.rect) + " leaves its box " + Where(box));
      if (ink.rect.x < screen.x - 1 || ink.rect.XMax() > screen.XMax() + 1 ||
          ink.rect.y < screen.y - 1 || ink.rect.YMax() > screen.YMax() + 1)
        faults.push_back(name + ": text " + Where(ink.rect) + " leaves the screen");
      // What the same window draws later lies over it.
      const BaseWindow* window = WindowOf(label->Transform());
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        Graphic* g = drawn[j];
        if (WindowOf(g->Transform()) != window || Under(g->Transform(), label->Transform()) ||
            InCelebration(g->Transform()))
          continue;
        if (CanvasGroup::EffectiveAlpha(g->Transform()) <= 0) continue;
        if (auto* other = dynamic_cast<Text*>(g)) {
          Ink o;
          if (other->color.a > 0 && InkOf(*other, fonts, o) && Overlap(o.rect, ink.rect) > 4)
            faults.push_back(name + ": crossed by the text of " + ObjectPath(g->GameObject()));
        } else if (g->color.a >= 0.3f && g->GetRectTransform() &&
                   Overlap(g->GetRectTransform()->WorldRect(), ink.rect) > 4) {
          faults.push_back(name + ": covered by " + ObjectPath(g->GameObject()));
        }
      }
    }
  }
  return faults;
}

class TextLayout : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override { Screen::SetSize(GetParam().w, GetParam().h); }
  void TearDown() override { Screen::ResetSize(); }
};

TEST_P(TextLayout, EveryLabelOfEveryWindowIsInsideItsBoxUncoveredAndBigEnough) {
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  // A player some way in: long amounts, levels, cargo aboard.
  CurrencyMgr::Instance().SetGold(987654321);
  CurrencyMgr::Instance().SetFishCoin(123456);
  CurrencyMgr::Instance().SetDiamond(98765);
  GradeMgr::Instance().SetCurExp(1234);
  BoatInfo& boat = *BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
  for (const auto& e : boat.dataDic) e.value->SetLv(e.value->GetMax() > 40 ? 40 : 2);
  for (int i = 0; i < 3; ++i) boat.AddFish(101);
  ExtraInfo& extras = *ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
  for (const auto& e : extras.dataDic) e.value->SetLv(7);
  FishFarmMgr::Instance().GetFishFarmInfo(MapMgr::Instance().CurMapID())->SetCurCoin(1234.5);
  h.Seconds(0.5);

  // First with the grade-up banner the experience above raised, then the main screen at rest.
  IFontService& fonts = GuiService::Of(h.Engine()).Fonts();
  SceneObject* banner = ui.Find("UIRootTwoD/normalCanvas/Win_MainWindow/Root/Celebrate/Banner");
  ASSERT_TRUE(banner && banner->ActiveInHierarchy()) << "the grade-up showed its banner";
  int withBanner = 0;
  std::vector<std::string> faults = Faults(h.Scene(), fonts, GetParam(), withBanner);
  h.Seconds(2.5);
  // The grade reached asks for a rating; each window is read on its own below.
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("RateWindow")) << "the grade-up asked for a rating";
  WindowMgr::Instance().CloseWindow("RateWindow");
  h.Seconds(1);
  int onMain = 0;
  for (std::string& f : Faults(h.Scene(), fonts, GetParam(), onMain))
    faults.push_back(std::move(f));
  EXPECT_GT(onMain, 10) << "the top bar, the bars and the buttons were read";
  for (const char* w : kWindows) {
    WindowMgr::Instance().OpenWindow(w);
    h.Seconds(0.5);
    // And the one-line tip over it, as a refused tap shows it.
    if (std::string(w) == "UpgradeWindow") MsgTipWindow::Show("Not much fish coin");
    h.Seconds(0.4);
    int labels = 0;
    for (std::string& f : Faults(h.Scene(), fonts, GetParam(), labels))
      faults.push_back(std::move(f));
    EXPECT_GT(labels, onMain + 1) << w << " showed no labels of its own";
    WindowMgr::Instance().CloseWindow(w);
    h.Seconds(2.5);
  }
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << ::testing::PrintToString(faults);
}

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextLayout, ::testing::ValuesIn(kSizes), SizeName);

}  // namespace
