// The two leads' skills played through their clips on a stepped battle floor, with
// target dummies in the skill boxes.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/physics/Colliders2D.h"
#include "game/character/CharacterMovement.h"
#include "game/skills/ReravarPrimeAllySpiritAddOn.h"
#include "game/skills/Skill_DarerodIro.h"
#include "game/skills/Skill_ReravarPrime.h"
#include "tests/game/skills/SkillsTestKit.h"

namespace game::testing {
namespace {

using Events = std::vector<std::pair<float, const char*>>;

class LeadSkillsTest : public SkillsTest {
 protected:
  void SetUp() override {
    SkillsTest::SetUp();
    controller = BridgeController();
    using T = engine::AnimatorParameterType;
    for (const char* t : {"SkillA", "SkillD", "SkillU"}) controller->parameters.push_back({t, T::Trigger});
    AddSkillState("SkillA", {{0.1f, "SkillAHitStart"}, {0.4f, "SkillAHitFinish"}, {0.5f, "SkillFinish"}});
    AddSkillState("SkillD", {{0.1f, "SkillDHitStart"}, {0.3f, "SkillDHitFinish"}, {0.35f, "SkillDRecieveHP"},
                             {0.36f, "SkillDRecieveBuff"}, {0.5f, "SkillFullInvulDone"}, {0.55f, "SkillFinish"}});
    AddSkillState("SkillU", {{0.5f, "SkillUHit"}, {1.0f, "SkillUDone"}, {1.1f, "SaviorMode"},
                             {1.15f, "SpawnReravars"}, {1.2f, "UltiDone"}, {1.3f, "SkillFinish"}});
    AddGround({0, -0.5f}, {80, 1});
    f = AddFighter({0, 0}, {.withCombat = true, .withAnimation = true, .controller = controller});
    for (float x : {1.5f, 2.5f}) front.push_back(AddDummy({x, 1}));
    behind = AddDummy({-1.5f, 1});
  }

  void AddSkillState(const char* name, const Events& events) {
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->length = events.back().first + 0.1f;
    for (auto& [t, action] : events) clip->events.push_back({t, "ActionSkill", action});
    ASSERT_TRUE(clip->Prepare());
    engine::AnimatorState s;
    s.name = name;
    s.clip = clip.get();
    s.loop = false;
    s.transitions.push_back({"Idle", {}, true, 1.0f});
    controller->states.push_back(s);
    controller->anyStateTransitions.push_back({name, {{name, engine::AnimatorConditionMode::If}}});
    clips.push_back(std::move(clip));
  }

  // Skill boxes: A and D in front of the fighter, U around him.
  template <class S>
  S* AddSkill() {
    auto* s = f.anim->gameObject().AddComponent<S>();
    s->skillAPoint = AddHitBox(&f.go->transform(), {2, 0}, {3, 2}, "SkillA");
    s->skillDPoint = s->skillAPoint;
    s->skillUPoint = AddHitBox(&f.go->transform(), {0, 0}, {10, 4}, "SkillU");
    s->hitSkillA.amount = 1.5f;
    s->hitSkillA.force = {4, 2};
    s->hitSkillA.hitType = AttackType::Skill;
    s->hitSkillD.amount = 1.0f;
    s->hitSkillU.amount = 3.0f;
    s->hitSkillU.hitType = AttackType::Skill;
    scene->StepFrames(2);
    return s;
  }

  engine::AnimatorController* controller = nullptr;
  Fighter f;
  std::vector<UnitBase*> front;
  UnitBase* behind = nullptr;
};

// Current damage is 10 (the fixture's kind), so amounts are 10 x the template's.
TEST_F(LeadSkillsTest, DarerodIroSkillAHitsEachUnitInItsBoxOnceWhileHovering) {
  auto* s = AddSkill<Skill_DarerodIro>();
  f.skill->OnSkillAttack.Invoke();
  EXPECT_EQ(f.rb->gravityScale(), 0.0f) << "hover";
  scene->StepSeconds(0.8f);
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), 15.0f);
  EXPECT_FLOAT_EQ(Damage(behind), 0.0f);
  EXPECT_FALSE(f.stats->isUsingSkill);
  EXPECT_FALSE(s->hitSkillAActive);
}

TEST_F(LeadSkillsTest, DarerodIroSkillDIsInvulnerableAtOnceHitsAndHeals) {
  auto* s = AddSkill<Skill_DarerodIro>();
  s->skillDHealPercent = 0.2f;
  f.unit->currentHealth = 50.0f;
  f.skill->OnSkillDefense.Invoke();
  EXPECT_TRUE(f.unit->isFullInvulnerable) << "before any clip event";
  scene->StepSeconds(0.8f);
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), 10.0f);
  EXPECT_FLOAT_EQ(f.unit->currentHealth, 70.0f) << "20% of 100";
  EXPECT_FALSE(f.unit->isFullInvulnerable);
}

TEST_F(LeadSkillsTest, TheUltimatePausesTheWorldWhileItsClipRunsUnscaled) {
  AddSkill<Skill_DarerodIro>();
  auto* faller = AddDummy({-6, 5});
  faller->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  f.skill->OnSkillUltimate.Invoke();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(f.stats->isUltimate);
  EXPECT_TRUE(AnimationSkill::IsGamePaused());
  scene->StepSeconds(0.7f);
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), 30.0f) << "the clip ran while the world stood";
  EXPECT_FLOAT_EQ(Damage(behind), 30.0f) << "every unit in the ultimate's box";
  EXPECT_FLOAT_EQ(faller->transform().position().y, 5.0f) << "no physics while paused";
  scene->StepSeconds(0.4f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "SkillUDone resumes";
  EXPECT_FALSE(AnimationSkill::IsGamePaused());
  EXPECT_EQ(f.anim->updateMode, engine::AnimatorUpdateMode::Normal);
  scene->StepSeconds(0.3f);
  EXPECT_LT(faller->transform().position().y, 5.0f);
  EXPECT_FALSE(f.stats->isUltimate);
}

TEST_F(LeadSkillsTest, SaviorModeBonusesResetOnRepeatAndRestoreTheCapturedDefaults) {
  auto* s = AddSkill<Skill_DarerodIro>();
  engine::GameObject* wing = scene->CreateGameObject("Wing", &f.anim->transform());
  s->wings.emplace_back(wing);
  s->saviorModeTimeAmount = 4.0f;
  s->healHPPercent = 0.05f;
  const float speed = f.move->moveSpeed;
  s->SaviorMode(true);
  EXPECT_FLOAT_EQ(f.go->GetComponent<CharacterBase>()->currentDMG, 13.0f);
  EXPECT_FLOAT_EQ(f.move->moveSpeed, speed * 1.2f);
  EXPECT_TRUE(f.skill->energyChargeDisable);
  EXPECT_TRUE(wing->activeSelf());
  f.unit->currentHealth = 50.0f;
  scene->StepSeconds(2.05f);
  EXPECT_FLOAT_EQ(f.unit->currentHealth, 60.0f) << "5% of 100 each second";

  s->ActionSkill("SaviorMode");
  EXPECT_FLOAT_EQ(s->saviorModeTimeLeft, 4.0f) << "the full time again";
  EXPECT_FLOAT_EQ(f.go->GetComponent<CharacterBase>()->currentDMG, 13.0f) << "no second set of bonuses";
  f.go->GetComponent<CharacterBase>()->currentDMG += 100.0f;  // something else changed it meanwhile
  scene->StepSeconds(4.4f);
  EXPECT_FALSE(s->isSaviorMode);
  EXPECT_FLOAT_EQ(f.go->GetComponent<CharacterBase>()->currentDMG, 10.0f);
  EXPECT_FLOAT_EQ(f.move->moveSpeed, speed);
  EXPECT_FALSE(f.skill->energyChargeDisable);
  EXPECT_FALSE(wing->activeSelf());
}

TEST_F(LeadSkillsTest, ReravarPrimeSkillsHitAndTheArmourBuffStacksAndEndsItsStatus) {
  auto* s = AddSkill<Skill_ReravarPrime>();
  s->staggerUp = 12.0f;
  s->buffStaggerTimeAmount = 3.0f;
  const float resistance = f.takeHit->staggerResistance;
  f.skill->OnSkillAttack.Invoke();
  scene->StepSeconds(0.8f);
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), 15.0f);

  f.skill->OnSkillDefense.Invoke();
  scene->StepSeconds(0.8f);
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), 25.0f);
  ASSERT_TRUE(s->isBuffStagger);
  EXPECT_FLOAT_EQ(f.takeHit->staggerResistance, 12.0f);
  EXPECT_TRUE(f.takeHit->isStaggerKnockdownNormalResist);
  ASSERT_EQ(f.unit->statusEffect.size(), 1u);
  EXPECT_EQ(f.unit->statusEffect[0].statusName, "DamageReduce");
  s->ArmourBuff(true);  // a second buff adds its time to what is left
  EXPECT_NEAR(s->buffStaggerTimeLeft, 5.6f, 0.05f);

  // Worn off while the unit's own status still had time: the reset ends it.
  s->buffStaggerTimeLeft = 0.01f;
  scene->StepFrames(2);
  EXPECT_FALSE(s->isBuffStagger);
  EXPECT_TRUE(f.unit->statusEffect.empty());
  EXPECT_FLOAT_EQ(f.takeHit->staggerResistance, resistance);
  EXPECT_FALSE(f.takeHit->isStaggerSkillHitResist);
}

class SpiritSummonTest : public LeadSkillsTest {
 protected:
  void SetUp() override {
    LeadSkillsTest::SetUp();
    spirit = std::make_unique<engine::Template>("test/spirit.json", nlohmann::json::parse(R"({
      "name": "Spirit", "layer": "Enemy",
      "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
                      { "type": "BoxCollider2D", "size": [0.8, 2] },
                      { "type": "UnitBase", "maxHealth": 100, "unitFaction": "enemy" } ] })"));
    s = AddSkill<Skill_ReravarPrime>();
    s->reravarSpirit = {spirit.get()};
    for (float x : {3.0f, -3.0f}) {
      engine::GameObject* p = scene->CreateGameObject("SpawnPoint", &f.go->transform());
      p->transform().SetLocalPosition({x, 0});
      s->spawnPoint.emplace_back(&p->transform());
    }
    s->boxCastCekSpawner = {{1, 1}, {1, 1}};
  }
  UnitBase* SpiritUnit(size_t i) const { return s->spawnedReravars.at(i)->GetComponent<UnitBase>(); }
  std::unique_ptr<engine::Template> spirit;
  Skill_ReravarPrime* s = nullptr;
};

TEST_F(SpiritSummonTest, TheUltimateSummonsTwoAlliesAndASecondSummonDismissesThem) {
  f.skill->OnSkillUltimate.Invoke();
  scene->StepSeconds(1.5f);
  ASSERT_EQ(s->spawnedReravars.size(), 2u);
  UnitBase* first = SpiritUnit(0);
  EXPECT_EQ(first->unitFaction, Faction::player);
  EXPECT_EQ(first->type, UnitType::elite);
  EXPECT_EQ(first->gameObject().layer(), f.go->layer());
  EXPECT_NEAR(first->transform().position().x, 3.0f, 0.01f);
  engine::Ref<UnitBase> old0 = first, old1 = SpiritUnit(1);

  s->SpawnReravars();
  EXPECT_FALSE(old0 && old0->isAlive);
  EXPECT_FALSE(old1 && old1->isAlive);
  ASSERT_EQ(s->spawnedReravars.size(), 2u) << "at most two serve at once";
  EXPECT_TRUE(SpiritUnit(0)->isAlive);
  EXPECT_TRUE(SpiritUnit(1)->isAlive);
}

TEST_F(SpiritSummonTest, ASpiritThatDiesAnyWayLeavesTheListAndWithersIn12AndAHalfSeconds) {
  s->SpawnReravars();
  ASSERT_EQ(s->spawnedReravars.size(), 2u);
  // No hit reaction on this spirit: only the unit core reports the death.
  SpiritUnit(0)->Die({0, 0});
  ASSERT_EQ(s->spawnedReravars.size(), 1u);
  UnitBase* last = SpiritUnit(0);
  scene->StepSeconds(5.0f);
  EXPECT_NEAR(last->currentHealth, 60.0f, 1.0f) << "8 of its 100 each second";
  last->RecieveDamage(10.0f, {0, 0});
  scene->StepSeconds(1.0f);
  EXPECT_NEAR(last->currentHealth, 42.0f, 1.0f) << "a hit taken while withering stays taken";
  scene->StepSeconds(6.0f);
  EXPECT_FALSE(last->isAlive);
  EXPECT_TRUE(s->spawnedReravars.empty());
}

TEST_F(SpiritSummonTest, ASpawnPointInsideSolidGroundLiftsItsSpirit) {
  // Solid from y 0 to 6 at x 3, the spawn point about 1 up: heights 3 and 4 start
  // inside it, 5 starts just above its top.
  scene->FinishBuilding(AddBox("Block", {3, 3}, {2, 6}, "Solid"));
  scene->StepFrames(1);
  EXPECT_NEAR(s->SpawnCheck(0).y, s->spawnPoint[0]->position().y + 5.0f, 0.01f);
  EXPECT_EQ(s->SpawnCheck(1), s->spawnPoint[1]->position()) << "free point used as it is";
  scene->FinishBuilding(AddBox("Tower", {3, 10}, {2, 20}, "Solid"));
  scene->StepFrames(1);
  EXPECT_EQ(s->SpawnCheck(0), s->spawnPoint[0]->position()) << "nowhere free: the point itself";
}

}  // namespace
}  // namespace game::testing
