#pragma once
// A bare engine over a content folder made of the game's interface content plus test windows.
#include <filesystem>
#include <string>
#include <vector>

#include "core/local_asset_mgr.h"
#include "core/singleton.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui_service.h"
#include "platform/gui/sprite_atlas.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/screen/screen.h"
#include "platform/templates/object_template.h"
#include "support/temp_dir.h"
#include "ui/register_ui_components.h"
#include "ui/window_mgr.h"

class UiTestEnv {
 public:
  UiTestEnv() {
    namespace fs = std::filesystem;
    RegisterUiComponents();
    engine::RegisterAnimationComponents();  // windows animate their panels
    // Laid out at the reference size: one interface unit is one screen pixel.
    engine::Screen::SetSize(750, 1334);
    // The windows and the animations they play.
    for (const char* folder : {"ui", "anim"})
      fs::copy(fs::path(TIDECATCH_SOURCE_DIR) / "content" / folder, fs::path(dir_.path()) / folder,
               fs::copy_options::recursive);
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(dir_.path());
    engine::TemplateLibrary::ClearCache();
    engine::SpriteAtlas::ClearCache();
    engine_ = std::make_unique<engine::Engine>();
  }
  ~UiTestEnv() {
    engine_.reset();
    SingletonRegistry::ResetAll();
    engine::Screen::ResetSize();
    engine::Resources::SetRoot(previousRoot_);
    engine::TemplateLibrary::ClearCache();
    engine::SpriteAtlas::ClearCache();
  }

  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dir_.path()) / rel;
    std::filesystem::create_directories(p.parent_path());
    WriteFile(p.string(), text);
  }
  // A window template: a full-screen root with the settings and the window's class.
  void WriteWindow(const std::string& cls, const std::string& info,
                   const std::string& children = "[]") {
    Write("ui/Win_" + cls + ".json", R"({"name": "Win_)" + cls + R"(", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             {"type": "WindowInfo")" + (info.empty() ? "" : ", " + info) +
                                         R"(},
             {"type": ")" + cls + R"("}], "children": )" +
                                         children + "}");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(1.0 / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  engine::Engine& Engine() { return *engine_; }
  engine::EventSystem& Events() { return engine::GuiService::Current().Events(); }
  WindowMgr& Mgr() { return WindowMgr::Instance(); }

 private:
  TempDir dir_;
  std::string previousRoot_;
  std::unique_ptr<engine::Engine> engine_;
};
