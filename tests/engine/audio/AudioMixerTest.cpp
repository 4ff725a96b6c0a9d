#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A clip holding one value throughout, so the mix can be read off exactly.
AudioClip Constant(float value, float seconds, int channels = 1) {
  // The cast cuts to whole frames before the channel count is applied, so a stereo clip can't end
  // on half a frame.
  size_t n = static_cast<size_t>(seconds * AudioClip::kSampleRate) * channels;
  return AudioClip("constant", channels, std::vector<float>(n, value));
}

// Left sample of the last frame of a block of `seconds`.
float RenderLast(AudioMixer& mixer, float seconds) {
  // At 44.1 kHz, 0.02 s becomes 882 frames, or 1764 interleaved floats.
  int frames = static_cast<int>(seconds * AudioMixer::kSampleRate);
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  mixer.Render(out.data(), frames);
  // The block must cover at least one frame, since size() - 2 wraps round on an empty vector.
  return out[out.size() - 2];
}

TEST(AudioMixer, LevelsReadBackInDecibelsWithTheirGain) {
  struct Case {
    const char* parameter;
    float set, expectDb, expectGain;
  };
  const Case cases[] = {
      {"BGMVolume", 0.0f, 0.0f, 1.0f},          {"SFXVolume", -6.0206f, -6.0206f, 0.5f},
      {"BGMVolume", -25.0f, -25.0f, 0.05623f},  {"SFXVolume", -80.0f, -80.0f, 0.0f},
      {"BGMVolume", -200.0f, -80.0f, 0.0f},     {"MasterVolume", 40.0f, 20.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.set));
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat(c.parameter, c.set));
    // A value outside the level range, so a GetFloat that returns true without writing is caught.
    float db = 1234.0f;
    ASSERT_TRUE(mixer.GetFloat(c.parameter, db));
    EXPECT_NEAR(db, c.expectDb, 1e-3f);
    // Drops the six letters of "Volume" to get the group name: "BGMVolume" has nine characters, so
    // the first three remain.
    std::string group(c.parameter, std::string(c.parameter).size() - 6);
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup(group)), c.expectGain, 1e-4f);
  }
  AudioMixer mixer;
  float db = 7.0f;
  // Parameters answer to their full name only. "BGM" is a group and not a parameter, and a failed
  // read must leave the caller's value alone.
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("BGM", db));
  EXPECT_EQ(db, 7.0f);
}

// A voice is scaled by its group and then by the master: 0.2 + 0.1 = 0.3, and half of that is
// 0.15. The one-second clips outlast the four 0.02 s blocks, so a drop in level can only come from
// the volumes.
TEST(AudioMixer, VoicesFollowTheirGroupAndTheMaster) {
  AudioMixer mixer;
  AudioClip music = Constant(0.2f, 1.0f), effect = Constant(0.1f, 1.0f);
  mixer.Play({.clip = &music, .group = AudioMixer::kBGM, .loop = true});
  mixer.Play({.clip = &effect, .group = AudioMixer::kSFX});
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.3f, 1e-5f);

  mixer.SetFloat("BGMVolume", -80.0f);  // music silent, effects untouched
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.1f, 1e-5f);

  mixer.SetFloat("BGMVolume", 0.0f);
  mixer.SetFloat("MasterVolume", -6.0206f);  // halves both
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.15f, 1e-4f);

  mixer.SetFloat("MasterVolume", -80.0f);
  // Compared exactly, because -80 dB has to mean zero and not merely very quiet.
  EXPECT_EQ(RenderLast(mixer, 0.02f), 0.0f);
}

TEST(AudioMixer, LoudPilesAreLimitedNotClipped) {
  AudioMixer mixer;
  std::vector<AudioClip> loud;  // eight different sounds at once
  for (int i = 0; i < 8; ++i) loud.push_back(Constant(0.9f, 0.5f));
  for (auto& clip : loud) mixer.Play({.clip = &clip, .group = AudioMixer::kSFX});
  std::vector<float> out(2 * 4410);
  mixer.Render(out.data(), 4410);
  const float ceiling = AudioMixer::DbToGain(mixer.limiterCeilingDb());
  for (size_t i = 2 * AudioMixer::kLookaheadFrames; i < out.size(); ++i) {
    ASSERT_LE(std::fabs(out[i]), ceiling + 1e-6f);
    ASSERT_GT(out[i], 0.85f);  // held just under the ceiling, not ducked away
  }
  EXPECT_EQ(mixer.meters().clippedSamples, 0);
  EXPECT_LT(mixer.meters().maxReductionDb, -15.0f);  // 7.2 brought down to 0.89
}

// A lone spike in a quiet mix: the gain is already down when it arrives, and comes back.
TEST(AudioMixer, LimiterCatchesATransientAndLetsGoAfterIt) {
  AudioMixer mixer;
  AudioClip bed = Constant(0.2f, 1.0f);
  mixer.Play({.clip = &bed, .group = AudioMixer::kBGM, .loop = true});
  std::vector<float> out(2 * 4410);
  mixer.Render(out.data(), 4410);
  EXPECT_NEAR(out[out.size() - 2], 0.2f, 1e-5f);

  std::vector<float> spike(2000, 0.0f);
  spike[0] = 4.0f;  // one sample far over full scale
  AudioClip hit("spike", 1, std::move(spike));
  mixer.Play({.clip = &hit, .group = AudioMixer::kSFX});
  mixer.Render(out.data(), 4410);
  float loudest = 0.0f;
  for (float s : out) loudest = std::max(loudest, std::fabs(s));
  EXPECT_LE(loudest, AudioMixer::DbToGain(mixer.limiterCeilingDb()) + 1e-6f);
  EXPECT_GT(out[0], 0.19f);  // the gain only starts down as the spike enters the look-ahead
  EXPECT_EQ(mixer.meters().clippedSamples, 0);
  for (int i = 0; i < 5; ++i) mixer.Render(out.data(), 4410);
  EXPECT_NEAR(out[out.size() - 2], 0.2f, 0.005f);  // half a second later the gain is back

  // With the ceiling at full scale, what reaches it counts as clipped.
  AudioMixer open;
  open.SetLimiterCeilingDb(0.0f);
  for (int i = 0; i < 6; ++i) open.Play({.clip = &bed, .group = AudioMixer::kSFX, .loop = true});
  open.Render(out.data(), 4410);
  EXPECT_GT(open.meters().clippedSamples, 4000);
}

// One sound started by a crowd at once: each further copy is quieter, a fourth is left
// out, and once the first ones are under way the sound can start again at full level.
TEST(AudioMixer, ACrowdStartingOneSoundDoesNotPileUp) {
  AudioMixer mixer;
  AudioClip hit = Constant(0.3f, 0.5f);
  std::vector<VoiceId> copies;
  for (int i = 0; i < 5; ++i) copies.push_back(mixer.Play({.clip = &hit, .group = AudioMixer::kSFX}));
  EXPECT_TRUE(copies[2]);
  EXPECT_FALSE(copies[3]);
  EXPECT_FALSE(copies[4]);
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.3f * (1.0f + 1.0f / 2 + 1.0f / 3), 1e-4f);
  RenderLast(mixer, 0.05f);  // the first copies are under way: a new one is a new hit
  ASSERT_TRUE(mixer.Play({.clip = &hit, .group = AudioMixer::kSFX}));
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.3f * (2.0f + 1.0f / 2 + 1.0f / 3), 1e-4f);
}

TEST(AudioMixer, MonoVoicesArePlacedByEqualPowerPan) {
  struct Case {
    float pan, left, right;
  };
  const Case cases[] = {{0.0f, 0.5f, 0.5f}, {-1.0f, 0.7071f, 0.0f}, {1.0f, 0.0f, 0.7071f}, {0.5f, 0.2706f, 0.6533f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan);
    AudioMixer mixer;
    AudioClip clip = Constant(0.5f, 1.0f);
    mixer.Play({.clip = &clip, .group = AudioMixer::kSFX, .pan = c.pan});
    std::vector<float> out(2 * 882);
    mixer.Render(out.data(), 882);
    const float l = out[out.size() - 2], r = out[out.size() - 1];
    EXPECT_NEAR(l, c.left, 1e-3f);
    EXPECT_NEAR(r, c.right, 1e-3f);
    EXPECT_NEAR(l * l + r * r, 0.5f, 1e-3f);  // the same power wherever it stands
  }
  // A stereo clip keeps its own image at the centre.
  AudioMixer mixer;
  std::vector<float> lr(2 * 44100);
  for (size_t i = 0; i < lr.size(); i += 2) lr[i] = 0.4f, lr[i + 1] = 0.1f;
  AudioClip stereo("lr", 2, std::move(lr));
  mixer.Play({.clip = &stereo, .group = AudioMixer::kBGM});
  std::vector<float> out(2 * 882);
  mixer.Render(out.data(), 882);
  EXPECT_NEAR(out[out.size() - 2], 0.4f, 1e-5f);
  EXPECT_NEAR(out[out.size() - 1], 0.1f, 1e-5f);
}

TEST(AudioMixer, FullPoolTakesOverTheOldestEffectAndKeepsLoops) {
  AudioMixer mixer;
  AudioClip clip = Constant(0.01f, 1.0f);
  VoiceId loop = mixer.Play({.clip = &clip, .group = AudioMixer::kBGM, .loop = true});
  std::vector<AudioClip> effects;
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) effects.push_back(Constant(0.01f, 1.0f));
  std::vector<VoiceId> shots;
  for (auto& e : effects) shots.push_back(mixer.Play({.clip = &e, .group = AudioMixer::kSFX}));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(shots.front()));  // the oldest one-shot gave way
  EXPECT_TRUE(mixer.IsPlaying(shots.back()));
  EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
}

// A clip lasts its length divided by pitch: 0.1 s becomes 0.05 s at pitch 2 and 0.2 s at 0.5. Each
// case looks 0.01 s before and after that end.
TEST(AudioMixer, PitchChangesHowLongAClipLasts) {
  struct Case {
    float pitch, heardAfter, silentAfter;  // seconds of a 0.1 s clip
  };
  for (Case c : {Case{1.0f, 0.09f, 0.11f}, Case{2.0f, 0.04f, 0.06f}, Case{0.5f, 0.19f, 0.21f}}) {
    SCOPED_TRACE(c.pitch);
    AudioMixer mixer;
    AudioClip clip = Constant(0.5f, 0.1f);
    VoiceId v = mixer.Play({.clip = &clip, .group = AudioMixer::kSFX, .pitch = c.pitch});
    EXPECT_NEAR(RenderLast(mixer, c.heardAfter), 0.5f, 1e-5f);
    // Rendered only to move the clock on; together the two blocks add up to silentAfter.
    RenderLast(mixer, c.silentAfter - c.heardAfter);
    EXPECT_FALSE(mixer.IsPlaying(v));
  }
}

// A clip whose samples all differ, played at several rates, once and looping, in one
// block that runs past its end: every output frame is the voice read between its two
// neighbouring samples (the next after the last is silence, or the first when looping),
// a look-ahead later.
TEST(AudioMixer, ResampledVoicesReadBetweenTheirSamples) {
  struct Case {
    int channels;
    float pitch;
    bool loop;
  };
  const Case cases[] = {{1, 1.0f, false}, {1, 1.5f, false}, {1, 0.73f, true}, {2, 1.0f, true}, {2, 1.37f, false},
                        {2, 0.5f, false}};
  constexpr int kClipFrames = 900, kBlock = 2400, kDelay = AudioMixer::kLookaheadFrames;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.pitch << (c.loop ? " looping" : ""));
    std::vector<float> samples(static_cast<size_t>(kClipFrames) * c.channels);
    for (int k = 0; k < kClipFrames; ++k)
      for (int ch = 0; ch < c.channels; ++ch) samples[k * c.channels + ch] = (ch ? -1.0f : 1.0f) * (k * 3e-4f - 0.1f);
    AudioClip clip("ramp", c.channels, samples);
    AudioMixer mixer;
    mixer.Play({.clip = &clip, .group = AudioMixer::kSFX, .pitch = c.pitch, .loop = c.loop});
    std::vector<float> out(2 * kBlock);
    mixer.Render(out.data(), kBlock);
    auto at = [&](int64_t k, int ch) {
      if (k >= kClipFrames) {
        if (!c.loop) return 0.0f;
        k %= kClipFrames;
      }
      return samples[k * c.channels + std::min(ch, c.channels - 1)];
    };
    for (int i = 0; i + kDelay < kBlock; ++i) {
      double pos = static_cast<double>(i) * c.pitch;
      if (!c.loop && pos >= kClipFrames) break;
      if (c.loop) pos = std::fmod(pos, static_cast<double>(kClipFrames));
      const int64_t k = static_cast<int64_t>(pos);
      const float frac = static_cast<float>(pos - static_cast<double>(k));
      for (int ch = 0; ch < 2; ++ch) {
        const float expected = at(k, ch) + (at(k + 1, ch) - at(k, ch)) * frac;
        ASSERT_NEAR(out[(i + kDelay) * 2 + ch], expected, 2e-5f) << "frame " << i << " channel " << ch;
      }
    }
  }
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time is shared by the whole process, so a scale left by another test would carry over.
    Time::Reset();
    source = scene.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->SetMixer(&mixer);
  }
  // Declared before the scene so that it is destroyed after it; the source in the scene holds a
  // pointer to this mixer until it goes.
  AudioMixer mixer;
  Scene scene{"Audio"};
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotMixesOverALoopAndEnds) {
  AudioClip music = Constant(0.25f, 0.1f), hit = Constant(0.25f, 0.05f);
  source->clip = &music;
  source->loop = true;
  source->Play();
  // The shot gets a voice of its own beside the loop and is scaled by the second argument: 0.25 *
  // 0.8 = 0.2.
  source->PlayOneShot(&hit, 0.8f);
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.25f + 0.2f, 1e-5f);
  EXPECT_EQ(mixer.activeVoices(), 2);

  EXPECT_NEAR(RenderLast(mixer, 0.2f), 0.25f, 1e-5f);  // past both ends: the loop wrapped, the shot is gone
  EXPECT_EQ(mixer.activeVoices(), 1);
  EXPECT_TRUE(source->isPlaying());

  source->PlayOneShot(nullptr);  // nothing, no crash
  EXPECT_EQ(mixer.activeVoices(), 1);
}

TEST_F(AudioSourceTest, VolumeChangesReachWhatIsPlaying) {
  AudioClip music = Constant(0.5f, 1.0f);
  source->clip = &music;
  source->loop = true;
  source->Play();
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.5f, 1e-5f);
  source->volume = 0.2f;  // the end-of-stage dip
  // Lets the source hand the changed field on to the voice that is already playing: 0.5 * 0.2 =
  // 0.1.
  scene.StepFrames(1);
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, PanFollowsToWhatIsPlaying) {
  AudioClip clip = Constant(0.5f, 1.0f);
  source->clip = &clip;
  source->loop = true;
  source->Play();
  std::vector<float> out(2 * 882);
  mixer.Render(out.data(), 882);
  EXPECT_NEAR(out[out.size() - 2], out[out.size() - 1], 1e-6f);
  source->panStereo = -0.6f;  // the speaker walked to the left of the screen
  scene.StepFrames(1);
  mixer.Render(out.data(), 882);
  EXPECT_GT(out[out.size() - 2], out[out.size() - 1] * 2.0f);
  source->PlayOneShot(&clip);  // a one-shot starts where the source stands
  mixer.Render(out.data(), 882);
  EXPECT_GT(out[out.size() - 2], out[out.size() - 1] * 2.0f);
}

TEST_F(AudioSourceTest, RoutesToItsGroup) {
  AudioClip clip = Constant(0.5f, 1.0f);
  source->clip = &clip;
  source->outputAudioMixerGroup = "BGM";
  mixer.SetFloat("BGMVolume", -80.0f);
  source->Play();
  EXPECT_EQ(RenderLast(mixer, 0.02f), 0.0f);
  // The new group counts from the next Play. Only BGM is muted, so hearing 0.5 shows the voice
  // moved; one still routed to BGM would give 0.
  source->outputAudioMixerGroup = "SFX";
  source->Play();
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.5f, 1e-5f);
}

TEST_F(AudioSourceTest, StopDisableAndDestroySilenceEverything) {
  AudioClip clip = Constant(0.5f, 1.0f);
  source->clip = &clip;
  // Destroying comes last because the source is gone afterwards and can't be used for another
  // round.
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    source->Play();
    source->PlayOneShot(&clip);
    // Gets both voices under way, so there is a level to fade from.
    RenderLast(mixer, 0.01f);
    ASSERT_EQ(mixer.activeVoices(), 2);
    if (how == 0) source->Stop();
    if (how == 1) source->SetEnabled(false);
    if (how == 2) {
      Component::Destroy(&source->gameObject());
      scene.StepFrames(1);
    }
    // The voices stop counting at once, before the block that holds their fade is rendered.
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_LT(std::fabs(RenderLast(mixer, 0.02f)), 1e-6f);  // faded out, not cut mid-block
    if (how == 1) source->SetEnabled(true);
  }
}

TEST_F(AudioSourceTest, PlayDelayedWaitsOnTheAudioClock) {
  AudioClip clip = Constant(0.5f, 1.0f);
  source->clip = &clip;
  // The delay is counted in rendered audio, so a time scale of 0 must not stretch it. Start falls
  // at 0.1 s: 0.09 s is still silent, and 0.11 s is 0.01 s into the clip.
  Time::SetTimeScale(0.0f);  // a paused game does not hold the music back
  source->PlayDelayed(0.1f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(RenderLast(mixer, 0.09f), 0.0f);
  EXPECT_NEAR(RenderLast(mixer, 0.02f), 0.5f, 1e-5f);
  EXPECT_NEAR(source->time(), 0.01f, 1e-3f);

  source->PlayDelayed(0.1f);  // stopped while still waiting: never heard
  source->Stop();
  // The block ends 0.1 s after the delayed start, so a start that was not cancelled would show up
  // as 0.5.
  EXPECT_EQ(RenderLast(mixer, 0.2f), 0.0f);
  EXPECT_EQ(mixer.activeVoices(), 0);
  Time::Reset();
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
  // Static, so the clip outlives the test body; the source is still playing when the fixture is
  // torn down.
  static AudioClip clip = Constant(0.5f, 1.0f);
  // A dormant object lets the fields be set after AddComponent and before the component wakes.
  // FinishBuilding then enables it, and that is when playOnAwake is acted on.
  GameObject* go = scene.CreateDormant("Door");
  auto* s = go->AddComponent<AudioSource>();
  s->SetMixer(&mixer);
  s->clip = &clip;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  scene.FinishBuilding(go);
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace engine
