/*
 * Tests the helper that list windows use to grow their rows from one hidden pattern object. The
 * fixture writes a small window template, opens it and finds the pattern; RowAt then copies the
 * pattern on demand into a vector of rows, and ClearRowsFrom hides the surplus ones. Rows are kept
 * for the window's life, so the tests look at identity and visibility as well as at position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/rect_transform.h"
#include "platform/templates/component_registry.h"
#include "ui/pattern_row.h"
#include "ui/util.h"
#include "ui_test_env.h"

namespace {

// Has no behaviour of its own; the tests only need a window type that the template can name.
class ListWindow : public BaseWindowWrapper<ListWindow> {};

// A row as the list windows keep it.
struct Row {
  explicit Row(engine::SceneObject* row) : go(row) {}
  // Hides the row but keeps its object, so that it can be shown again later.
  void ClearData() { go->SetActive(false); }
  engine::SceneObject* go;
};

struct PatternRows : ::testing::Test {
  UiTestEnv env;
  engine::Node* pattern = nullptr;
  std::vector<std::unique_ptr<Row>> rows;
  void SetUp() override {
    // The type has to be registered before the template naming it is loaded.
    engine::ComponentRegistry::Instance().Register<ListWindow>("ListWindow");
    env.WriteWindow("ListWindow", "", R"([{"name": "Scroll", "components": [
        {"type": "RectTransform", "sizeDelta": [600, 1000]}],
      "children": [{"name": "bgList", "active": false, "components": [
        {"type": "RectTransform", "sizeDelta": [500, 100], "anchorMin": [0.5, 1],
         "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -10]}],
        "children": [{"name": "txtTitle", "components": [
          {"type": "RectTransform"}, {"type": "Text", "text": "pattern"}]}]}]}])");
    ListWindow* win = ListWindow::Instance();
    ASSERT_NE(win, nullptr);
    pattern = Util::GetChild(&win->GameObject(), "Scroll/bgList");
    ASSERT_NE(pattern, nullptr);
  }
  // Asks for row i, which is made on first use and returned as it is afterwards.
  Row* At(size_t i) { return RowAt(rows, i, "ListWindow", "Scroll/bgList", pattern); }
};

}  // namespace

TEST_F(PatternRows, RowsAreCopiedBesideThePatternStackedAndNamedByIndex) {
  for (size_t i = 0; i < 3; ++i) At(i)->go->SetActive(true);
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    engine::SceneObject* go = rows[i]->go;
    EXPECT_EQ(go->Name(), "bgList_" + std::to_string(i));
    EXPECT_EQ(go->Transform().Parent(), pattern->Parent());
    EXPECT_NE(go->Transform().Find("txtTitle"), nullptr) << "the pattern's children come along";
    // Each row sits 112 units below the one before, which leaves 12 between rows 100 high. Row 2
    // is at -10 - 224 = -234.
    EXPECT_FLOAT_EQ(go->GetComponent<engine::RectTransform>()->AnchoredPosition().y,
                    -10 - 112.0f * static_cast<float>(i));
  }
  EXPECT_FALSE(pattern->Object().ActiveSelf()) << "the pattern itself stays hidden";
}

TEST_F(PatternRows, RowsBeyondTheCountAreHiddenAndReusedLater) {
  for (size_t i = 0; i < 7; ++i) At(i)->go->SetActive(true);
  engine::SceneObject* sixth = rows[5]->go;
  // The second argument is the number of rows to keep: with 5, rows 0 to 4 stay and rows 5 and 6
  // are hidden.
  ClearRowsFrom(rows, 5);
  EXPECT_FALSE(rows[5]->go->ActiveSelf());
  EXPECT_FALSE(rows[6]->go->ActiveSelf());
  EXPECT_TRUE(rows[4]->go->ActiveSelf());
  EXPECT_EQ(At(5)->go, sixth) << "kept, not made again";
  EXPECT_EQ(rows.size(), 7u);
}

TEST_F(PatternRows, AMissingPatternIsReportedWithTheTemplateAndPath) {
  engine::LogCapture log;
  // A missing pattern must give null and an error naming the path, and must leave no empty entry
  // behind.
  EXPECT_EQ(RowAt(rows, 0, "ListWindow", "Scroll/bgRow", pattern), nullptr);
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pattern row at Scroll/bgRow"));
  EXPECT_EQ(RowAt(rows, 0, "ListWindow", "Scroll/bgList", nullptr), nullptr)
      << "a window whose template lacks the pattern builds no rows";
}
