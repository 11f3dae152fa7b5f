#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/content_check.h"
#include "app/game_settings.h"
#include "app/register_components.h"
#include "platform/resources/resources.h"
#include "platform/templates/object_template.h"
#include "support/temp_dir.h"
#include "tables/ref_data_mgr.h"

namespace fs = std::filesystem;

namespace {

class ContentCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TIDECATCH_SOURCE_DIR "/content", dir.path(), fs::copy_options::recursive);
    engine::Resources::SetRoot(dir.path());
    RegisterAllComponents();
    LoadGameSettings();
    engine::TemplateLibrary::ClearCache();
  }
  void TearDown() override {
    engine::TemplateLibrary::ClearCache();
    RefDataMgr::ClearAll();
  }
  std::string Report() {
    std::string all;
    for (const ContentProblem& p : CheckContent()) all += p.file + ": " + p.what + "\n";
    return all;
  }
  TempDir dir;
};

}  // namespace

TEST_F(ContentCheckTest, OurContentPasses) { EXPECT_EQ(Report(), ""); }

TEST_F(ContentCheckTest, ABrokenTemplateAndAMissingTableAreNamedWithTheirFiles) {
  fs::create_directories(dir / "Prefab/FX");
  std::ofstream(dir / "Prefab/FX/Broken.json") << R"({"name": "Broken", "components": [{"type": "Nope"}]})";
  fs::remove(dir / "refdata/map.tsv");
  std::string report = Report();
  EXPECT_NE(report.find("Prefab/FX/Broken.json: "), std::string::npos) << report;
  EXPECT_NE(report.find("unknown component type 'Nope'"), std::string::npos) << report;
  EXPECT_NE(report.find("Failed Load_RefData from refdata/map"), std::string::npos) << report;
  EXPECT_NE(report.find("refdata/map.tsv: no row for the first map, 101"), std::string::npos)
      << report;
}
