// The unit core's hit intake, statuses, timers and death, on small headless scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/game/units/UnitTestKit.h"

using namespace game;
using unittest::FakeHub;
using unittest::UnitSpec;
using unittest::UnitWorld;

namespace {

// Puts an attacker and a victim face to face and records the victim's events in a journal. Tests
// set flags on the victim directly, send it a hit or status, and read health, status list, journal
// and the hubs' energy.
class UnitBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // The opposite facings matter: the sign of a hit is compared with the way the victim faces to
    // tell front from behind.
    attacker = world.Make({.name = "Attacker", .faction = Faction::player, .type = UnitType::bos, .facing = -1});
    victim = world.Make({.name = "Victim", .facing = 1});
    // Both units start before the listeners are attached, so the journal opens empty for the test
    // body.
    world.scene.StepFrames(1);
    Listen();
  }
  // The connections are kept in members, so they last for the whole test and the tests can simply
  // read the journal.
  void Listen() {
    takeHit = victim->OnTakeHit.Connect([this](const Hit*, engine::GameObject*) { journal.push_back("takehit"); });
    anyHit = victim->OnTakeAnyHit.Connect([this](const Hit*, engine::GameObject*) { journal.push_back("anyhit"); });
    die = victim->OnDie.Connect([this](engine::GameObject*, engine::Vec2) { journal.push_back("die"); });
  }
  // A hit from the attacker, who faces left toward a victim facing right: from the front.
  Hit MakeHit(AttackType type, float amount = 20) const {
    Hit h;
    // The source is what lets the attacker earn energy; a hit without one still does damage.
    h.hitSource = &attacker->gameObject();
    h.hitType = type;
    h.amount = amount;
    // The weight from which energy is worked out, separate from the damage amount.
    h.atkValue = 10;
    // The sign is the direction of the blow. Pointing left at a victim who faces right, it comes
    // from the front and can be blocked.
    h.intensity = -1;
    h.stunDuration = 1;
    return h;
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(journal.begin(), journal.end(), what)); }
  // Searches the status list rather than isStatusStun, because the list changes within TakeHit
  // while the flag waits for the next tick.
  bool Stunned() const {
    for (auto& s : victim->statusEffect)
      if (s.statusName == "Stun") return true;
    return false;
  }

  UnitWorld world;
  UnitBase* attacker = nullptr;
  UnitBase* victim = nullptr;
  std::vector<std::string> journal;
  engine::Connection takeHit, anyHit, die;
};

// One row of the intake table: the victim's state, then the expected damage, event counts, stun
// and share of energy.
struct IntakeCase {
  const char* name;
  AttackType type;
  bool behind, blocking, semi, full, knockdown, dead;
  float damage;
  int takeHits, anyHits;
  bool stun;
  float energyShare;  // 1 taken, 0.5 blocked, 0 ignored
};

// A block from the front stops a normal hit completely but only halves a skill, which still stuns
// and raises OnTakeHit. Semi-invulnerability stops normal hits only; full invulnerability,
// knock-down and death stop both kinds. An ignored hit raises no event at all, whereas a blocked
// one still raises OnTakeAnyHit.
TEST_F(UnitBaseTest, IntakeRules) {
  const IntakeCase cases[] = {
      {"normal, front", AttackType::Normal, false, false, false, false, false, false, 20, 1, 1, true, 1},
      {"normal, blocked from the front", AttackType::Normal, false, true, false, false, false, false, 0, 0, 1, false, 0.5f},
      {"normal, block hit from behind", AttackType::Normal, true, true, false, false, false, false, 20, 1, 1, true, 1},
      {"skill, blocked from the front", AttackType::Skill, false, true, false, false, false, false, 10, 1, 1, true, 0.5f},
      {"skill, block hit from behind", AttackType::Skill, true, true, false, false, false, false, 20, 1, 1, true, 1},
      {"normal, semi-invulnerable", AttackType::Normal, false, false, true, false, false, false, 0, 0, 0, false, 0},
      {"skill, semi-invulnerable", AttackType::Skill, false, false, true, false, false, false, 20, 1, 1, true, 1},
      {"normal, full-invulnerable", AttackType::Normal, false, false, false, true, false, false, 0, 0, 0, false, 0},
      {"skill, full-invulnerable", AttackType::Skill, false, false, false, true, false, false, 0, 0, 0, false, 0},
      {"normal, knocked down", AttackType::Normal, false, false, false, false, true, false, 0, 0, 0, false, 0},
      {"skill, knocked down", AttackType::Skill, false, false, false, false, true, false, 0, 0, 0, false, 0},
      {"normal, dead", AttackType::Normal, false, false, false, false, false, true, 0, 0, 0, false, 0},
      {"skill, dead", AttackType::Skill, false, false, false, false, false, true, 0, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One victim serves all the rows, so each thing a row reads or a hit changes has to be reset
    // first: health, statuses, flags, journal, energy, effects and sounds.
    victim->currentHealth = 100;
    victim->statusEffect.clear();
    // The hit stays the same and the victim is turned instead. With a scale of -1 it faces the way
    // the blow travels, so the blow lands from behind.
    victim->transform().SetLocalScale({c.behind ? -1.0f : 1.0f, 1});
    victim->isBlocking = c.blocking;
    victim->isSemiInvulnerable = c.semi;
    victim->isFullInvulnerable = c.full;
    victim->isKnockdown = c.knockdown;
    // Set directly rather than through Die, so no death event enters the journal.
    victim->isAlive = !c.dead;
    journal.clear();
    FakeHub* vHub = UnitWorld::Hub(victim);
    FakeHub* aHub = UnitWorld::Hub(attacker);
    vHub->energy.clear();
    vHub->fx.clear();
    aHub->energy.clear();
    UnitWorld::Audio(victim)->played.clear();

    victim->TakeHit(MakeHit(c.type));

    EXPECT_FLOAT_EQ(100 - victim->currentHealth, c.damage);
    EXPECT_EQ(Count("takehit"), c.takeHits);
    EXPECT_EQ(Count("anyhit"), c.anyHits);
    EXPECT_EQ(Stunned(), c.stun);
    // A blocked hit of weight 10 gives the attacker 10 * 0.5 = 5 and the victim 5 * 1.2 = 6.
    EXPECT_FLOAT_EQ(vHub->EnergyTotal(), 10 * c.energyShare * 1.2f) << "victim earns 1.2 times the attacker";
    EXPECT_FLOAT_EQ(aHub->EnergyTotal(), 10 * c.energyShare);
    // Only the first effect is looked at, so the block effect has to come before any other.
    bool blockedShown = !vHub->fx.empty() && vHub->fx[0] == "damage_block";
    EXPECT_EQ(blockedShown, c.energyShare == 0.5f);
  }
}

// A hit without a sign comes from neither side, so the block does not apply and the full 20 is
// lost: 100 - 20 = 80.
TEST_F(UnitBaseTest, ZeroIntensityIsNeverBlocked) {
  victim->isBlocking = true;
  Hit h = MakeHit(AttackType::Normal);
  h.intensity = 0;
  victim->TakeHit(h);
  EXPECT_FLOAT_EQ(victim->currentHealth, 80);
}

// Reduction and block multiply: a skill of 100 against a reduction of 0.3 and a block loses 100 *
// 0.7 * 0.5 = 35.
TEST_F(UnitBaseTest, DamageReductionArithmetic) {
  struct Case {
    float reduce;
    AttackType type;
    bool blocking;
    float expectedLoss;
  } cases[] = {{0.0f, AttackType::Normal, false, 100}, {0.3f, AttackType::Normal, false, 70},
               {0.3f, AttackType::Skill, true, 35}, {1.0f, AttackType::Skill, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reduce);
    victim->statusEffect.clear();
    victim->isStatusDamageReduction = false;
    // Health is doubled so that even the unreduced hit of 100 leaves the victim alive for the next
    // case.
    victim->currentHealth = 200;
    victim->maxHealth = 200;
    victim->isBlocking = c.blocking;
    // The case with no reduction gives no status at all, and so serves as the baseline.
    if (c.reduce > 0) victim->TakeStatus({"DamageReduce", c.reduce, 5});
    world.scene.StepFrames(1);  // the flag is set by the tick
    victim->TakeHit(MakeHit(c.type, 100));
    EXPECT_FLOAT_EQ(200 - victim->currentHealth, c.expectedLoss);
  }
}

// A merge changes one field at most. A stronger amount is taken without touching the time; only
// otherwise is a longer duration taken. So 0.2 for 5 s followed by 0.5 for 2 s becomes 0.5 for 5
// s, not 2.
TEST_F(UnitBaseTest, BuffMergeRaisesTheAmountFirstElseTheDuration) {
  struct Case {
    const char* name;
    GiveStatus first, second;
    float amount, duration;
  } cases[] = {
      {"stronger keeps the clock", {"", 0.2f, 5}, {"", 0.5f, 2}, 0.5f, 5},
      {"weaker but longer extends", {"", 0.5f, 2}, {"", 0.2f, 5}, 0.5f, 5},
      {"weaker and shorter changes nothing", {"", 0.5f, 2}, {"", 0.3f, 1}, 0.5f, 2},
      {"equal amount, longer", {"", 0.5f, 2}, {"", 0.5f, 3}, 0.5f, 3},
  };
  for (const char* buff : {"DamageIncrease", "DamageReduce"}) {
    // Taken by value because the buff name is written into both statuses below, while the table is
    // shared by the two buffs.
    for (auto c : cases) {
      SCOPED_TRACE(std::string(buff) + ": " + c.name);
      victim->statusEffect.clear();
      int adds = 0;
      auto conn = victim->OnBuffAdd.Connect([&](int) { ++adds; });
      c.first.statusName = c.second.statusName = buff;
      victim->TakeStatus(c.first);
      victim->TakeStatus(c.second);
      ASSERT_EQ(victim->statusEffect.size(), 1u);
      EXPECT_FLOAT_EQ(victim->statusEffect[0].statusAmount, c.amount);
      EXPECT_FLOAT_EQ(victim->statusEffect[0].statusDuration, c.duration);
      EXPECT_EQ(adds, 1) << "a merge raises no second OnBuffAdd";
    }
  }
}

// No frame is stepped, so the durations are exact: 3 then 1 stays 3, and 5 replaces it. The count
// of one shows that stuns merge rather than stack.
TEST_F(UnitBaseTest, StunKeepsTheLongerDuration) {
  victim->RecieveStun(3);
  victim->RecieveStun(1);
  ASSERT_EQ(victim->statusEffect.size(), 1u);
  EXPECT_FLOAT_EQ(victim->statusEffect[0].statusDuration, 3);
  victim->RecieveStun(5);
  EXPECT_FLOAT_EQ(victim->statusEffect[0].statusDuration, 5);
  victim->RecieveStun(0);
  EXPECT_EQ(victim->statusEffect.size(), 1u) << "a zero stun adds nothing";
}

TEST_F(UnitBaseTest, StunCancelsTheFightersActionsEveryFrameThenEnds) {
  auto* stats = victim->GetComponent<Stats>();
  victim->RecieveStun(0.5f);
  for (int frame = 0; frame < 10; ++frame) {
    // Raised again before each frame, so the test fails if the stun cancels actions only when it
    // begins.
    stats->isAttacking = stats->isAction = stats->isUsingSkill = true;
    world.scene.StepFrames(1);
    EXPECT_FALSE(stats->isAttacking || stats->isAction || stats->isUsingSkill);
  }
  EXPECT_TRUE(victim->isStatusStun);
  // One cancel per frame for ten frames; all ten fall inside the 0.5 s stun, as the flag above
  // confirms.
  EXPECT_EQ(UnitWorld::Hub(victim)->stunCancels, 10);
  world.scene.StepSeconds(0.6f);
  EXPECT_FALSE(victim->isStatusStun);
  EXPECT_TRUE(victim->statusEffect.empty());
}

// Both buffs get the same duration so that they run out in the same tick, where removing one entry
// during the walk could make it pass over the next.
TEST_F(UnitBaseTest, TimedBuffRunsItsDurationAndExpiriesTogetherAreNotSkipped) {
  int removed[2] = {0, 0};
  // The event's buff number is used directly as an index, so it must be 0 or 1 for this array.
  auto conn = victim->OnBuffRemove.Connect([&](int i) { ++removed[i]; });
  victim->TakeStatus({"DamageIncrease", 0.5f, 0.1f});
  victim->TakeStatus({"DamageReduce", 0.3f, 0.1f});
  world.scene.StepFrames(1);
  // Despite its name this member holds the amount of the increase, 0 when there is none, while the
  // reduction member below is a plain flag.
  EXPECT_FLOAT_EQ(victim->isStatusDamageIncrease, 0.5f);
  EXPECT_TRUE(victim->isStatusDamageReduction);
  world.scene.StepSeconds(0.2f);
  EXPECT_EQ(removed[1], 1);
  EXPECT_EQ(removed[0], 1) << "the entry after a removed one is still ticked in the same walk";
  EXPECT_FLOAT_EQ(victim->isStatusDamageIncrease, 0);
  EXPECT_FALSE(victim->isStatusDamageReduction);
  EXPECT_TRUE(victim->statusEffect.empty());
}

// No frame is stepped after the resets: the entries, the increase and the remove events must all
// be settled inside TakeStatus, well before the 10 seconds are over.
TEST_F(UnitBaseTest, ResetsEndBuffsAtOnce) {
  int removed[2] = {0, 0};
  auto conn = victim->OnBuffRemove.Connect([&](int i) { ++removed[i]; });
  victim->TakeStatus({"DamageIncrease", 0.5f, 10});
  victim->TakeStatus({"DamageReduce", 0.3f, 10});
  // A reset acts by its name alone, so its amount and duration can be zero.
  victim->TakeStatus({"ResetDamageIncrease", 0, 0});
  victim->TakeStatus({"ResetDamageReduce", 0, 0});
  EXPECT_TRUE(victim->statusEffect.empty());
  EXPECT_EQ(removed[0], 1);
  EXPECT_EQ(removed[1], 1);
  EXPECT_FLOAT_EQ(victim->isStatusDamageIncrease, 0);
}

TEST_F(UnitBaseTest, UnknownOrEmptyStatusAndBuffLockAreHarmless) {
  victim->TakeStatus({"", 1, 1});
  victim->TakeStatus({"Poison", 1, 1});
  EXPECT_TRUE(victim->statusEffect.empty());
  victim->cannotTakeBuff = true;
  // The lock does not refuse the stun. It stops the ticking, so the entry is added but neither
  // counts down nor raises isStatusStun, even after 0.5 s against a duration of 0.1.
  victim->RecieveStun(0.1f);
  world.scene.StepSeconds(0.5f);
  ASSERT_EQ(victim->statusEffect.size(), 1u) << "an untickable unit keeps its statuses as they were";
  EXPECT_FLOAT_EQ(victim->statusEffect[0].statusDuration, 0.1f);
  EXPECT_FALSE(victim->isStatusStun);
}

// Tests the boundary: 20 - 20 is exactly 0, and the unit must not survive on it.
TEST_F(UnitBaseTest, HealthReachingExactlyZeroKills) {
  victim->currentHealth = 20;
  victim->TakeHit(MakeHit(AttackType::Normal, 20));
  EXPECT_FALSE(victim->isAlive);
  EXPECT_EQ(Count("die"), 1);
}

TEST_F(UnitBaseTest, KillingBlowRaisesOnDieBeforeOnTakeHit) {
  struct Case {
    AttackType type;
    // Energy is credited before the damage for a skill and after OnTakeHit for a normal hit. In
    // both, the death is announced first of the unit's own events, so an OnTakeHit listener may
    // find the unit already dead.
    std::vector<std::string> order;
  } cases[] = {{AttackType::Normal, {"die", "takehit", "energy", "anyhit"}},
               {AttackType::Skill, {"energy", "die", "takehit", "anyhit"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The previous case killed the victim. Setting the flag and the health is enough to bring it
    // back for another death.
    victim->isAlive = true;
    victim->currentHealth = 10;
    journal.clear();
    // Lets the victim's hub write its energy calls into the same journal, which puts them in order
    // with the events. The attacker's hub is not linked, so its share does not appear.
    UnitWorld::Hub(victim)->journal = &journal;
    victim->TakeHit(MakeHit(c.type, 50));
    UnitWorld::Hub(victim)->journal = nullptr;
    EXPECT_EQ(journal, c.order);
  }
}

TEST_F(UnitBaseTest, AUnitDiesOnce) {
  struct Case {
    const char* name;
    // Each entry delivers two blows that could each kill, to prove that the second, whichever way
    // it arrives, raises no further OnDie.
    std::function<void(UnitBase&)> blows;
  } cases[] = {
      {"two pit colliders", [](UnitBase& u) { u.ReceiveInstantDamage(1e8f, {0, 30}); u.ReceiveInstantDamage(1e8f, {0, 30}); }},
      {"a drain after the killing blow", [this](UnitBase& u) { u.TakeHit(MakeHit(AttackType::Normal, 500)); u.ReceiveInstantDamage(5, {}); }},
      {"Die called twice", [](UnitBase& u) { u.Die({}); u.Die({1, 1}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    victim->isAlive = true;
    victim->currentHealth = 100;
    journal.clear();
    c.blows(*victim);
    EXPECT_EQ(Count("die"), 1);
    EXPECT_FALSE(victim->isAlive);
  }
}

TEST_F(UnitBaseTest, DeathClearsStatusesAndLeavesTheObjectAlone) {
  victim->TakeStatus({"DamageIncrease", 0.5f, 10});
  victim->RecieveStun(2);
  victim->Die({});
  EXPECT_TRUE(victim->statusEffect.empty());
  // Die leaves the object active, so hiding or removing it is up to whoever listens to OnDie.
  EXPECT_TRUE(victim->gameObject().activeSelf());
  victim->TakeStatus({"Stun", 0, 1});
  EXPECT_EQ(victim->statusEffect.size(), 1u) << "a dead unit still accepts statuses";
}

TEST_F(UnitBaseTest, InstantHealIsCappedAndAnnounced) {
  // A non-null marker that is never dereferenced. Finding null afterwards proves both that the
  // listener ran and that it was given no hit.
  const Hit* seen = reinterpret_cast<const Hit*>(1);
  auto conn = victim->OnRecieveHp.Connect([&](const Hit* h, engine::GameObject*) { seen = h; });
  victim->currentHealth = 80;
  // The heal is applied within the call, despite a duration of 0: 80 + 50 is cut to the maximum of
  // 100.
  victim->TakeStatus({"GetHeal", 50, 0});
  EXPECT_FLOAT_EQ(victim->currentHealth, 100);
  EXPECT_EQ(seen, nullptr) << "an instant heal carries no hit";
}

TEST_F(UnitBaseTest, InvulnerabilityClearsItselfAfterAboutFourSeconds) {
  for (bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "semi");
    // A reference, so the same steps run on whichever flag the pass is testing.
    bool& flag = full ? victim->isFullInvulnerable : victim->isSemiInvulnerable;
    flag = true;
    // The two steps surround the limit: still set after 3.9 s, cleared by 4.1 s.
    world.scene.StepSeconds(3.9f);
    EXPECT_TRUE(flag);
    world.scene.StepSeconds(0.2f);
    EXPECT_FALSE(flag);
    // The unit needs a frame with the flag down so that its timer starts afresh; the next 3.9 s
    // then pass without the flag clearing.
    world.scene.StepFrames(1);
    flag = true;  // a new spell gets the full limit again
    world.scene.StepSeconds(3.9f);
    EXPECT_TRUE(flag);
    // Lowered by hand, with a frame after it, so this pass leaves no invulnerability behind for
    // the next one.
    flag = false;
    world.scene.StepFrames(1);
  }
}

// Each side receives a pair: a value from the hit's weight, and the other side's energyGiveValue.
// The victim therefore always sees 2 and the attacker 3. Weight 10 gives 12 and 10, halved to 6
// and 5 by a block; a knock-down skill without weight gives the victim 50.
TEST_F(UnitBaseTest, EnergySplitBetweenVictimAndAttacker) {
  attacker->energyGiveValue = 2;
  victim->energyGiveValue = 3;
  struct Case {
    const char* name;
    AttackType type;
    bool knockdown;
    float atkValue;
    bool blocking;
    std::pair<float, float> victimGets, attackerGets;
  } cases[] = {
      {"normal taken", AttackType::Normal, false, 10, false, {12, 2}, {10, 3}},
      {"normal blocked", AttackType::Normal, false, 10, true, {6, 2}, {5, 3}},
      {"knock-down skill with no weight", AttackType::Skill, true, 0, false, {50, 2}, {0, 3}},
      {"knock-down normal with no weight", AttackType::Normal, true, 0, false, {0, 2}, {0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Unblocked hits take 20 each, so health is restored to keep every case away from death.
    victim->currentHealth = 100;
    victim->isBlocking = c.blocking;
    UnitWorld::Hub(victim)->energy.clear();
    UnitWorld::Hub(attacker)->energy.clear();
    Hit h = MakeHit(c.type);
    h.atkValue = c.atkValue;
    h.isKnockdownHit = c.knockdown;
    victim->TakeHit(h);
    // Exactly one energy call per hub and hit is part of the rule, and the checks below index the
    // first entry.
    ASSERT_EQ(UnitWorld::Hub(victim)->energy.size(), 1u);
    ASSERT_EQ(UnitWorld::Hub(attacker)->energy.size(), 1u);
    EXPECT_FLOAT_EQ(UnitWorld::Hub(victim)->energy[0].first, c.victimGets.first);
    EXPECT_FLOAT_EQ(UnitWorld::Hub(victim)->energy[0].second, c.victimGets.second);
    EXPECT_FLOAT_EQ(UnitWorld::Hub(attacker)->energy[0].first, c.attackerGets.first);
    EXPECT_FLOAT_EQ(UnitWorld::Hub(attacker)->energy[0].second, c.attackerGets.second);
  }
}

// Shows that intake works without its usual partners: a prop with no hub or flag block, a hit with
// no source, and targets that are not units or are null.
TEST_F(UnitBaseTest, PropsAndStrangersTakeHitsQuietly) {
  UnitBase* barrel = world.Make({.name = "Barrel", .hp = 30, .type = UnitType::item, .hub = false, .stats = false});
  barrel->isBlocking = true;
  Hit h = MakeHit(AttackType::Normal, 10);
  h.ApplyHit(&barrel->gameObject());
  EXPECT_FLOAT_EQ(barrel->currentHealth, 30) << "a blocking prop blocks without a hub";
  h.hitSource.Reset();
  // The barrel is still blocking. Without a direction the hit gets past the block, so 30 - 10 = 20
  // can be seen.
  h.intensity = 0;
  h.ApplyHit(&barrel->gameObject(), true);
  EXPECT_FLOAT_EQ(barrel->currentHealth, 20) << "no attacker: damage without energy";
  // A plain object without a UnitBase: hits and buffs sent to it, like a hit on null, must simply
  // do nothing.
  engine::GameObject* rock = world.scene.CreateGameObject("Rock");
  h.ApplyHitUnitBase(rock);
  h.ApplyHitUnitBase(nullptr);
  GiveStatus{"Stun", 0, 1}.ApplyBuff(rock);
  GiveStatus{"Stun", 0, 1}.ApplyBuff(&barrel->gameObject());
  EXPECT_EQ(barrel->statusEffect.size(), 1u);
}

TEST_F(UnitBaseTest, HurtAndBlockedSoundsPlayOnTheUnitsAudio) {
  // The first hit lands and the second is blocked, so the list checks both the choice of sound and
  // that each hit plays just one.
  victim->TakeHit(MakeHit(AttackType::Normal));
  victim->isBlocking = true;
  victim->TakeHit(MakeHit(AttackType::Normal));
  EXPECT_EQ(UnitWorld::Audio(victim)->played, (std::vector<std::string>{"Hitted", "Blocked"}));
}

}  // namespace
