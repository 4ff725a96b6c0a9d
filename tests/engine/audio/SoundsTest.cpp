/*
 * Follows a sound from its JSON recipe to a clip: Assets reads the file, synth parses and renders
 * it, and Sounds hands out the result by name. Parse errors collect in a LoadContext as the file
 * name, a colon and the path of the field, and the tests match on that prefix. The fixture swaps
 * the asset root for a temporary folder; root and loaded sounds are shared by the process, so both
 * are reset around each test. The last test checks that a device without real output still moves
 * playback on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/ReadValue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Every recipe we ship renders to the length it promises, inside [-1, 1], with no
// offset and something to hear. Music must be an exact number of bars so it loops.
TEST(Sounds, ShippedRecipesRenderCleanly) {
  auto names = Sounds::Names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    LoadContext ctx("sounds/" + name + ".json");
    auto j = Assets::ReadJson("sounds/" + name + ".json", &ctx);
    ASSERT_TRUE(j);
    // Parsed here as well as inside Sounds, because the length checks need the recipe and Get
    // returns only the clip.
    auto recipe = synth::Parse(*j, ctx);
    ASSERT_TRUE(recipe) << (ctx.errors().empty() ? "" : ctx.errors().front());
    const AudioClip* clip = Sounds::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), synth::ExpectedFrames(*recipe));
    if (recipe->kind == synth::Recipe::Kind::Music && recipe->loop) {
      // Four beats to the bar, 60 / tempo seconds to the beat: 8 bars at tempo 120 last 16 s,
      // which is 705600 frames. Rounding covers tempos that don't divide evenly.
      EXPECT_EQ(clip->frames(), std::llround(recipe->bars * 4 * 60.0 / recipe->tempo * AudioClip::kSampleRate));
    }
    // Gathered into one flag so a broken clip fails once and not for each sample. It is checked
    // apart from the peak, since NaN can slip through comparisons.
    bool finite = true;
    for (float s : clip->samples()) finite = finite && std::isfinite(s);
    EXPECT_TRUE(finite);
    EXPECT_LE(clip->Peak(), 1.0f);
    EXPECT_GT(clip->Peak(), 0.2f);
    EXPECT_LT(std::fabs(clip->Mean()), 0.01f);
  }
}

// The two renders differ in clip name and come one after the other, so any randomness in a recipe
// may depend on neither the name nor what was rendered before.
TEST(Sounds, ARecipeRendersAlwaysTheSame) {
  LoadContext ctx("sounds/hit.json");
  auto j = Assets::ReadJson("sounds/hit.json", &ctx);
  ASSERT_TRUE(j);
  auto recipe = synth::Parse(*j, ctx);
  ASSERT_TRUE(recipe);
  AudioClip a = synth::Render(*recipe, "a"), b = synth::Render(*recipe, "b");
  EXPECT_EQ(a.samples(), b.samples());
  EXPECT_EQ(Sounds::Get("hit"), Sounds::Get("hit"));  // synthesized once
}

// Each recipe has one fault, and the error must point to it. Besides values out of range, a
// misspelt key such as "gian" is an error and is not skipped, and a tempo of 0 is refused, as it
// would make the length of a beat infinite.
TEST(Sounds, BadFieldsNameTheFileAndField) {
  struct Case {
    const char* json;
    const char* pointer;
  };
  const Case cases[] = {
      {R"({"kind": "sfx", "layers": [{"wave": "sine", "freq": -5}]})", "/layers/0/freq"},
      {R"({"kind": "sfx", "layers": [{"wave": "sine", "gian": 1}]})", "/layers/0/gian"},
      {R"({"kind": "sfx", "layers": [{"wave": "sawtooth"}]})", "/layers/0/wave"},
      {R"({"kind": "sfx", "layers": [{"wave": "noise", "filter": {"type": "lowpass", "cutoff": "high"}}]})",
       "/layers/0/filter/cutoff"},
      {R"({"kind": "sfx", "layers": [{"wave": "sine", "envelope": {"sustain": 2}}]})", "/layers/0/envelope/sustain"},
      {R"({"kind": "sfx", "layers": []})", "/layers"},
      {R"({"kind": "noise"})", "/kind"},
      {R"({"kind": "music", "root": "H2", "drums": {"kick": "x..."}})", "/root"},
      {R"({"kind": "music", "scale": "lydian", "drums": {"kick": "x..."}})", "/scale"},
      {R"({"kind": "music", "parts": [{"pattern": "0 . two -"}]})", "/parts/0/pattern"},
      {R"({"kind": "music", "drums": {"kick": "x..o"}})", "/drums/kick"},
      {R"({"kind": "music", "tempo": 0, "drums": {"kick": "x..."}})", "/tempo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LoadContext ctx("sounds/broken.json");
    EXPECT_FALSE(synth::Parse(nlohmann::json::parse(c.json), ctx));
    ASSERT_FALSE(ctx.errors().empty());
    bool named = false;
    // A position of 0 means the message starts with this text. Any of the errors may match,
    // because one fault can lead to further messages.
    for (auto& e : ctx.errors()) named = named || e.find(std::string("sounds/broken.json: ") + c.pointer) == 0;
    EXPECT_TRUE(named) << ctx.errors().front();
  }
}

// A content folder of our own, so bad recipes can be shipped to the checker and to Get.
class SoundsContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Assets::root();
    // The process id keeps test runs at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("sidebrawl_sounds_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    // The stream is a temporary, so the file is closed and complete at the end of the statement.
    std::ofstream(dir / "sounds" / "good.json")
        << R"({"kind": "sfx", "layers": [{"wave": "sine", "freq": 440, "duration": 0.1}]})";
    // Valid JSON with a value the recipe parser rejects, whereas the next file breaks off in the
    // middle and fails before any field is looked at.
    std::ofstream(dir / "sounds" / "bad.json") << R"({"kind": "sfx", "layers": [{"wave": "sine", "duty": 3}]})";
    std::ofstream(dir / "sounds" / "cut.json") << R"({"kind": "sfx", "lay)";
    // Forgets sounds loaded from the shipped content, which could otherwise answer for names in
    // this folder.
    Sounds::Clear();
    Assets::SetRoot(dir);
  }
  void TearDown() override {
    // Drops what was loaded from the temporary folder, and the failures remembered for it, before
    // the old root comes back.
    Sounds::Clear();
    Assets::SetRoot(saved);
    fs::remove_all(dir);
  }
  fs::path saved, dir;
};

TEST_F(SoundsContentTest, CheckerReportsEveryBadRecipe) {
  auto errors = Assets::ValidateAll();
  bool bad = false, cut = false;
  for (auto& e : errors) {
    bad = bad || e.find("sounds/bad.json: /layers/0/duty") == 0;
    // Text that doesn't parse has no field to point to, so only the file name is expected.
    cut = cut || e.find("sounds/cut.json") == 0;
    EXPECT_EQ(e.find("sounds/good.json"), std::string::npos) << e;
  }
  EXPECT_TRUE(bad);
  EXPECT_TRUE(cut);
}

// A failed name is remembered like a loaded one. The first Get writes to the log; the second
// returns null again and leaves the log's length as it was. One bad sound must not stop "good"
// from loading.
TEST_F(SoundsContentTest, UnknownOrBadSoundsAreSilentAndLoggedOnce) {
  LogCapture log;
  for (const char* name : {"missing", "bad", "cut"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Sounds::Get(name), nullptr);
    size_t before = log.Text().size();
    EXPECT_EQ(Sounds::Get(name), nullptr);
    EXPECT_EQ(log.Text().size(), before);  // the second ask says nothing
  }
  EXPECT_TRUE(log.Contains("\"missing\""));
  EXPECT_TRUE(log.Contains("sounds/bad.json"));
  ASSERT_NE(Sounds::Get("good"), nullptr);
  EXPECT_NEAR(Sounds::Get("good")->length(), 0.1f, 1e-4f);
}

TEST_F(SoundsContentTest, ClipFieldsAreAuthoredBySoundName) {
  const AudioClip* clip = nullptr;
  LoadContext ok("templates/door.json");
  ReadValue(nlohmann::json("good"), clip, ok);
  EXPECT_TRUE(ok.ok());
  // The same pointer, so the field shares the clip that Sounds holds.
  EXPECT_EQ(clip, Sounds::Get("good"));

  LoadContext bad("templates/door.json");
  // Adds "clip" to the path that errors report. It has to stay alive across ReadValue, or the
  // message would lack the field.
  auto scope = bad.Push("clip");
  ReadValue(nlohmann::json("nope"), clip, bad);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.errors().front().find("templates/door.json: /clip"), 0u);
}

TEST(AudioDevice, NullBackendAdvancesPlaybackWithTheFrameClock) {
  ASSERT_EQ(AudioDevice::Start(true), AudioDevice::Backend::Null);
  AudioMixer& mixer = AudioMixer::Main();
  // The main mixer is shared and may have rendered before, so only the difference is compared.
  const int64_t before = mixer.renderedFrames();
  std::vector<float> samples(AudioClip::kSampleRate / 10, 0.5f);  // 0.1 s
  AudioClip clip("tone", 1, std::move(samples));
  VoiceId v = mixer.Play({.clip = &clip, .group = AudioMixer::kSFX});
  // Each pump is 44100 / 60 = 735 frames. Three make 2205, half of the 4410-frame clip; seven make
  // 5145, which is past its end.
  for (int i = 0; i < 3; ++i) AudioDevice::Pump(1.0f / 60.0f);
  EXPECT_TRUE(mixer.IsPlaying(v));  // 0.05 s in
  for (int i = 0; i < 4; ++i) AudioDevice::Pump(1.0f / 60.0f);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.renderedFrames() - before, 5145);  // 7 frames of 1/60 s at 44.1 kHz
  AudioDevice::Stop();
  EXPECT_EQ(AudioDevice::backend(), AudioDevice::Backend::None);
}

}  // namespace
}  // namespace engine
