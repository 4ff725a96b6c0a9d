// The stagger armour on the shipped elite enforcer, whose data asks for a stagger bar:
// how hits wear it down and break it, how it refills, what it resists, and its look.
#include "game/character/Character_StaggerBar.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/character/Fx_StaggerResistArmor.h"
#include "game/skills/Skill_ReravarPrime.h"
#include "game/skills/Skill_SpiderCyborg.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

Hit Blow(float staggerGive, bool knock = false, AttackType type = AttackType::Normal) {
  Hit h;
  h.amount = 1.0f;
  h.hitType = type;
  h.staggerGive = staggerGive;
  h.isKnockdownHit = knock;
  h.force = {1.0f, 0.0f};
  return h;
}

class Character_StaggerBarTest : public testing::Test {
 protected:
  kit::Arena arena{"Stagger arena"};
  kit::Fighter elite;
  Character_StaggerBar* bar = nullptr;
  std::vector<std::pair<std::string, float>> events;

  void SetUp() override {
    arena.Floor(-20, 20);
    elite = arena.Spawn(kit::kEnforcerElite, 0.0f, {.side = Faction::enemy, .type = UnitType::elite});
    arena.Frames(2);
    bar = elite.go->GetComponent<Character_StaggerBar>();
    ASSERT_NE(bar, nullptr) << "the elite's data asks for a stagger bar";
    bar->staggerBarMax = 10.0f;
    bar->currentStaggerBar = 10.0f;
    bar->staggerBarRegenSpeed = 4.0f;
    bar->staggerBarChargeTimeSpace = 1.0f;
    for (auto [name, e] : {std::pair{"charge", &bar->OnCharge}, {"decrease", &bar->OnDecrease},
                           {"empty", &bar->OnEmpty}, {"full", &bar->OnFull}})
      e->Connect([this, n = std::string(name)](float p) { events.emplace_back(n, p); }).Release();
  }
  void Take(const Hit& h) { elite.unit->TakeHit(h); }
};

TEST_F(Character_StaggerBarTest, HitsWearTheBarDownAndTheHitAfterItEmptiesBreaksIt) {
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, Character_StaggerBar::kBasicResistance);
  EXPECT_TRUE(elite.takeHit->isStaggerKnockdownNormalResist);
  const float left[] = {6.0f, 2.0f, -2.0f};
  for (float expected : left) {
    Take(Blow(4.0f));
    EXPECT_FLOAT_EQ(bar->currentStaggerBar, expected);
    EXPECT_TRUE(bar->isStaggerActive) << "the hit that empties the bar does not yet break it";
    EXPECT_FALSE(elite.unit->isHitted) << "a plain hit under the resistance does not stagger";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "decrease");
    EXPECT_FLOAT_EQ(events.back().second, expected / 10.0f);
  }
  Take(Blow(4.0f));
  EXPECT_FALSE(bar->isStaggerActive);
  EXPECT_FLOAT_EQ(bar->currentStaggerBar, 0.0f);
  EXPECT_EQ(events.back(), (std::pair<std::string, float>{"empty", 0.0f}));
  // The broken armour gives the fighter its own resistances back.
  const float own = elite.unit->unitData->staggerResist;
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, own);
  EXPECT_FALSE(elite.takeHit->isStaggerKnockdownNormalResist);
  Take(Blow(own + 1.0f));
  EXPECT_TRUE(elite.unit->isHitted) << "now a plain hit staggers";
}

TEST_F(Character_StaggerBarTest, AKnockDownThatGetsThroughBreaksTheArmourAtOnce) {
  struct Case {
    const char* name;
    Hit hit;
  };
  const Case cases[] = {
      {"skill knock-down (not resisted)", Blow(1.0f, true, AttackType::Skill)},
      {"normal knock-down with the resistance lifted", Blow(1.0f, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->isStaggerActive = true;
    bar->currentStaggerBar = 10.0f;
    arena.Frames(1);
    if (c.hit.hitType == AttackType::Normal) elite.takeHit->isStaggerKnockdownNormalResist = false;
    elite.unit->isKnockdown = false;
    Take(c.hit);
    EXPECT_FALSE(bar->isStaggerActive);
    EXPECT_FLOAT_EQ(bar->currentStaggerBar, 0.0f);
    EXPECT_EQ(events.back().first, "empty");
  }
  // A normal knock-down the up armour resists leaves the bar standing.
  elite.unit->isKnockdown = false;
  bar->isStaggerActive = true;
  bar->currentStaggerBar = 10.0f;
  arena.Frames(1);
  EXPECT_TRUE(elite.takeHit->isStaggerKnockdownNormalResist);
  Take(Blow(1.0f, true));
  EXPECT_TRUE(bar->isStaggerActive);
  EXPECT_FLOAT_EQ(bar->currentStaggerBar, 9.0f);
}

TEST_F(Character_StaggerBarTest, ABrokenBarRefillsAtOnceAndAnUpOneWaitsAfterAHit) {
  // Broken: 4 a second from nothing, up again when full, 2.5 s later.
  Take(Blow(10.0f));
  Take(Blow(1.0f));
  ASSERT_FALSE(bar->isStaggerActive);
  arena.Step(1.0f);
  EXPECT_NEAR(bar->currentStaggerBar, 4.0f, 0.1f);
  EXPECT_FALSE(bar->isStaggerActive);
  arena.Step(1.6f);
  EXPECT_TRUE(bar->isStaggerActive);
  EXPECT_FLOAT_EQ(bar->currentStaggerBar, 10.0f);
  EXPECT_EQ(events.back(), (std::pair<std::string, float>{"full", 1.0f}));
  // Up: a hit holds the recharge back for the authored 1 s.
  Take(Blow(4.0f));
  arena.Step(0.9f);
  EXPECT_FLOAT_EQ(bar->currentStaggerBar, 6.0f);
  arena.Step(0.6f);
  EXPECT_GT(bar->currentStaggerBar, 7.0f);
  EXPECT_LT(bar->currentStaggerBar, 9.0f);
}

TEST_F(Character_StaggerBarTest, TheArmourShowsFlashesAndBurstsOffThenReturnsWithTheBar) {
  engine::GameObject* fx = bar->fxStagger.Get();
  ASSERT_NE(fx, nullptr);
  auto* look = fx->GetComponent<Fx_StaggerResistArmor>();
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(fx->activeSelf());
  Take(Blow(4.0f));
  arena.Frames(1);
  EXPECT_STREQ(look->state(), "Hit");
  Take(Blow(10.0f));
  Take(Blow(1.0f));
  arena.Frames(1);
  EXPECT_STREQ(look->state(), "Destroy");
  arena.Step(Fx_StaggerResistArmor::kBreakTime + 0.1f);
  EXPECT_FALSE(fx->activeSelf()) << "the burst switches the armour's look off";
  arena.StepUntil([&] { return bar->isStaggerActive; }, 5.0f);
  arena.Frames(1);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_STREQ(look->state(), "Idle");
}

TEST_F(Character_StaggerBarTest, DeathBurstsTheArmourForGood) {
  engine::GameObject* fx = bar->fxStagger.Get();
  ASSERT_NE(fx, nullptr);
  elite.unit->ReceiveInstantDamage(99999.0f, {});
  EXPECT_FALSE(bar->isStaggerActive);
  EXPECT_EQ(events.back(), (std::pair<std::string, float>{"empty", 0.0f}));
  arena.Step(2.9f);  // the body lies until it is removed at 3 s; a bar of 10 refills in 2.5
  EXPECT_FALSE(bar->isStaggerActive) << "no armour comes back on the body";
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(Character_StaggerBarTest, ABracingSkillsResistanceOutlivesTheArmour) {
  bar->SetOwnStaggerResistance(10.0f);
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, Character_StaggerBar::kBasicResistance)
      << "the up armour keeps its own figure";
  Take(Blow(10.0f));
  Take(Blow(1.0f));
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, 10.0f) << "the broken armour hands back the skill's";
  arena.Frames(3);
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, 10.0f) << "and no frame writes over it";
}

// Skills that brace or arm a fighter change its own resistances through the armour's
// calls: an up armour keeps its figures for what it covers, a broken one hands back the
// skill's, and the fighter's own come back when the skill ends, is knocked out of it, or
// its wearer dies.
struct Resists {
  float stagger;
  bool knockdownNormal, skillHit, knockdownSkill;
};

void ExpectResists(const kit::Fighter& f, const Resists& own) {
  const Character_TakeHit& t = *f.takeHit;
  EXPECT_FLOAT_EQ(OwnStaggerResistance(t), own.stagger);
  EXPECT_EQ(OwnResistOn(t, OwnResist::KnockdownNormal), own.knockdownNormal);
  EXPECT_EQ(OwnResistOn(t, OwnResist::SkillHit), own.skillHit);
  EXPECT_EQ(OwnResistOn(t, OwnResist::KnockdownSkill), own.knockdownSkill);
  const auto* bar = f.go->GetComponent<Character_StaggerBar>();
  const bool up = bar && bar->isStaggerActive;
  EXPECT_FLOAT_EQ(t.staggerResistance, up && bar->atkBasic ? Character_StaggerBar::kBasicResistance : own.stagger);
  EXPECT_EQ(t.isStaggerKnockdownNormalResist, (up && bar->atkKnockdown) || own.knockdownNormal);
  EXPECT_EQ(t.isStaggerSkillHitResist, (up && bar->skillBasic) || own.skillHit);
  EXPECT_EQ(t.isStaggerKnockdownSkillResist, (up && bar->skillKnockdown) || own.knockdownSkill);
}

enum class Ending { Finish, TimeOut, KnockDown, Death };

TEST(StaggerResistingSkillsTest, SkillsChangeTheFightersOwnResistancesAndGiveThemBack) {
  constexpr const char* kDefender = "templates/fighters/Defender.json";
  constexpr const char* kBandit = "templates/fighters/Bandit.json";
  constexpr const char* kBanditbot = "templates/fighters/Banditbot.json";
  constexpr const char* kCyborg = "templates/fighters/SpiderCyborg.json";
  const Resists braced{10.0f, false, false, false}, defender{2.0f, false, false, false},
      bandit{1.0f, false, false, false}, buffed{10.0f, true, true, false}, reravar{5.0f, false, false, false},
      cyber{8.0f, true, true, true}, cyborg{3.0f, false, false, false};
  auto brace = [](kit::Fighter& f) { f.skills->SkillD(); };
  auto buff = [](kit::Fighter& f) { f.skills->ActionSkill("SkillDRecieveBuff"); };
  auto form = [](kit::Fighter& f) { f.skills->ActionSkill("Cyberform"); };
  struct Case {
    const char* kind;
    bool wearArmour;  // give a kind without one the default armour
    std::function<void(kit::Fighter&)> start;
    Resists during;
    Ending ending;
    Resists after;
  };
  const Case cases[] = {
      {kDefender, true, brace, braced, Ending::Finish, defender},
      {kDefender, false, brace, braced, Ending::KnockDown, defender},
      {kBandit, false, brace, braced, Ending::Death, bandit},
      {kBanditbot, true, brace, braced, Ending::KnockDown, bandit},
      {kit::kReravarPrime, true, buff, buffed, Ending::TimeOut, reravar},
      {kit::kReravarPrime, false, buff, buffed, Ending::KnockDown, buffed},
      {kit::kReravarPrimeBoss, true, buff, buffed, Ending::Death, reravar},
      {kCyborg, false, form, cyber, Ending::TimeOut, cyborg},
      {kCyborg, false, form, cyber, Ending::KnockDown, cyber},
      {kCyborg, false, form, cyber, Ending::Death, cyborg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " ending " + std::to_string(static_cast<int>(c.ending)));
    kit::Arena arena{"Resisting skills"};
    arena.Floor(-20, 20);
    kit::Fighter f = arena.Spawn(c.kind, 0.0f, {.side = Faction::enemy});
    arena.Frames(2);
    ASSERT_NE(f.skills, nullptr);
    if (c.wearArmour && !f.go->GetComponent<Character_StaggerBar>()) f.go->AddComponent<Character_StaggerBar>();
    arena.Frames(2);
    auto* bar = f.go->GetComponent<Character_StaggerBar>();

    c.start(f);
    arena.Frames(1);
    ExpectResists(f, c.during);
    if (bar) {
      // Broken mid-skill: the skill's figures stand, not the ones from before it.
      bar->currentStaggerBar = 0.0f;
      f.unit->TakeHit(Blow(1.0f));
      ASSERT_FALSE(bar->isStaggerActive);
      ExpectResists(f, c.during);
    }

    switch (c.ending) {
      case Ending::Finish: f.skills->ActionSkill("SkillFinish"); break;
      case Ending::TimeOut:
        if (auto* r = dynamic_cast<Skill_ReravarPrime*>(f.skills)) arena.Step(r->buffStaggerTimeLeft + 0.2f);
        if (auto* s = dynamic_cast<Skill_SpiderCyborg*>(f.skills)) {
          s->cyberformTimeLeft = 0.0f;
          arena.StepUntil([&] { return !s->isCyberform; }, 1.0f);
          s->ActionSkill("BackNormal");
        }
        break;
      case Ending::KnockDown: f.unit->TakeHit(Blow(1.0f, true, AttackType::Skill)); break;
      case Ending::Death: f.unit->ReceiveInstantDamage(99999.0f, {}); break;
    }
    arena.Frames(2);
    ExpectResists(f, c.after);
    if (auto* r = dynamic_cast<Skill_ReravarPrime*>(f.skills); r && r->fxBuffArmor)
      EXPECT_EQ(r->fxBuffArmor->activeSelf(), r->isBuffStagger) << "the aura shows while the buff holds";
    if (bar && c.ending != Ending::Death) {
      // And the armour, up again, lays its figures over the fighter's own.
      arena.StepUntil([&] { return bar->isStaggerActive; }, 10.0f);
      arena.Frames(2);
      ASSERT_TRUE(bar->isStaggerActive);
      ExpectResists(f, c.after);
    }
  }
}

// The leads' boss variants wear an armour of their own; the same template made the
// player's fighter (autoplay does so) wears none, as the lead's data asks.
TEST(StaggerArmourTemplatesTest, ALeadsBossVariantArmoursTheBossNotThePlayerMadeFromIt) {
  for (const char* boss : {kit::kReravarPrimeBoss, kit::kDarerodIroBoss}) {
    for (bool asPlayer : {false, true}) {
      SCOPED_TRACE(std::string(boss) + (asPlayer ? " as the player" : " as the boss"));
      kit::Arena arena{"Lead armour"};
      arena.Floor(-20, 20);
      kit::Fighter f = arena.Spawn(boss, 0.0f, {.side = asPlayer ? Faction::player : Faction::enemy, .player = asPlayer});
      arena.Frames(3);
      auto* bar = f.go->GetComponent<Character_StaggerBar>();
      ASSERT_NE(bar, nullptr) << "authored on the boss variant";
      EXPECT_EQ(bar->enabled(), !asPlayer);
      EXPECT_EQ(f.stats->hasStaggerBar, !asPlayer) << "the HUD shows the bar of the boss only";
      ASSERT_NE(bar->fxStagger.Get(), nullptr);
      EXPECT_EQ(bar->fxStagger->activeSelf(), !asPlayer);
      EXPECT_FLOAT_EQ(f.takeHit->staggerResistance,
                      asPlayer ? f.unit->unitData->staggerResist : Character_StaggerBar::kBasicResistance);
      EXPECT_EQ(f.takeHit->isStaggerKnockdownNormalResist, !asPlayer);
    }
  }
}

}  // namespace
}  // namespace game
