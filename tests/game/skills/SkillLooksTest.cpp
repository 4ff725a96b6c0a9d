// The two leads as shipped: their templates on a stepped floor, their skills fired
// through their own clips, and the effects and spirits those clips switch on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterSkill.h"
#include "game/props/EffectPooler.h"
#include "game/skills/ReravarPrimeAllySpiritAddOn.h"
#include "game/skills/Skill_DarerodIro.h"
#include "game/skills/Skill_ReravarPrime.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

// Loads complete fighter templates and checks that their skills, once started, switch the right
// state and effects on and off again. Each test adds a lead through AddLead, invokes one of the
// events on its CharacterSkill and steps the scene so that the animation clip can act on the skill
// component. It then compares that component's flags and timers with what Shown reports for the
// effect objects. The floor and the effect pooler come from SetUp and live in the same scene as
// the lead.
class SkillLooksTest : public ::testing::Test {
 protected:
  // The clock and physics settings are static and outlast a scene, so they are set again before
  // anything is built.
  void SetUp() override {
    engine::Time::Reset();
    engine::Physics::LoadSettings();
    scene = std::make_unique<engine::Scene>("SkillLooks");
    engine::GameObject* ground = scene->CreateDormant("Ground");
    ground->transform().SetPosition({0, -0.5f});
    ground->SetLayer(engine::Layers::NameToLayer("Ground"));
    // A height of 1 centred on y -0.5 puts the surface at 0, the height at which AddLead places
    // the fighter.
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({80, 1});
    scene->FinishBuilding(ground);
    pooler = engine::Instantiate(engine::Assets::LoadTemplate("templates/fx/EffectPooler.json"), *scene);
  }
  // The scene's objects go with it, so pooler and any lead pointer are unusable from here on.
  void TearDown() override { scene.reset(); }

  // The lead on the player's side, so a summon that kept the spirits' own authored
  // side (enemy) would show.
  engine::GameObject* AddLead(const char* path) {
    engine::GameObject* g = engine::Instantiate(engine::Assets::LoadTemplate(path), *scene, engine::Vec2{0, 0});
    // ASSERT macros only work in functions returning void, so a failure is recorded here and null
    // returned; callers assert on the result before using it.
    EXPECT_NE(g, nullptr) << path;
    if (!g) return nullptr;
    g->SetLayer(engine::Layers::NameToLayer("Player"));
    g->GetComponent<UnitBase>()->unitFaction = Faction::player;
    scene->StepFrames(2);
    return g;
  }

  // Asks about the whole parent chain, so an active effect under an inactive parent counts as
  // hidden. Null counts as hidden too, which is why tests assert that an effect exists before
  // expecting it not to show.
  static bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }

  std::unique_ptr<engine::Scene> scene;
  engine::GameObject* pooler = nullptr;
};

TEST_F(SkillLooksTest, ReravarPrimeUltimateSummonsTwoGhostAlliesThatWitherAway) {
  engine::GameObject* lead = AddLead("templates/fighters/ReravarPrime.json");
  ASSERT_NE(lead, nullptr);
  auto* skill = lead->GetComponentInChildren<Skill_ReravarPrime>();
  ASSERT_NE(skill, nullptr);
  ASSERT_EQ(skill->spawnPoint.size(), 2u);
  lead->GetComponent<CharacterSkill>()->OnSkillUltimate.Invoke();
  // The summon comes from the clip and not from the event itself, so the clip needs time to play
  // before the list is read.
  scene->StepSeconds(2.5f);

  // Fatal on a wrong size, because the loop below indexes both entries.
  ASSERT_EQ(skill->spawnedReravars.size(), 2u) << "the ultimate's clip never summoned";
  float xs[2] = {};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* spirit = skill->spawnedReravars[i].Get();
    ASSERT_NE(spirit, nullptr);
    EXPECT_EQ(spirit->name(), "ReravarSpirit");
    auto* unit = spirit->GetComponent<UnitBase>();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isAlive);
    EXPECT_EQ(unit->unitFaction, Faction::player);
    EXPECT_EQ(spirit->layer(), lead->layer());
    EXPECT_NE(spirit->GetComponent<ReravarPrimeAllySpiritAddOn>(), nullptr);
    auto* rig = spirit->GetComponentInChildren<engine::RigBuilder>();
    ASSERT_TRUE(rig && rig->rig);
    EXPECT_EQ(rig->rig->assetPath(), "rigs/reravar_spirit.rig.json");
    xs[i] = spirit->transform().position().x;
  }
  // The lead was placed at x 0, so spirits at -2 and 2 would give -4, while two on the same side
  // would give a positive product.
  EXPECT_LT(xs[0] * xs[1], 0.0f) << "one spirit on each side of its summoner";

  // 8% of the data's HP a second: gone in 12.5 s, and the list with them.
  scene->StepSeconds(13.0f);
  EXPECT_TRUE(skill->spawnedReravars.empty());
}

TEST_F(SkillLooksTest, ArmourAuraShowsExactlyWhileTheBuffRuns) {
  engine::GameObject* lead = AddLead("templates/fighters/ReravarPrime.json");
  ASSERT_NE(lead, nullptr);
  auto* skill = lead->GetComponentInChildren<Skill_ReravarPrime>();
  ASSERT_NE(skill, nullptr);
  engine::GameObject* aura = skill->fxBuffArmor.Get();
  ASSERT_NE(aura, nullptr) << "no armour aura wired";
  EXPECT_FALSE(Shown(aura));

  lead->GetComponent<CharacterSkill>()->OnSkillDefense.Invoke();
  scene->StepSeconds(1.0f);
  ASSERT_TRUE(skill->isBuffStagger) << "the skill D clip never put the armour on";
  EXPECT_TRUE(Shown(aura));
  auto* embers = aura->transform().Find("Embers");
  ASSERT_NE(embers, nullptr);
  // Being active is not enough: the aura must also have live particles.
  EXPECT_GT(embers->gameObject().GetComponent<engine::ParticleSystem>()->particleCount(), 0);

  // Uses the time left as it stands now, since the buff has already run for part of the second
  // above; the extra 0.1 s steps past the end.
  scene->StepSeconds(skill->buffStaggerTimeLeft + 0.1f);
  EXPECT_FALSE(skill->isBuffStagger);
  EXPECT_FALSE(Shown(aura));
}

TEST_F(SkillLooksTest, DarerodIroHealGlowsOnSkillDAndSaviorWingsLastTheMode) {
  engine::GameObject* lead = AddLead("templates/fighters/DarerodIro.json");
  ASSERT_NE(lead, nullptr);
  auto* skill = lead->GetComponentInChildren<Skill_DarerodIro>();
  ASSERT_NE(skill, nullptr);
  // An empty list would let every loop over the wings pass without checking anything.
  ASSERT_FALSE(skill->wings.empty());
  ASSERT_TRUE(skill->fxSaviorMode && skill->fxBuffHeal && skill->fxSaviorOff);
  for (auto& w : skill->wings) EXPECT_FALSE(Shown(w.Get()));
  EXPECT_FALSE(Shown(skill->fxBuffHeal.Get()));
  auto* unit = lead->GetComponent<UnitBase>();
  auto* skills = lead->GetComponent<CharacterSkill>();

  // Half health leaves room for the heal to show. skillDHealPercent is a fraction of maximum
  // health, so it is added straight to 0.5 in the check below.
  unit->currentHealth = unit->maxHealth * 0.5f;
  skills->OnSkillDefense.Invoke();
  bool glowed = false;
  // Looks after every frame and remembers a single sighting, because the glow is expected to be
  // gone again when the 90 frames end.
  for (int frame = 0; frame < 90; ++frame) {
    scene->StepFrames(1);
    glowed = glowed || Shown(skill->fxBuffHeal.Get());
  }
  EXPECT_TRUE(glowed) << "the skill D clip never healed";
  EXPECT_NEAR(unit->currentHealth, unit->maxHealth * (0.5f + skill->skillDHealPercent), 1.0f);
  EXPECT_FALSE(Shown(skill->fxBuffHeal.Get())) << "the glow outlived the skill";

  skills->OnSkillUltimate.Invoke();
  scene->StepSeconds(2.5f);
  ASSERT_TRUE(skill->isSaviorMode) << "the ultimate's clip never started savior mode";
  for (auto& w : skill->wings) EXPECT_TRUE(Shown(w.Get()));
  EXPECT_TRUE(Shown(skill->fxSaviorMode.Get()));
  EXPECT_TRUE(skills->energyChargeDisable);

  // The closing effects come after a delay once the mode's time is up, so that delay is added to
  // the time left before anything is expected to be off.
  scene->StepSeconds(skill->saviorModeTimeLeft + Skill_DarerodIro::kSaviorOffDelay + 0.1f);
  EXPECT_FALSE(skill->isSaviorMode);
  for (auto& w : skill->wings) EXPECT_FALSE(Shown(w.Get()));
  EXPECT_FALSE(Shown(skill->fxSaviorMode.Get()));
  // The pooled end effect plays where he stands.
  bool offPlayed = false;
  // Pooled effects are children of the pooler, so the end effect is looked up there by name and
  // must still be active at this moment.
  for (engine::Transform* e : pooler->transform().children())
    offPlayed = offPlayed || (e->gameObject().name() == "savior_off" && e->gameObject().activeSelf());
  EXPECT_TRUE(offPlayed);
}

}  // namespace
}  // namespace game
