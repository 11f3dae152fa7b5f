/*
 * Looks up scene objects by slash-separated path and picks the one drawn on top. Both windows
 * contain the same relative path, so a search returns several candidates, which TopMostOnScreen
 * then narrows down using the list of screen canvases.
 */
#include <gtest/gtest.h>

#include "gui/gui_test_util.h"
#include "platform/gui/ui_path.h"

using namespace engine;
using namespace guitest;

namespace {

// Two windows that both have a close button at Root/btnClose, the second drawn over the first.
struct TwoWindows {
  // Members are initialised in declaration order: the engine must exist before the canvases, and
  // each parent before its children.
  ReferenceScreen reference;
  Engine engine;
  SceneObject* back = MakeCanvas(engine.GetScene(), "Back", 0);
  SceneObject* front = MakeCanvas(engine.GetScene(), "Front", 10);
  SceneObject* backRoot = MakeRect(back, "Root", Stretch());
  SceneObject* frontRoot = MakeRect(front, "Root", Stretch());
  SceneObject* backClose = MakeRect(backRoot, "btnClose");
  SceneObject* frontClose = MakeRect(frontRoot, "btnClose");
};

}  // namespace

TEST(UiPath, FindsEveryMatchFromAnyStartingObject) {
  TwoWindows w;
  EXPECT_EQ(FindAllByPath(w.engine.GetScene(), "Root/btnClose"),
            (std::vector<SceneObject*>{w.backClose, w.frontClose}));
  // Naming the canvas narrows the result to one window; the slashes at both ends do no harm.
  EXPECT_EQ(FindAllByPath(w.engine.GetScene(), "/Front/Root/btnClose/"),
            (std::vector<SceneObject*>{w.frontClose}));
  EXPECT_TRUE(FindAllByPath(w.engine.GetScene(), "Root/btnMissing").empty());
  EXPECT_TRUE(FindAllByPath(w.engine.GetScene(), "").empty());
}

TEST(UiPath, InactiveObjectsAreNotFound) {
  TwoWindows w;
  // Only the parent is switched off, yet the button below it must vanish from the results.
  w.frontRoot->SetActive(false);
  EXPECT_EQ(FindAllByPath(w.engine.GetScene(), "Root/btnClose"),
            (std::vector<SceneObject*>{w.backClose}));
}

TEST(UiPath, TheTopMostMatchIsTheOneOnTheFrontCanvas) {
  TwoWindows w;
  auto canvases = GuiService::Current().Events().ScreenCanvases();
  auto found = FindAllByPath(w.engine.GetScene(), "Root/btnClose");
  // Front wins by sorting order, 10 against 0.
  EXPECT_EQ(TopMostOnScreen(found, canvases), w.frontClose);
  EXPECT_EQ(TopMostOnScreen({}, canvases), nullptr);
  EXPECT_EQ(ObjectPath(*w.frontClose), "Front/Root/btnClose");
}
