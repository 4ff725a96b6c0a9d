#include <functional>
#include <string>

#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TextLabel.h"
#include "game/props/EffectPooler.h"
#include "game/units/CharacterCounter.h"
#include "FighterFixture.h"
#include "tests/kit/FighterKit.h"

namespace game::testing {
namespace {

// States a fighter can be in, combined freely in the permission table below.
enum Flag : uint32_t {
  None = 0,
  // Each state has its own bit, so a row can join several with |. None leaves a fighter that is
  // idle, alive and ready.
  Stun = 1u << 0,
  Knockdown = 1u << 1,
  UsingSkill = 1u << 2,
  Hitted = 1u << 3,
  Jumping = 1u << 4,
  InputJumping = 1u << 5,
  Attacking = 1u << 6,
  Blocking = 1u << 7,
  Airborne = 1u << 8,
  Dead = 1u << 9,
  NotReady = 1u << 10,
  OnPlatform = 1u << 11,
  OnWall = 1u << 12,
  SkillACooling = 1u << 13,
  SkillANotMet = 1u << 14,
  SkillDCooling = 1u << 15,
  SkillUEmpty = 1u << 16,
  JumpsUsedUp = 1u << 17,
  JumpCooling = 1u << 18,
  PreparingWallJump = 1u << 19,
  SemiInvulnerable = 1u << 20,
  FullInvulnerable = 1u << 21,
  AttackCooling = 1u << 22,
};

// One row of the table: the action asked for, the state it is asked in and the expected answer.
struct PermissionCase {
  SkillType type;
  uint32_t flags;
  bool allowed;
};

std::string Describe(const PermissionCase& c) {
  // The flags are printed as one decimal sum: Stun, Hitted and NotReady together read as 1 + 8 +
  // 1024 = 1033.
  return std::string(engine::EnumName(c.type)) + " flags=" + std::to_string(c.flags);
}

class PermissionTableTest : public FighterTest {
 protected:
  // A live, grounded, idle fighter whose skills are ready, in a battle that has started.
  void Prepare(Fighter& f, uint32_t flags) {
    // Every flag is written on every call, set or cleared, so nothing from the previous row
    // survives. Flags that name a lack, such as Airborne or Dead, are stored inverted because the
    // fields hold the positive state.
    f.stats->onGround = !(flags & Airborne);
    f.skill->cdSkillAReady = !(flags & SkillACooling);
    f.skill->requirementSkillAReady = !(flags & SkillANotMet);
    f.skill->cdSkillDReady = !(flags & SkillDCooling);
    f.skill->cdSkillUReady = !(flags & SkillUEmpty);
    f.unit->isStatusStun = flags & Stun;
    f.unit->isKnockdown = flags & Knockdown;
    f.stats->isUsingSkill = flags & UsingSkill;
    f.unit->isHitted = flags & Hitted;
    f.stats->isJumping = flags & Jumping;
    f.stats->isInputJumping = flags & InputJumping;
    f.stats->isAttacking = flags & Attacking;
    f.unit->isBlocking = flags & Blocking;
    f.unit->isAlive = !(flags & Dead);
    f.ground->isPlatform = flags & OnPlatform;
    f.ground->isOnWall = flags & OnWall;
    // The limit is read from the fighter, so the row holds whatever its number of jumps is.
    f.move->currentJumpCount = (flags & JumpsUsedUp) ? f.move->maxJumpCount : 0;
    f.hub->isJumpCooldown = flags & JumpCooling;
    f.hub->isJumpWall = flags & PreparingWallJump;
    f.unit->isSemiInvulnerable = flags & SemiInvulnerable;
    f.unit->isFullInvulnerable = flags & FullInvulnerable;
    // Needs a fighter built with its combat component; any time above zero counts as cooling.
    f.combat->currentBasicAttackCooldown = (flags & AttackCooling) ? 0.2f : 0.0f;
    gameManager->isGameReady = !(flags & NotReady);
  }
  // Must be set before Prepare is called, which writes through it. The tests that leave it null
  // set up their fighters by hand.
  GameManager* gameManager = nullptr;
};

TEST_F(PermissionTableTest, AnswersEveryActionKindForTheFightersState) {
  gameManager = AddGameManager(true);
  Fighter f = AddFighter({0, 0}, {.withCombat = true});
  // Neighbouring rows show where similar kinds differ: a running cooldown refuses NormalAttack but
  // not StartAttack, ComboAttack needs Attacking, and of SkillA, SkillD and SkillU only SkillD is
  // allowed while Hitted.
  const PermissionCase cases[] = {
      {SkillType::NormalAttack, None, true},
      {SkillType::NormalAttack, Hitted, false},
      {SkillType::NormalAttack, AttackCooling, false},
      {SkillType::NormalAttack, Jumping, false},
      {SkillType::NormalAttack, Stun, false},
      {SkillType::NormalAttack, Knockdown, false},
      {SkillType::NormalAttack, UsingSkill, false},
      {SkillType::NormalAttack, Dead, false},
      {SkillType::NormalAttack, NotReady, false},
      {SkillType::NormalAttack, Airborne | Attacking, true},
      {SkillType::StartAttack, AttackCooling, true},
      {SkillType::StartAttack, Hitted, false},
      {SkillType::ComboAttack, None, false},
      {SkillType::ComboAttack, Attacking | Stun, true},
      {SkillType::ComboAttack, Attacking | NotReady, false},
      {SkillType::Skill, Hitted | Attacking | Airborne, true},
      {SkillType::Skill, Knockdown, false},
      {SkillType::StateCombat, UsingSkill, false},
      {SkillType::StateCombat, Blocking, true},
      {SkillType::SkillA, None, true},
      {SkillType::SkillA, Hitted, false},
      {SkillType::SkillA, SkillACooling, false},
      {SkillType::SkillA, SkillANotMet, false},
      {SkillType::SkillA, UsingSkill, false},
      {SkillType::SkillD, Hitted, true},
      {SkillType::SkillD, SkillDCooling, false},
      {SkillType::SkillD, Stun, false},
      {SkillType::SkillU, None, true},
      {SkillType::SkillU, SkillUEmpty, false},
      {SkillType::SkillU, Hitted, false},
      {SkillType::OnGround, Dead | NotReady, true},
      {SkillType::OnGround, Airborne, false},
      {SkillType::Move, None, true},
      {SkillType::Move, Attacking, false},
      {SkillType::Move, Hitted, false},
      {SkillType::Move, InputJumping, false},
      {SkillType::Move, Jumping, false},
      {SkillType::Move, PreparingWallJump, false},
      {SkillType::Move, Blocking | Airborne, true},
      {SkillType::Blocking, None, true},
      {SkillType::Blocking, Blocking, false},
      {SkillType::Blocking, Airborne, false},
      {SkillType::HoldBlock, Blocking, true},
      {SkillType::HoldBlock, Airborne, false},
      {SkillType::HoldBlock, Attacking, false},
      {SkillType::TakeNormalDamage, Stun | Hitted | NotReady, true},
      {SkillType::TakeNormalDamage, SemiInvulnerable, false},
      {SkillType::TakeNormalDamage, Knockdown, false},
      {SkillType::TakeSkillDamage, SemiInvulnerable, true},
      {SkillType::TakeSkillDamage, FullInvulnerable, false},
      {SkillType::TakeSkillDamage, Dead, false},
      {SkillType::Targetable, UsingSkill, true},
      {SkillType::Targetable, Knockdown, false},
      {SkillType::Jump, Airborne, true},
      {SkillType::Jump, Blocking, false},
      {SkillType::Jump, Hitted, false},
      {SkillType::FallThroughPlatform, OnPlatform, true},
      {SkillType::FallThroughPlatform, None, false},
      {SkillType::FallThroughPlatform, OnPlatform | Blocking, false},
      {SkillType::CanLerp, Attacking | NotReady | Dead, true},
      {SkillType::CanLerp, None, false},
      {SkillType::jumpCharge, Airborne, true},
      {SkillType::jumpCharge, JumpsUsedUp, false},
      {SkillType::jumpCharge, JumpCooling, false},
      {SkillType::jumpCharge, InputJumping, false},
      {SkillType::jumpCharge, Blocking, false},
      {SkillType::slam, Attacking | Airborne, true},
      {SkillType::slam, Blocking, false},
      {SkillType::canOnWall, OnWall, true},
      {SkillType::canOnWall, OnWall | Hitted, false},
      {SkillType::canOnWall, None, false},
  };
  // One fighter serves all rows. No frame runs between Prepare and the question, so the hub's
  // updates cannot alter the state under test.
  for (const PermissionCase& c : cases) {
    Prepare(f, c.flags);
    EXPECT_EQ(f.hub->CekStatusCanUse(c.type), c.allowed) << Describe(c);
  }
}

TEST_F(PermissionTableTest, WithoutAGameManagerTheBattleCountsAsStarted) {
  Fighter f = AddFighter({0, 0});
  f.stats->onGround = true;
  EXPECT_TRUE(f.hub->CekStatusCanUse(SkillType::Move));
  // Shows that the missing manager lifts only the battle check: a dead fighter is still refused.
  f.unit->isAlive = false;
  EXPECT_FALSE(f.hub->CekStatusCanUse(SkillType::Move));
}

TEST_F(PermissionTableTest, GrantingASkillConsumesTheSlot) {
  Fighter f = AddFighter({0, 0});
  f.skill->cdSkillAReady = true;
  f.skill->cdSkillUReady = true;
  // SkillU is paid from this energy, which the grant below must bring down to zero.
  f.skill->energySkillU = 100.0f;
  EXPECT_TRUE(f.hub->CekStatusCanUse(SkillType::SkillA));
  // A grant starts the full cooldown at once, without waiting for a frame, which is what refuses
  // the second ask.
  EXPECT_FLOAT_EQ(f.skill->cdSkillA, f.skill->baseCdSkillA);
  EXPECT_FALSE(f.hub->CekStatusCanUse(SkillType::SkillA)) << "the second ask in a row is refused";

  EXPECT_TRUE(f.hub->CekStatusCanUse(SkillType::SkillU));
  EXPECT_EQ(f.skill->energySkillU, 0.0f);
  EXPECT_FALSE(f.hub->CekStatusCanUse(SkillType::SkillU));
}

TEST_F(PermissionTableTest, UnknownKindIsRefusedWithAWarning) {
  Fighter f = AddFighter({0, 0});
  // Has to exist before the call, since it collects what is logged during its lifetime.
  engine::LogCapture log;
  EXPECT_FALSE(f.hub->CekStatusCanUse(static_cast<SkillType>(42)));
  EXPECT_TRUE(log.Contains("Skill Type: 42 TIDAK ADA!")) << log.Text();
}

TEST_F(FighterTest, EffectsArePlacedByName) {
  engine::Random::Seed(3);
  auto fx = [](const char* name, nlohmann::json children = nlohmann::json::array()) {
    return engine::Template(std::string("fx/") + name, {{"name", name}, {"children", children}});
  };
  engine::Template block = fx("damage_block");
  engine::Template number = fx("damage_hit", {{{"name", "Number"}, {"components", {{{"type", "TextLabel"}}}}}});
  engine::Template dust = fx("effect_jump");
  auto* pool = scene->CreateGameObject("Pool")->AddComponent<EffectPooler>();
  pool->objPool = {&block, &number, &dust};
  Fighter f = AddFighter({0, 0});
  scene->StepFrames(1);
  const engine::Vec2 at{10, 5};

  struct Case {
    float facing;
    float blockX;
  };
  for (Case c : {Case{1, 11}, Case{-1, 9}}) {
    f.go->transform().SetLocalScale({c.facing, 1});
    f.hub->CallFx("damage_block", at);
    EXPECT_EQ(pool->fxPoolingList[0].effectPooled.back()->transform().position(), engine::Vec2(c.blockX, 5))
        << "the block flash steps toward the facing";
  }

  f.hub->CallFx("effect_jump", at);
  EXPECT_EQ(pool->fxPoolingList[2].effectPooled.back()->transform().position(), at);

  for (int i = 0; i < 20; ++i) {
    scene->StepFrames(10);  // apart in time, so each number is scattered on its own
    f.hub->CallFx("damage_hit", at, 75.0f, engine::Color::Red());
    engine::GameObject* n = pool->fxPoolingList[1].effectPooled.back().Get();
    const engine::Vec2 d = n->transform().position() - at;
    EXPECT_TRUE(d.x >= -0.5f && d.x <= 0.4f && d.y >= 0.7f && d.y <= 1.8f) << d.x << ", " << d.y
        << " (above the feet: the biggest number's lower half, 0.64, never reaches the street)";
    EXPECT_EQ(n->transform().localScale(), engine::Vec2(1.5f, 1.5f)) << "a 50-point hit reads at scale 1";
    auto* label = n->GetComponentInChildren<engine::TextLabel>();
    EXPECT_EQ(label->text, "75");
    EXPECT_EQ(label->color, engine::Color::Red());
  }
  // Hits that land together: each number a step above the last, so "15" and "11" never
  // print over each other as "1511"; past the stack's height it starts again from the scatter.
  scene->StepFrames(10);
  float lastY = 0.0f;
  for (int i = 0; i < 5; ++i) {
    f.hub->CallFx("damage_hit", at, 15.0f, engine::Color::Red());
    const float y = pool->fxPoolingList[1].effectPooled.back()->transform().position().y;
    if (i >= 1 && i <= 3) EXPECT_FLOAT_EQ(y, lastY + 0.6f) << "number " << i << " of one frame";
    if (i == 4) EXPECT_TRUE(y - at.y >= 0.7f && y - at.y <= 1.8f) << "the fifth starts a new stack: " << y;
    lastY = y;
  }
  struct Size {
    float amount;
    float scale;
  };
  for (Size c : {Size{160, 1.6f}, Size{10, 0.5f}, Size{50, 1.0f}}) {
    f.hub->CallFx("damage_hit", at, c.amount, engine::Color::Red());
    engine::GameObject* n = pool->fxPoolingList[1].effectPooled.back().Get();
    EXPECT_FLOAT_EQ(n->transform().localScale().x, c.scale) << "a " << c.amount << "-point hit, kept readable";
  }
}

}  // namespace
}  // namespace game::testing

// The hub's behaviour over time, on the shipped lead and mob.
namespace game {
namespace {

// Queued skills during a hit recovery: D is the way out, A and U are dropped.
TEST(ShippedHubTest, SkillsQueuedDuringHitRecovery) {
  struct Case {
    const char* action;
    bool fires;
  };
  for (Case c : {Case{"Skill D", true}, Case{"Skill A", false}, Case{"Skill U", false}}) {
    SCOPED_TRACE(c.action);
    kit::Arena arena;
    arena.Floor(-20, 20);
    kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true});
    // With full energy, a dropped SkillU can only be due to the hit recovery, not to a lack of
    // energy.
    f.skill->energySkillU = CharacterSkill::kFullEnergy;
    int fired = 0;
    // All three skills add to one counter, so a wrong skill firing would be noticed too. The
    // connections are kept in locals to stay alive for the whole case.
    auto a = f.hub->UseSkillA.Connect([&] { ++fired; });
    auto d = f.hub->UseSkillD.Connect([&] { ++fired; });
    auto u = f.hub->UseSkillU.Connect([&] { ++fired; });
    arena.Frames(10);
    // Recovery time is all the test sets; the hit reaction turns it into isHitted within the next
    // frames, and the assertion below confirms that before the skill is queued.
    f.takeHit->timeToRecovery = 1.0f;
    arena.Frames(2);
    ASSERT_TRUE(f.unit->isHitted);

    f.hub->actionQueue = c.action;
    arena.Frames(1);
    EXPECT_EQ(fired, c.fires ? 1 : 0);
    EXPECT_EQ(f.hub->actionQueue, "") << "a skill is either used or dropped, never retried";
    // Skill D ends the hit state and clears the remaining recovery, while a dropped A or U leaves
    // both running.
    EXPECT_EQ(f.unit->isHitted, !c.fires);
    EXPECT_EQ(f.takeHit->timeToRecovery > 0.0f, !c.fires);
  }
}

TEST(ShippedHubTest, AttackPressedDuringHitRecoveryStartsOnceRecovered) {
  kit::Arena arena;
  arena.Floor(-20, 20);
  kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true});
  int started = 0;
  auto c = f.combat->OnStartAttack.Connect([&] { ++started; });
  arena.Frames(30);
  f.takeHit->timeToRecovery = 0.3f;
  arena.Frames(1);
  f.hub->actionQueue = CharacterMainController::kNormalAttack;

  // About 0.2 s of the 0.3 s recovery have passed, so the attack must not have begun.
  arena.Step(0.2f);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(f.hub->actionQueue, CharacterMainController::kNormalAttack) << "the press waits in the queue";
  // Now about 0.4 s in total: the recovery is over and the waiting press goes through without
  // being repeated.
  arena.Step(0.2f);
  EXPECT_FALSE(f.unit->isHitted);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(f.stats->isAttacking);
  EXPECT_EQ(f.hub->actionQueue, "") << "spent once the attack really started";
}

TEST(ShippedHubTest, TheAirReleasesTheBlockEveryFrame) {
  kit::Arena arena;
  // No floor is added, so the fighter is in the air for all five frames.
  kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true, .y = 5.0f});  // nothing below
  for (int i = 0; i < 5; ++i) {
    // Set again before each frame, because a single release would not show that the hub repeats
    // it.
    f.unit->isBlocking = true;  // as a held block button would keep asking
    arena.Frames(1);
    EXPECT_FALSE(f.unit->isBlocking) << "frame " << i;
  }
}

TEST(ShippedHubTest, ClingingToAWallAlwaysGivesTheWallJump) {
  struct Case {
    bool clinging;
    bool charges;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.clinging ? "clinging" : "not clinging");
    kit::Arena arena;
    kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true, .y = 5.0f});
    // The charge count below means something only for a fighter whose jumps are charged.
    ASSERT_TRUE(f.hub->isJumpWithCharge);
    arena.Frames(1);
    int charges = 0;
    auto k = f.move->OnJumpCharge.Connect([&] { ++charges; });
    // Every other way to a charged jump is closed: jumps used up, cooldown running.
    f.move->currentJumpCount = f.move->maxJumpCount;
    // The remaining time is set along with the flag, so the two agree that a cooldown is running.
    f.hub->currentJumpCooldown = 0.5f;
    f.hub->isJumpCooldown = true;
    // The only difference between the two cases, so the charge can come from nothing but the wall.
    f.stats->isStickOnWall = c.clinging;
    f.hub->Jump(1.0f);
    EXPECT_EQ(charges, c.charges ? 1 : 0);
    // A refused jump must leave no trace: neither the wall jump flag nor isJumping may be set.
    EXPECT_EQ(f.move->flagJumpWall, c.charges);
    EXPECT_EQ(f.stats->isJumping, c.charges);
  }
}

TEST(ShippedHubTest, AWallJumpCutOffMidwayEndsOnLanding) {
  kit::Arena arena;
  arena.Floor(-20, 20);
  kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true, .y = 3.0f});
  f.hub->isJumpWall = true;  // "PreJumpWall" came, then a hit stopped the clip before "JumpWall"
  f.move->flagJumpWall = true;
  arena.Step(1.0f);
  // The cleanup is tied to landing, so the checks after it count only if the fighter has reached
  // the floor.
  ASSERT_TRUE(f.stats->onGround);
  EXPECT_FALSE(f.hub->isJumpWall);
  EXPECT_FALSE(f.move->flagJumpWall);
  // Move is refused while isJumpWall is set, so a flag left behind would keep the fighter from
  // walking.
  EXPECT_TRUE(f.hub->CekStatusCanUse(SkillType::Move));
}

TEST(ShippedHubTest, UnitColliderJoinsItsSidesLayerAndTheFeetTheFightersOwn) {
  struct Case {
    Faction faction;
    UnitType type;
    bool passThroughAlly;
    const char* layer;
  };
  // Bosses and elites take their side's plain collider layer. A mob takes the mob layer unless
  // passThroughAlly is set, which moves it to the plain one.
  const Case cases[] = {
      {Faction::enemy, UnitType::bos, false, "EnemyCollider"},
      {Faction::enemy, UnitType::mob, false, "EnemyMobCollider"},
      {Faction::enemy, UnitType::elite, true, "EnemyCollider"},
      {Faction::player, UnitType::bos, false, "PlayerCollider"},
      {Faction::player, UnitType::mob, false, "PlayerMobCollider"},
      {Faction::player, UnitType::mob, true, "PlayerCollider"},
      {Faction::enemy, UnitType::building, false, "Default"},  // other kinds keep their layer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << engine::EnumName(c.faction) << " " << engine::EnumName(c.type));
    kit::Arena arena;
    kit::Fighter f = arena.Spawn(kit::kGrunt, 0.0f, {.side = c.faction, .type = c.type});
    // Has to be set before the first frame, by the end of which the layer is expected to be
    // chosen.
    f.stats->passThroughAlly = c.passThroughAlly;
    arena.Frames(1);
    EXPECT_EQ(f.hub->unitCollider->gameObject().layer(), engine::Layers::NameToLayer(c.layer));
    // The feet collider follows the fighter object's own layer in every case, including the
    // building.
    EXPECT_EQ(f.hub->groundCollider->gameObject().layer(), f.go->layer());
  }
}

TEST(ShippedHubTest, RegistersWithTheRegistryJustAfterStart) {
  kit::Arena arena;
  arena.Floor(-20, 20);
  kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true});
  // The registry is reached through its static instance, so it must exist before its player field
  // is read.
  CharacterCounter* counter = CharacterCounter::instance;
  ASSERT_NE(counter, nullptr);
  arena.Frames(1);
  EXPECT_EQ(counter->player.Get(), nullptr) << "not yet: listeners subscribe before the first frame";
  // A short wait is enough for the delayed registration, after which the registry points at this
  // very fighter.
  arena.Step(0.05f);
  EXPECT_EQ(counter->player.Get(), f.go);
}

}  // namespace
}  // namespace game
