#include <vector>

#include "FighterFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/character/AnimationAudio.h"
#include "game/character/Character_Audio.h"

namespace game::testing {
namespace {

// Clips told apart by their length: clip i lasts (i + 1) x 1000 sample frames.
class AnimationAudioTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    for (int i = 0; i < 3; ++i)
      comboClips.push_back(std::make_unique<engine::AudioClip>("combo" + std::to_string(i), 1,
                                                               std::vector<float>(1000 * (i + 1), 0.1f)));
    AddGround({0, -0.5f}, {20, 1});
    f = AddFighter({0, 0}, {.withAnimation = true, .controller = BridgeController()});
    engine::GameObject& child = f.anim->gameObject();
    auto* source = child.AddComponent<engine::AudioSource>();
    source->SetMixer(&mixer);
    audio = child.AddComponent<Character_Audio>();
    audio->data.push_back({"Combo", {comboClips[0].get(), comboClips[1].get(), comboClips[2].get()}});
    sfx = child.AddComponent<AnimationAudio>();
  }
  // Sample frames until the mixer falls silent.
  int FramesUntilSilent() {
    std::vector<float> out(2 * 100);
    int frames = 0;
    while (mixer.activeVoices() > 0 && frames < 100000) {
      mixer.Render(out.data(), 100);
      frames += 100;
    }
    return frames;
  }

  engine::AudioMixer mixer;
  std::vector<std::unique_ptr<engine::AudioClip>> comboClips;
  Fighter f;
  Character_Audio* audio = nullptr;
  AnimationAudio* sfx = nullptr;
};

TEST_F(AnimationAudioTest, EachComboStepPlaysItsOwnClip) {
  for (int step = 0; step < 3; ++step) {
    f.stats->atkCounter = step;
    sfx->PlaySFX("Combo");
    EXPECT_EQ(FramesUntilSilent(), 1000 * (step + 1)) << "step " << step;
  }
}

TEST_F(AnimationAudioTest, MissingGroupsAndClipsPlayNothing) {
  sfx->PlaySFX("Laugh");
  audio->Play("Combo", 7);
  audio->PlayRandomClip("Walk");
  EXPECT_EQ(mixer.activeVoices(), 0);
  audio->Play("Combo");
  EXPECT_EQ(FramesUntilSilent(), 1000) << "a plain play is the group's first clip";
}

TEST_F(AnimationAudioTest, ASoundPlayedOnItsOwnOutlivesTheFighter) {
  const size_t before = scene->rootObjects().size();
  audio->PlayInstantiate("Combo");
  ASSERT_EQ(scene->rootObjects().size(), before + 1);
  EXPECT_EQ(mixer.activeVoices(), 1) << "routed to the fighter's own mixer and group";
  scene->Destroy(f.go);
  scene->StepFrames(1);
  EXPECT_EQ(mixer.activeVoices(), 1);
  scene->StepSeconds(3.1f);
  EXPECT_EQ(scene->rootObjects().size(), before - 1) << "the holder is gone after 3 s";
}

}  // namespace
}  // namespace game::testing
