// The two leads' skill classes on the shipped leads, fired through their own clips, with
// kinematic target dummies in and out of the skill boxes; and the summon with a small
// fixture spirit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/physics/Colliders2D.h"
#include "game/character/CharacterMovement.h"
#include "game/skills/ReravarPrimeAllySpiritAddOn.h"
#include "game/skills/Skill_DarerodIro.h"
#include "game/skills/Skill_ReravarPrime.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/units/CharacterBase.h"
#include "tests/kit/FighterKit.h"

namespace game::testing {
namespace {

// The shipped lead on the player's side at x 0 facing right; dummies 1 and 1.8 m in front
// (in the A, D and U boxes) and 1.5 m behind (in D's and U's, not A's).
class ShippedLeadSkillsTest : public ::testing::Test {
 protected:
  // Dummies start with this much health and Damage subtracts what is left from it, so both must
  // use the same figure.
  static constexpr float kDummyHealth = 1000.0f;

  // Builds the whole scene for one lead and returns its skill component, looked up on the
  // animator's object and not on the root. The result is null when that object lacks the class, so
  // the tests assert it before use.
  template <class S>
  S* Lead(const char* path) {
    arena.Floor(-40, 40);
    f = arena.Spawn(path, 0.0f, {.player = true});
    for (float x : {1.0f, 1.8f}) front.push_back(Dummy({x, 1}));
    behind = Dummy({-1.5f, 1});
    arena.Frames(2);
    // Read before any bonus applies. Skill amounts are multipliers, so the tests expect amount
    // times this value.
    damage = f.go->GetComponent<CharacterBase>()->currentDMG;
    return f.anim->gameObject().GetComponent<S>();
  }
  // Builds a target that hits cannot push out of the boxes, as its body is kinematic. The object
  // stays dormant until its layer, collider, health and faction are set. At y 1 with a height of 2
  // its lower edge is at 0.
  UnitBase* Dummy(engine::Vec2 at) {
    engine::GameObject* g = arena.scene().CreateDormant("Dummy");
    g->transform().SetPosition(at);
    g->SetLayer(engine::Layers::NameToLayer("Enemy"));
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 2.0f});
    auto* unit = g->AddComponent<UnitBase>();
    dummyData.HP = kDummyHealth;
    unit->unitData = &dummyData;
    unit->maxHealth = unit->currentHealth = kDummyHealth;
    unit->unitFaction = Faction::enemy;
    arena.scene().FinishBuilding(g);
    return unit;
  }
  static float Damage(const UnitBase* u) { return kDummyHealth - u->currentHealth; }

  kit::Arena arena;
  kit::Fighter f;
  CharacterData dummyData;
  std::vector<UnitBase*> front;
  UnitBase* behind = nullptr;
  float damage = 0.0f;  // the lead's current damage
};

TEST_F(ShippedLeadSkillsTest, DarerodIroSkillAHitsEachUnitInItsBoxOnceWhileHovering) {
  auto* s = Lead<Skill_DarerodIro>(kit::kDarerodIro);
  ASSERT_NE(s, nullptr);
  // Invoking the event starts the skill directly, without a key press or an energy check by the
  // test.
  f.skill->OnSkillAttack.Invoke();
  EXPECT_EQ(f.rb->gravityScale(), 0.0f) << "hover";
  // One second covers the clip up to its end, as the cleared flags below confirm. A unit inside
  // the box for several frames must still have taken only one hit.
  arena.Step(1.0f);
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), s->hitSkillA.amount * damage);
  EXPECT_FLOAT_EQ(Damage(behind), 0.0f);
  EXPECT_FALSE(f.stats->isUsingSkill);
  EXPECT_FALSE(s->hitSkillAActive);
}

TEST_F(ShippedLeadSkillsTest, DarerodIroSkillDIsInvulnerableAtOnceHitsAroundAndHeals) {
  auto* s = Lead<Skill_DarerodIro>(kit::kDarerodIro);
  ASSERT_NE(s, nullptr);
  s->skillDHealPercent = 0.2f;
  // Health is lowered to leave room for the heal, which a full bar would hide.
  f.unit->currentHealth = 500.0f;
  f.skill->OnSkillDefense.Invoke();
  EXPECT_TRUE(f.unit->isFullInvulnerable) << "before any clip event";
  arena.Step(1.2f);
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), s->hitSkillD.amount * damage);
  EXPECT_FLOAT_EQ(Damage(behind), s->hitSkillD.amount * damage) << "its box reaches behind";
  EXPECT_FLOAT_EQ(f.unit->currentHealth, 500.0f + 0.2f * f.unit->maxHealth);
  EXPECT_FALSE(f.unit->isFullInvulnerable);
}

TEST_F(ShippedLeadSkillsTest, TheUltimatePausesTheWorldWhileItsClipRunsUnscaled) {
  auto* s = Lead<Skill_DarerodIro>(kit::kDarerodIro);
  ASSERT_NE(s, nullptr);
  auto* faller = Dummy({-6, 5});
  // Dummies are kinematic and would hang in the air anyway; as a dynamic body this one falls
  // unless physics stands still, so its height shows whether the pause holds.
  faller->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  arena.Frames(1);
  const float fallerY = faller->transform().position().y;
  f.skill->OnSkillUltimate.Invoke();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(f.stats->isUltimate);
  EXPECT_TRUE(AnimationSkill::IsGamePaused());
  // Past both "SkillUHit" events (1.4 and 1.6 s into the clip), before "SkillUDone" (1.8 s).
  arena.Step(1.7f / f.anim->speed);
  // The ultimate may hit the same unit again: each of its two events deals the full amount to the
  // units in the box, unlike skills A and D.
  const float twoHits = 2.0f * s->hitSkillU.amount * damage;
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), twoHits) << "the clip ran while the world stood";
  EXPECT_FLOAT_EQ(Damage(behind), twoHits) << "every unit in the ultimate's box";
  EXPECT_FLOAT_EQ(faller->transform().position().y, fallerY) << "no physics while paused";
  // Another 0.2 s times the animator's speed is added to the 1.7 s of clip already played, which
  // carries it past "SkillUDone" at 1.8 s.
  arena.Step(0.2f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "SkillUDone resumes";
  EXPECT_FALSE(AnimationSkill::IsGamePaused());
  EXPECT_EQ(f.anim->updateMode, engine::AnimatorUpdateMode::Normal);
  arena.Step(0.5f);
  EXPECT_LT(faller->transform().position().y, fallerY);
  EXPECT_FALSE(f.stats->isUltimate);
}

TEST_F(ShippedLeadSkillsTest, SaviorModeBonusesResetOnRepeatAndRestoreTheCapturedDefaults) {
  auto* s = Lead<Skill_DarerodIro>(kit::kDarerodIro);
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(s->wings.empty());
  // Own values for time and healing keep the sums below independent of the template.
  s->saviorModeTimeAmount = 4.0f;
  s->healHPPercent = 0.05f;
  CharacterBase* base = f.go->GetComponent<CharacterBase>();
  // Taken before the mode starts, since the end of the mode must bring back exactly this speed.
  const float speed = f.move->moveSpeed;
  s->SaviorMode(true);
  EXPECT_FLOAT_EQ(base->currentDMG, damage * (1.0f + s->atkUpPercent));
  EXPECT_FLOAT_EQ(f.move->moveSpeed, speed * (1.0f + s->moveSpeedUpPercent));
  EXPECT_TRUE(f.skill->energyChargeDisable);
  EXPECT_TRUE(s->wings[0]->activeSelf());
  f.unit->currentHealth = 500.0f;
  // The heals fall at 1 s and 2 s; the extra 0.05 s keeps the check off the edge of the second
  // one.
  arena.Step(2.05f);
  EXPECT_FLOAT_EQ(f.unit->currentHealth, 500.0f + 2.0f * 0.05f * f.unit->maxHealth) << "5% each second";

  // About 2 s of the 4 are left here. The repeat sets the time back to 4 and does not add to it,
  // and the bonuses are not multiplied a second time.
  s->ActionSkill("SaviorMode");
  EXPECT_FLOAT_EQ(s->saviorModeTimeLeft, 4.0f) << "the full time again";
  EXPECT_FLOAT_EQ(base->currentDMG, damage * (1.0f + s->atkUpPercent)) << "no second set of bonuses";
  // The mode ends by writing back the captured damage, not by taking its bonus off, so these 100
  // points vanish with it.
  base->currentDMG += 100.0f;  // something else changed it meanwhile
  arena.Step(4.4f);
  EXPECT_FALSE(s->isSaviorMode);
  EXPECT_FLOAT_EQ(base->currentDMG, damage);
  EXPECT_FLOAT_EQ(f.move->moveSpeed, speed);
  EXPECT_FALSE(f.skill->energyChargeDisable);
  EXPECT_FALSE(s->wings[0]->activeSelf());
}

TEST_F(ShippedLeadSkillsTest, ReravarPrimeSkillsHitAndTheArmourBuffStacksAndEndsItsStatus) {
  auto* s = Lead<Skill_ReravarPrime>(kit::kReravarPrime);
  ASSERT_NE(s, nullptr);
  s->staggerUp = 12.0f;
  s->buffStaggerTimeAmount = 3.0f;
  // Kept for the last check: the buff puts 12 in place of this value, and the reset has to restore
  // it.
  const float resistance = f.takeHit->staggerResistance;
  f.skill->OnSkillAttack.Invoke();
  arena.Step(1.0f);
  const float a = s->hitSkillA.amount * damage;
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), a);

  f.skill->OnSkillDefense.Invoke();
  arena.Step(0.7f);
  // The dummies still carry the damage of skill A, so D's hit is added to it.
  for (UnitBase* u : front) EXPECT_FLOAT_EQ(Damage(u), a + s->hitSkillD.amount * damage);
  ASSERT_TRUE(s->isBuffStagger);
  EXPECT_FLOAT_EQ(f.takeHit->staggerResistance, 12.0f);
  EXPECT_TRUE(f.takeHit->isStaggerKnockdownNormalResist);
  ASSERT_EQ(f.unit->statusEffect.size(), 1u);
  EXPECT_EQ(f.unit->statusEffect[0].statusName, "DamageReduce");
  const float left = s->buffStaggerTimeLeft;
  // Unlike the savior mode, a repeat extends the time: with 2 s left it would run for 5 s.
  s->ArmourBuff(true);  // a second buff adds its time to what is left
  EXPECT_NEAR(s->buffStaggerTimeLeft, left + 3.0f, 0.05f);

  // Worn off while the unit's own status still had time: the reset ends it.
  s->buffStaggerTimeLeft = 0.01f;
  arena.Frames(2);
  EXPECT_FALSE(s->isBuffStagger);
  EXPECT_TRUE(f.unit->statusEffect.empty());
  EXPECT_FLOAT_EQ(f.takeHit->staggerResistance, resistance);
  EXPECT_FALSE(f.takeHit->isStaggerSkillHitResist);
}

// The summon with a fixture spirit of a special shape (no hit reaction, gravity off) and
// spawn points where the cases need them.
class SpiritSummonTest : public ShippedLeadSkillsTest {
 protected:
  void SetUp() override {
    s = Lead<Skill_ReravarPrime>(kit::kReravarPrime);
    ASSERT_NE(s, nullptr);
    spirit = std::make_unique<engine::Template>("test/spirit.json", nlohmann::json::parse(R"({
      "name": "Spirit", "layer": "Enemy",
      "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
                      { "type": "BoxCollider2D", "size": [0.8, 2] },
                      { "type": "UnitBase", "maxHealth": 100, "unitFaction": "enemy" },
                      { "type": "Stats" } ] })"));
    s->reravarSpirit = {spirit.get()};
    s->spawnPoint.clear();
    for (float x : {3.0f, -3.0f}) {
      engine::GameObject* p = arena.scene().CreateGameObject("SpawnPoint", &f.go->transform());
      p->transform().SetLocalPosition({x, 1});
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
  arena.Step(2.5f);
  ASSERT_EQ(s->spawnedReravars.size(), 2u);
  UnitBase* first = SpiritUnit(0);
  EXPECT_EQ(first->unitFaction, Faction::player);
  EXPECT_EQ(first->type, UnitType::elite);
  EXPECT_TRUE(first->GetComponent<Stats>()->isNotCountAsEnemy) << "a summons: no kill, no ally lost";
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
  // The list closes up after the death, so the spirit that was second is now at index 0.
  UnitBase* last = SpiritUnit(0);
  // Five seconds at 8 a second take 40 of the 100. The hit of 10 then leaves about 50, and one
  // more second about 42.
  arena.Step(5.0f);
  EXPECT_NEAR(last->currentHealth, 60.0f, 1.0f) << "8 of its 100 each second";
  last->RecieveDamage(10.0f, {0, 0});
  arena.Step(1.0f);
  EXPECT_NEAR(last->currentHealth, 42.0f, 1.0f) << "a hit taken while withering stays taken";
  // 42 health at 8 a second lasts 5.25 s, so 6 s are enough for the spirit to die and leave the
  // list. Without the hit it would take 100 / 8 = 12.5 s.
  arena.Step(6.0f);
  EXPECT_FALSE(last->isAlive);
  EXPECT_TRUE(s->spawnedReravars.empty());
}

TEST_F(SpiritSummonTest, ASpawnPointInsideSolidGroundLiftsItsSpirit) {
  // Solid from y 0 to 6 at x 3, the spawn point about 1 up: heights 3 and 4 start
  // inside it, 5 starts just above its top.
  arena.Block("Block", {3, 3}, {2, 6}, "Solid");
  // A frame passes so that the new block is part of the physics world before SpawnCheck looks for
  // it.
  arena.Frames(1);
  EXPECT_NEAR(s->SpawnCheck(0).y, s->spawnPoint[0]->position().y + 5.0f, 0.01f);
  // The second point is at x -3, clear of the block that covers x 2 to 4.
  EXPECT_EQ(s->SpawnCheck(1), s->spawnPoint[1]->position()) << "free point used as it is";
  // The tower fills y 0 to 20 at the same x, so the height that was free a moment ago is now
  // blocked too.
  arena.Block("Tower", {3, 10}, {2, 20}, "Solid");
  arena.Frames(1);
  EXPECT_EQ(s->SpawnCheck(0), s->spawnPoint[0]->position()) << "nowhere free: the point itself";
}

}  // namespace
}  // namespace game::testing
