/*
 * Drives the sound manager and the settings switches through a whole game harness and reads the
 * result from the null mixer, which keeps a list of plays with their volumes. The managers are
 * singletons, so each test first builds and starts its own harness. A restart is two harnesses in
 * turn over one temporary directory, with the saved switch carried across on disk. Time moves only
 * by whole frames of 1/60 s, which is how the throttle is measured.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/local_save.h"
#include "core/settings_mgr.h"
#include "core/sound_mgr.h"
#include "platform/services/haptics.h"
#include "platform/store/memory_store.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"

namespace {

// The cast is unchecked, so it relies on the harness having registered a NullAudioMixer as its
// mixer.
engine::NullAudioMixer& Mixer(GameHarness& h) {
  return *static_cast<engine::NullAudioMixer*>(h.Engine().Get<engine::IAudioMixer>());
}

}  // namespace

TEST(Sound, RepeatsOfOneNameWithinATenthOfASecondPlayOnce) {
  GameHarness h;
  h.Start();
  SoundMgr& s = SoundMgr::Instance();
  s.PlaySound("EnterBox");
  h.Frames(3);  // 0.05 s
  s.PlaySound("EnterBox");
  s.PlaySound("paopao");  // other names never throttle each other
  EXPECT_EQ(Mixer(h).CountAudible("EnterBox"), 1);
  EXPECT_EQ(Mixer(h).CountAudible("paopao"), 1);
  // The last play is 10 frames (0.167 s) after the first and 7 frames (0.117 s) after the refused
  // one, so this test passes whether or not a refusal restarts the wait.
  h.Frames(7);  // well past 0.1 s since the first
  s.PlaySound("EnterBox");
  EXPECT_EQ(Mixer(h).CountAudible("EnterBox"), 2);
}

TEST(Sound, ATenthOfASecondApartPlaysTwiceWhereverTheGameClockStands) {
  // Six frames of 1/60 s are a tenth of a second, however the sum of frame times rounds.
  for (int start : {0, 1, 7, 59, 601, 3599}) {
    GameHarness h;
    h.Start();
    h.Frames(start);
    SoundMgr& s = SoundMgr::Instance();
    s.PlaySound("EnterBox");
    h.Frames(5);
    s.PlaySound("EnterBox");
    EXPECT_EQ(Mixer(h).CountAudible("EnterBox"), 1) << "5 frames after frame " << start;
    h.Frames(1);
    // The refused call one frame earlier must not restart the wait, or this one would be refused
    // too.
    s.PlaySound("EnterBox");
    EXPECT_EQ(Mixer(h).CountAudible("EnterBox"), 2) << "6 frames after frame " << start;
  }
}

// The name's time is noted even when loading fails, so a clip missing from the build cannot flood
// the log with errors. Clearing the log first makes the last check see the second call alone.
TEST(Sound, MissingClipIsLoggedAndStillCountsForTheThrottle) {
  GameHarness h;
  h.Start();
  SoundMgr::Instance().PlaySound("NoSuchSound");
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "Failed Load_Music from Sound/NoSuchSound"));
  h.log.Clear();
  SoundMgr::Instance().PlaySound("NoSuchSound");
  EXPECT_FALSE(h.log.Contains("Failed Load_Music"));
}

TEST(Settings, FreshInstallHasBothOnAndSwitchesAreSavedAtOnce) {
  GameHarness h;
  h.Start();
  SettingsMgr& s = SettingsMgr::Instance();
  EXPECT_TRUE(s.OpenMusic());
  EXPECT_TRUE(s.OpenVibrate());
  s.SetOpenMusic(false);
  s.SetOpenVibrate(false);
  // The fallback is true, so false can only come from a stored value, and no frame has run since
  // the switch.
  EXPECT_FALSE(LocalSave::GetBool("OpenMusic", true));
  EXPECT_FALSE(LocalSave::GetBool("OpenVibrate", true));
}

TEST(Settings, SoundOffBeforeARestartMutesEffects) {
  TempDir dir;
  {
    GameHarness h({1, dir.path(), ""});
    h.Start();
    SettingsMgr::Instance().SetOpenMusic(false);
  }
  GameHarness h({1, dir.path(), ""});
  h.Start();
  SoundMgr::Instance().PlaySound("EnterBox");
  // The play is still recorded: the switch mutes by volume and does not drop the call.
  ASSERT_EQ(Mixer(h).Plays().size(), 1u);
  EXPECT_EQ(Mixer(h).CountAudible("EnterBox"), 0);
}

TEST(Settings, VibrateOnlyWhenSwitchedOn) {
  GameHarness h;
  h.Start();
  auto& haptics = *static_cast<engine::CountingHaptics*>(h.Engine().Get<engine::IHaptics>());
  SettingsMgr::Instance().Vibrate();
  SettingsMgr::Instance().SetOpenVibrate(false);
  SettingsMgr::Instance().Vibrate();
  EXPECT_EQ(haptics.impacts, 1);
}

TEST(Sound, TheMusicLoopsFromTheStartAndTheSwitchSilencesItAndEverythingAcrossARestart) {
  TempDir dir;
  {
    GameHarness h({1, dir.path(), ""}, "Music");
    h.Start();
    // A fatal check, because the next lines dereference the music.
    ASSERT_TRUE(SoundMgr::Instance().Music()) << "a window's game starts its music";
    EXPECT_EQ(SoundMgr::Instance().Music()->name, "Music");
    EXPECT_GT(SoundMgr::Instance().GetMusicLength(), 60);
    const auto& plays = Mixer(h).Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].volume, 1);
    // The switch turned off in play silences the music at once, and the effects with it.
    SettingsMgr::Instance().SetOpenMusic(false);
    EXPECT_EQ(SoundMgr::Instance().MusicVolume(), 0);
    EXPECT_EQ(SoundMgr::Instance().EffectVolume(), 0);
  }
  GameHarness h({1, dir.path(), ""}, "Music");
  h.Start();
  // After the restart the music starts muted and no sound of any kind is heard.
  for (const char* n : {"paopao", "Sale", "GradeUp", "FenceOpen", "Tap", "EnterBox", "ADBtn"})
    SoundMgr::Instance().PlaySound(n);
  // One music play and seven effects; the names differ, so the throttle holds none back.
  EXPECT_EQ(Mixer(h).Plays().size(), 8u);
  for (const auto& p : Mixer(h).Plays()) EXPECT_EQ(p.volume, 0) << p.clip << " is heard";
  SettingsMgr::Instance().SetOpenMusic(true);
  EXPECT_EQ(SoundMgr::Instance().MusicVolume(), 1);
}

// Music needs the harness's second argument. Without it the mixer starts empty, which the exact
// play counts above rely on.
TEST(Sound, HeadlessRunsPlayNoMusic) {
  GameHarness h;
  h.Start();
  EXPECT_EQ(SoundMgr::Instance().Music(), nullptr);
  EXPECT_TRUE(Mixer(h).Plays().empty());
}
