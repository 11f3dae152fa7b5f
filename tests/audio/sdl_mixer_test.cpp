// The SDL mixer against SDL's "disk" driver, which writes the mixed output to a file: what the
// game would send to the speakers, readable without a sound card.
#include "platform/audio/sdl_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/audio/synth.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "support/temp_dir.h"

namespace {

using engine::AudioClip;
using engine::AudioClips;
using engine::CreateSdlMixer;
using engine::MixerOpenResult;
using engine::SdlMixerOptions;
using engine::VoiceId;

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;  // 16-bit stereo

class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(TIDECATCH_SOURCE_DIR "/content");
    output_ = dir_ / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }
  void TearDown() override {
    mixer_.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    AudioClips::ClearCache();
    engine::Log::SetConsoleEnabled(true);
  }

  engine::IAudioMixer& Open(SdlMixerOptions options = {}) {
    MixerOpenResult opened = CreateSdlMixer(options);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.driver, "disk");
    if (!opened.mixer) throw std::runtime_error("no mixer: " + opened.error);
    mixer_ = std::move(opened.mixer);
    return *mixer_;
  }

  std::shared_ptr<AudioClip> Paopao() {
    auto clip = AudioClips::Load("Sound/paopao");
    if (!clip) throw std::runtime_error("Sound/paopao did not load");
    return clip;
  }

  // Frames the device has written so far (to within the file's write buffer).
  long Rendered() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(output_, ec);
    return ec ? 0 : static_cast<long>(size / kFrameBytes);
  }

  // Waits until the device has mixed this much more sound; the disk driver runs near real time.
  void WaitForAudio(double seconds) {
    long target = Rendered() + static_cast<long>(seconds * kRate);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Rendered() < target) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the disk driver stopped writing";
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Closes the device, which flushes the file, and returns the left channel.
  std::vector<int16_t> Finish() {
    mixer_.reset();
    std::string bytes = ReadFile(output_);
    std::vector<int16_t> left(bytes.size() / kFrameBytes);
    for (size_t i = 0; i < left.size(); ++i)
      std::memcpy(&left[i], bytes.data() + i * kFrameBytes, sizeof(int16_t));
    return left;
  }

  TempDir dir_;
  std::string output_;
  std::unique_ptr<engine::IAudioMixer> mixer_;
};

int Peak(const std::vector<int16_t>& s, long from, long to) {
  int peak = 0;
  for (long i = std::max(0L, from); i < std::min<long>(to, static_cast<long>(s.size())); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(s[static_cast<size_t>(i)])));
  return peak;
}

long FirstLoud(const std::vector<int16_t>& s, int threshold = 1000) {
  for (size_t i = 0; i < s.size(); ++i)
    if (std::abs(static_cast<int>(s[i])) > threshold) return static_cast<long>(i);
  return -1;
}

long Seconds(double s) {
  return static_cast<long>(s * kRate);
}

// The loudest sample of the clip's own 16-bit mono data.
int ClipPeak(const AudioClip& clip) {
  int peak = 0;
  for (size_t i = 44; i + 1 < clip.wav.size(); i += 2) {
    int16_t v;
    std::memcpy(&v, &clip.wav[i], 2);
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  return peak;
}

TEST_F(SdlMixerTest, OneShotReachesTheOutputAtItsVolumeAndEnds) {
  struct Case {
    float volume;
    double expectedShare;  // of the clip's own peak
  };
  for (Case c : {Case{1.0f, 1.0}, Case{0.5f, 0.5}, Case{0.0f, 0.0}, Case{3.0f, 1.0}}) {
    SCOPED_TRACE("volume " + std::to_string(c.volume));
    std::filesystem::remove(output_);
    auto clip = Paopao();
    ASSERT_GT(clip->length, 0.1f);
    engine::IAudioMixer& mixer = Open();
    WaitForAudio(0.03);
    EXPECT_NE(mixer.Play(*clip, c.volume, false), 0);
    WaitForAudio(clip->length + 0.15);
    std::vector<int16_t> out = Finish();
    ASSERT_GT(out.size(), static_cast<size_t>(Seconds(clip->length)));

    int expected = static_cast<int>(ClipPeak(*clip) * c.expectedShare);
    if (expected == 0) {
      EXPECT_EQ(Peak(out, 0, static_cast<long>(out.size())), 0);
      continue;
    }
    EXPECT_NEAR(Peak(out, 0, static_cast<long>(out.size())), expected, expected * 0.05 + 300);
    long start = FirstLoud(out);
    ASSERT_GE(start, 0);
    // A one-shot does not come round again.
    EXPECT_EQ(Peak(out, start + Seconds(clip->length + 0.01), static_cast<long>(out.size())), 0);
  }
}

TEST_F(SdlMixerTest, LoopingVoiceOutlastsItsClipUntilStopped) {
  auto clip = Paopao();
  engine::IAudioMixer& mixer = Open();
  VoiceId voice = mixer.Play(*clip, 1.0f, true);
  ASSERT_NE(voice, 0);
  WaitForAudio(clip->length * 2 + 0.05);
  mixer.Stop(voice);
  long stoppedAt = Rendered();
  WaitForAudio(0.2);
  std::vector<int16_t> out = Finish();

  long start = FirstLoud(out);
  ASSERT_GE(start, 0);
  long second = start + Seconds(clip->length);
  EXPECT_GT(Peak(out, second, second + Seconds(0.05)), 10000) << "the loop did not come round";
  // Allow the device buffer and the file's write buffer to drain after the stop.
  EXPECT_EQ(Peak(out, stoppedAt + Seconds(0.1), static_cast<long>(out.size())), 0);
}

TEST_F(SdlMixerTest, VolumeChangeFollowsALiveVoice) {
  auto clip = Paopao();
  engine::IAudioMixer& mixer = Open();
  VoiceId voice = mixer.Play(*clip, 1.0f, true);
  WaitForAudio(0.1);
  mixer.SetVolume(voice, 0.0f);
  long mutedAt = Rendered();
  WaitForAudio(0.2);
  std::vector<int16_t> out = Finish();
  EXPECT_GT(Peak(out, 0, mutedAt), 10000);
  EXPECT_EQ(Peak(out, mutedAt + Seconds(0.1), static_cast<long>(out.size())), 0);
}

TEST_F(SdlMixerTest, StaleVoiceIdLeavesTheChannelsNextVoiceAlone) {
  auto clip = Paopao();
  // One channel: the second voice must take the first one's channel.
  engine::IAudioMixer& mixer = Open({.channels = 1});
  VoiceId first = mixer.Play(*clip, 1.0f, false);
  ASSERT_NE(first, 0);
  WaitForAudio(clip->length + 0.1);
  VoiceId second = mixer.Play(*clip, 1.0f, true);
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(mixer.Play(*clip, 1.0f, false), 0) << "the only channel is busy";

  mixer.Stop(first);
  mixer.SetVolume(first, 0.0f);
  long staleAt = Rendered();
  WaitForAudio(clip->length + 0.1);
  std::vector<int16_t> out = Finish();
  EXPECT_GT(Peak(out, staleAt + Seconds(0.1), static_cast<long>(out.size())), 10000)
      << "the stale id silenced the new voice";
}

TEST_F(SdlMixerTest, PauseHoldsEveryVoiceIncludingOnesStartedWhilePaused) {
  auto clip = Paopao();
  engine::IAudioMixer& mixer = Open();
  mixer.SetPaused(true);
  ASSERT_NE(mixer.Play(*clip, 1.0f, true), 0);
  WaitForAudio(0.15);
  long resumedAt = Rendered();
  mixer.SetPaused(false);
  WaitForAudio(0.15);
  std::vector<int16_t> out = Finish();
  EXPECT_EQ(Peak(out, 0, resumedAt), 0);
  EXPECT_GT(Peak(out, resumedAt, static_cast<long>(out.size())), 10000);
}

TEST_F(SdlMixerTest, UnplayableClipIsRefusedWithOneLogLine) {
  engine::IAudioMixer& mixer = Open();
  AudioClip broken;
  broken.name = "broken";
  broken.file = "Sound/broken.wav";
  broken.wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  AudioClip empty;
  empty.name = "empty";
  engine::LogCapture log;
  EXPECT_EQ(mixer.Play(broken, 1.0f, false), 0);
  EXPECT_EQ(mixer.Play(broken, 1.0f, true), 0);
  EXPECT_EQ(mixer.Play(empty, 1.0f, false), 0);
  EXPECT_EQ(log.Count("'broken' (Sound/broken.wav) is not a playable WAV"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'empty'"));
  // Ids that were never handed out, or refused, do nothing.
  for (VoiceId bogus : {0, -1, 12345, 1 << 30}) {
    mixer.SetVolume(bogus, 0.5f);
    mixer.Stop(bogus);
  }
}

TEST_F(SdlMixerTest, ClipsWithTheSameNameButOtherSoundsAreDecodedApart) {
  // A clip freed and a new one made in its place (same name even) must not replay the old one.
  engine::IAudioMixer& mixer = Open();
  auto make = [](double volume) {
    auto c = std::make_unique<AudioClip>();
    c->name = "tone";
    c->wav = engine::SynthesizeWav(R"({"length": 0.1, "volume": )" + std::to_string(volume) +
                                   R"(, "layers": [{"wave": "square", "from": 300}]})")
                 .wav;
    return c;
  };
  auto loud = make(1.0);
  ASSERT_NE(mixer.Play(*loud, 1.0f, false), 0);
  WaitForAudio(0.2);
  loud.reset();
  auto quiet = make(0.1);
  long quietAt = Rendered();
  ASSERT_NE(mixer.Play(*quiet, 1.0f, false), 0);
  WaitForAudio(0.2);
  std::vector<int16_t> out = Finish();
  EXPECT_GT(Peak(out, 0, quietAt), 25000);
  int quietPeak = Peak(out, quietAt, static_cast<long>(out.size()));
  EXPECT_GT(quietPeak, 1500);
  EXPECT_LT(quietPeak, 4500);
}

TEST_F(SdlMixerTest, OnlyOneMixerAtATimeAndOptionsAreChecked) {
  Open();
  engine::LogCapture log;
  MixerOpenResult second = CreateSdlMixer();
  EXPECT_EQ(second.mixer, nullptr);
  EXPECT_NE(second.error.find("already open"), std::string::npos);
  mixer_.reset();
  for (SdlMixerOptions bad : {SdlMixerOptions{.channels = 0}, SdlMixerOptions{.channels = 65},
                              SdlMixerOptions{.chunkSize = 0}}) {
    MixerOpenResult r = CreateSdlMixer(bad);
    EXPECT_EQ(r.mixer, nullptr);
    EXPECT_NE(r.error.find("bad mixer options"), std::string::npos) << r.error;
  }
  EXPECT_EQ(log.Count("bad mixer options"), 3);
  // Closing gave the device back: it opens again.
  Open();
}

TEST_F(SdlMixerTest, UnusableDriverFallsBackToDummyAndLeavesTheChoiceForNextTime) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::LogCapture log;
  MixerOpenResult opened = CreateSdlMixer();
  ASSERT_NE(opened.mixer, nullptr) << opened.error;
  EXPECT_EQ(opened.driver, "dummy");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "falling back to the silent dummy driver"));
  EXPECT_TRUE(log.Contains("Audio: driver 'dummy'"));
  // The dummy device still takes voices, so the game runs the same without a card.
  auto clip = Paopao();
  VoiceId voice = opened.mixer->Play(*clip, 1.0f, true);
  EXPECT_NE(voice, 0);
  opened.mixer->Stop(voice);
  opened.mixer.reset();

  // The fallback was for that start only: the environment's driver is used again.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  Open();
  EXPECT_TRUE(log.Contains("Audio: driver 'disk'"));
}

}  // namespace

namespace {

// The loudest moment of play: a catch that raises the grade (its pop and the fanfare), a tap and
// a purchase, all over the music. Each sound is loud enough to be heard, and together they stay
// under full scale, so the mixer never clips.
TEST_F(SdlMixerTest, TheLoudestMomentOfPlayStaysUnderFullScale) {
  const char* names[] = {"paopao", "GradeUp", "Tap", "EnterBox"};
  auto music = AudioClips::Load("Sound/Music");
  ASSERT_TRUE(music);
  EXPECT_GT(music->length, 60.0f);
  EXPECT_LT(music->length, 90.0f);
  engine::IAudioMixer& mixer = Open({});
  ASSERT_NE(mixer.Play(*music, 1.0f, true), 0);
  WaitForAudio(0.5);
  for (const char* n : names) {
    auto clip = AudioClips::Load(std::string("Sound/") + n);
    ASSERT_TRUE(clip) << n;
    EXPECT_GT(ClipPeak(*clip), 5000) << n << " is loud enough to hear";
    ASSERT_NE(mixer.Play(*clip, 1.0f, false), 0) << n;
  }
  long effectsAt = Rendered();
  WaitForAudio(1.6);
  std::vector<int16_t> out = Finish();
  EXPECT_GT(Peak(out, 0, effectsAt), 1500) << "the music plays under it all";
  int peak = Peak(out, 0, static_cast<long>(out.size()));
  EXPECT_GT(peak, 15000);
  EXPECT_LT(peak, 32000) << "the sounds together reach full scale: they clip";
}

}  // namespace
