// The fighter's sound groups: the bridge's per-step clip choice, missing groups, sounds
// that outlive their fighter; then the shipped fighters' own clips and groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/character/AnimationAudio.h"
#include "game/character/Character_Audio.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

// The shipped lead with its clip sounds on a mixer of the test's own, and its "Combo"
// group swapped for clips told apart by their length: clip i lasts (i + 1) x 1000 frames.
class AnimationAudioTest : public ::testing::Test {
 protected:
  // The test mixer is attached before anything plays, so its voices come only from this fighter's
  // sounds.
  void SetUp() override {
    for (int i = 0; i < 3; ++i)
      comboClips.push_back(std::make_unique<engine::AudioClip>("combo" + std::to_string(i), 1,
                                                               std::vector<float>(1000 * (i + 1), 0.1f)));
    arena.Floor(-10, 10);
    f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true});
    ASSERT_TRUE(f.animAudio);
    engine::GameObject& child = f.anim->gameObject();
    child.GetComponent<engine::AudioSource>()->SetMixer(&mixer);
    audio = f.animAudio;
    // Replaces the whole list, not just one group, so any name other than "Combo" is now a missing
    // group.
    audio->data = {{"Combo", {comboClips[0].get(), comboClips[1].get(), comboClips[2].get()}}};
    sfx = child.GetComponent<AnimationAudio>();
  }
  // Sample frames until the mixer falls silent.
  int FramesUntilSilent() {
    // Room for 100 frames of two channels. Counting in blocks of 100 is still exact, because the
    // clip lengths are multiples of 1000, and the cap of 100000 frames ends the loop if a voice
    // never stops.
    std::vector<float> out(2 * 100);
    int frames = 0;
    while (mixer.activeVoices() > 0 && frames < 100000) {
      mixer.Render(out.data(), 100);
      frames += 100;
    }
    return frames;
  }

  // The mixer and clips are declared before the arena because members are destroyed in reverse
  // order. The arena's audio components hold raw pointers to them and so must go first.
  engine::AudioMixer mixer;
  std::vector<std::unique_ptr<engine::AudioClip>> comboClips;
  kit::Arena arena;
  kit::Fighter f;
  Character_Audio* audio = nullptr;
  AnimationAudio* sfx = nullptr;
};

TEST_F(AnimationAudioTest, EachComboStepPlaysItsOwnClip) {
  for (int step = 0; step < 3; ++step) {
    // PlaySFX takes only the group name; the step comes from atkCounter. Step 1, for example, must
    // last 2000 frames. Rendering to silence each time keeps one step's clip out of the next
    // count.
    f.stats->atkCounter = step;
    sfx->PlaySFX("Combo");
    EXPECT_EQ(FramesUntilSilent(), 1000 * (step + 1)) << "step " << step;
  }
}

TEST_F(AnimationAudioTest, MissingGroupsAndClipsPlayNothing) {
  sfx->PlaySFX("Laugh");
  // The group exists but has only three clips, so index 7 must be turned away rather than read
  // past the end.
  audio->Play("Combo", 7);
  audio->PlayRandomClip("Walk");
  EXPECT_EQ(mixer.activeVoices(), 0);
  audio->Play("Combo");
  EXPECT_EQ(FramesUntilSilent(), 1000) << "a plain play is the group's first clip";
}

TEST_F(AnimationAudioTest, ASoundPlayedOnItsOwnOutlivesTheFighter) {
  engine::Scene& scene = arena.scene();
  // The count includes the fighter. Playing adds a holder object, giving before + 1; losing the
  // fighter and later the holder leaves before - 1.
  const size_t before = scene.rootObjects().size();
  audio->PlayInstantiate("Combo");
  ASSERT_EQ(scene.rootObjects().size(), before + 1);
  EXPECT_EQ(mixer.activeVoices(), 1) << "routed to the fighter's own mixer and group";
  scene.Destroy(f.go);
  arena.Frames(1);
  // Nothing renders this mixer during the test, so the voice cannot run out by itself; it would
  // vanish only if destroying the fighter stopped it.
  EXPECT_EQ(mixer.activeVoices(), 1);
  arena.Step(3.1f);
  EXPECT_EQ(scene.rootObjects().size(), before - 1) << "the holder is gone after 3 s";
}

// The same sounds through the shipped fighters' own clips and groups.

std::vector<int> IndicesIn(const AudioData* group, const std::vector<const engine::AudioClip*>& played) {
  // Keeps the order of playing and drops clips that are not in the group, such as other sounds
  // made during a fight. A null group gives an empty list, and a clip found in two slots adds both
  // indices.
  std::vector<int> out;
  for (const engine::AudioClip* c : played)
    for (size_t i = 0; group && i < group->clip.size(); ++i)
      if (group->clip[i] == c) out.push_back(static_cast<int>(i));
  return out;
}

TEST(ShippedSoundsTest, TheCombosThreeStepsPlayTheirThreeSoundsInOrder) {
  for (const char* path : {kit::kDarerodIro, kit::kReravarPrime, kit::kGrunt}) {
    SCOPED_TRACE(path);
    kit::Arena arena;
    arena.Floor(-20, 20);
    kit::Fighter f = arena.Spawn(path, 0.0f, {.player = true});
    kit::Fighter foe = arena.Spawn(kit::kDummy, 1.2f, {.facing = -1.0f});
    ASSERT_TRUE(f.animAudio);
    arena.Step(0.3f);
    const AudioData* combo = f.animAudio->FindGroup("Combo");
    ASSERT_TRUE(combo && combo->clip.size() == 3);
    // With a clip used twice, IndicesIn would report two indices for one sound and the order check
    // below would mean nothing.
    ASSERT_NE(combo->clip[0], combo->clip[1]) << "three steps, three sounds";
    std::vector<const engine::AudioClip*> played;
    f.animAudio->OnPlay.Connect([&](const engine::AudioClip* c) { played.push_back(c); }).Release();
    int hits = 0;
    foe.unit->OnTakeHit.Connect([&](const Hit*, engine::GameObject*) { ++hits; }).Release();
    for (int i = 0; i < 120 && hits < 3; ++i) {
      // The next attack is queued only once the last has been taken, as a player tapping the
      // button would do. The loop stops at the third hit, before a new combo can add sounds, and
      // gives up after 120 frames.
      if (f.hub->actionQueue.empty()) f.hub->actionQueue = CharacterMainController::kNormalAttack;
      arena.Frames(1);
    }
    ASSERT_EQ(hits, 3) << "the whole combo landed";
    EXPECT_EQ(IndicesIn(combo, played), (std::vector<int>{0, 1, 2}));
  }
}

// A boss always plays the first death clip; everyone else draws from the whole group.
TEST(ShippedSoundsTest, DeathsAreHeard) {
  for (const char* path : {kit::kDarerodIro, kit::kGrunt, kit::kBrawler, kit::kDummy, kit::kSpirit}) {
    SCOPED_TRACE(path);
    kit::Arena arena;
    arena.Floor(-20, 20);
    kit::Fighter f = arena.Spawn(path, 0.0f, {.player = std::string(path) == kit::kDarerodIro});
    arena.Frames(2);
    const AudioData* die = f.audio ? f.audio->FindGroup("Die") : nullptr;
    ASSERT_TRUE(die);
    ASSERT_EQ(die->clip.size(), 3u) << "boss, often and seldom";
    for (const engine::AudioClip* c : die->clip) EXPECT_NE(c, nullptr);
    std::vector<const engine::AudioClip*> played;
    f.audio->OnPlay.Connect([&](const engine::AudioClip* c) { played.push_back(c); }).Release();
    f.unit->Die({0.0f, 5.0f});
    const std::vector<int> got = IndicesIn(die, played);
    ASSERT_EQ(got.size(), 1u);
    // Other types may draw any of the three clips, so for them only the number of sounds, exactly
    // one, can be checked.
    if (f.unit->type == UnitType::bos) EXPECT_EQ(got[0], 0);
  }
}

}  // namespace
}  // namespace game
