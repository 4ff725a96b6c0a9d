/*
 * Checks the checkers behind a fighter's skills: retreating, keeping a distance, collecting rocks,
 * hovering and running to a wall. Some tests ask a checker directly; others place it in the
 * brain's skillCheck list and wait for isDoingSkill, which marks that its solution is being
 * carried out. A switchTarget solution brings its own list of targets, and the brain takes the
 * front one as its target. Several tests also check that what a skill changed for its run, such as
 * tendencies, chase radius or target layers, is put back afterwards.
 */
#include "AiFixture.h"
#include "game/ai/AIHooks.h"
#include "game/ai/SkillChecker_GoToWall.h"
#include "game/ai/SkillChecker_KeepInDistance.h"
#include "game/ai/SkillChecker_MechaTronGoAbove.h"
#include "game/ai/SkillChecker_OnHitRetreat.h"
#include "game/ai/SkillChecker_RetreatFarthest.h"
#include "game/ai/SkillChecker_RockLaunch.h"
#include "game/units/Hit.h"

namespace game::testing {
namespace {

using State = AI_Basic::State;

// Carries no behaviour of its own; it only lets AddNamed attach something under the boulder's
// registered name.
class StandInRock : public engine::Component {};

// A retreat skill's memory of the brain's target layers.
class LayerMemory : public engine::Component, public TargetLayerMemory {
 public:
  engine::LayerMask saved;
  engine::LayerMask SavedTargetLayer() const override { return saved; }
};

class SkillCheckerTest : public AiTest {
 protected:
  template <class T>
  T* AddChecker(Fighter& f, engine::Vec2 local = {}) {
    // The object's name matters: the move solution test expects to read it back from the brain's
    // doingSkillStatus.
    engine::GameObject* g = scene->CreateGameObject("Skill Checker", &f.go->transform());
    g->transform().SetLocalPosition(local);
    return g->AddComponent<T>();
  }
  engine::GameObject* Marker(const char* name, engine::Vec2 at, const char* layer = "Ground") {
    engine::GameObject* g = AddBox(name, at, {0.5f, 0.5f}, layer);
    g->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);  // walked to, not into
    scene->FinishBuilding(g);
    return g;
  }
  static Hit HitFrom(engine::GameObject* source) {
    Hit h;
    // The retreat direction is worked out from where this object stands, so the source decides the
    // expected move.
    h.hitSource = source;
    h.amount = 1.0f;
    h.hitType = AttackType::Skill;
    return h;
  }
};

TEST_F(SkillCheckerTest, TwoHitsWithinTheRetreatWindowRetreatOnceFromTheFirstAttacker) {
  // The prey stands far outside the sight radius of 8, leaving the two close attackers as the only
  // sources of hits.
  StandOff(30.0f);
  Fighter left = AddFighter({-2.0f, 0}, {.faction = Faction::player, .type = UnitType::mob});
  Fighter right = AddFighter({2.0f, 0}, {.faction = Faction::player, .type = UnitType::mob});
  auto* retreat = AddChecker<SkillChecker_OnHitRetreat>(hunter);
  scene->StepFrames(2);
  hunter.unit->TakeHit(HitFrom(right.go));
  scene->StepSeconds(0.1f);
  hunter.unit->TakeHit(HitFrom(left.go));
  EXPECT_TRUE(retreat->CheckProblem());
  EXPECT_EQ(retreat->GetSolution().solutionType, ProblemSolution::moveLeft) << "away from the first attacker";
  EXPECT_FALSE(retreat->CheckProblem()) << "one retreat for the pair of hits";
  // This puts the next hit 0.45 s after the first and 0.35 s after the second, outside the window
  // that joined the hits 0.1 s apart.
  scene->StepSeconds(0.35f);
  hunter.unit->TakeHit(HitFrom(left.go));
  EXPECT_TRUE(retreat->CheckProblem()) << "a hit after the window is a new retreat";
  EXPECT_EQ(retreat->GetSolution().solutionType, ProblemSolution::moveRight);
}

TEST_F(SkillCheckerTest, AMoveSolutionRunsForItsDurationAndRestoresWhatItIgnored) {
  // The three tendencies differ and none is zero, so a value that was cleared, swapped or not
  // given back shows up. At 1.3 units the prey is inside the keep-away box, which reaches 2 to
  // each side.
  StandOff(1.3f, {.agressiveness = 0.7f, .skillTendency = 0.4f, .defensiveness = 0.2f});
  auto* keep = AddChecker<SkillChecker_KeepInDistance>(hunter);
  auto* box = keep->gameObject().AddComponent<HitBox>();
  box->size = {4.0f, 2.0f};
  keep->checkDistance = box;
  keep->solution.duration = 0.5f;
  // Ignoring attack sets agressiveness to 0 for the run, and ignoring chase does the same to the
  // chase radius; both are expected back at the end.
  keep->solution.ignoreAttack = keep->solution.ignoreChase = true;
  brain.ai->skillCheck = {keep};
  const float x0 = hunter.position().x;
  for (int i = 0; i < 10 && !brain.ai->isDoingSkill; ++i) scene->StepFrames(1);
  ASSERT_TRUE(brain.ai->isDoingSkill);
  EXPECT_EQ(brain.ai->doingSkillStatus, "Skill Checker");
  EXPECT_EQ(brain.ai->agressiveness, 0.0f);
  EXPECT_EQ(brain.chase->radius, 0.0f);
  EXPECT_FLOAT_EQ(brain.ai->skillTendency, 0.4f) << "not ignored, not touched";
  keep->isActive = false;  // one run is enough to watch
  // Longer than the solution's 0.5 s, so the run is over and the restored values can be read.
  scene->StepSeconds(0.6f);
  EXPECT_FALSE(brain.ai->isDoingSkill);
  EXPECT_FLOAT_EQ(brain.ai->agressiveness, 0.7f);
  EXPECT_FLOAT_EQ(brain.chase->radius, 10.0f);
  EXPECT_LT(hunter.position().x, x0 - 0.5f) << "backed away from the target on its right";
}

TEST_F(SkillCheckerTest, RetreatEndsNearThePointAndRestoresTheTargetLayers) {
  StandOff(30.0f);
  engine::GameObject* section = scene->CreateGameObject("Section");
  engine::GameObject* nearPoint = Marker("Near Point", {4.0f, 0.5f});
  engine::GameObject* farPoint = Marker("Far Point", {14.0f, 0.5f});
  // Both points share one parent because the choice is made by their position within the section:
  // 14 qualifies and 4 does not.
  for (engine::GameObject* p : {nearPoint, farPoint}) p->transform().SetParent(&section->transform());
  auto* retreat = AddChecker<SkillChecker_RetreatFarthest>(hunter);
  auto* area = retreat->gameObject().AddComponent<HitBox>();
  area->type = HitBoxType::radial;
  // Wide enough to take in both points, so the near one is not dropped merely for being out of the
  // area.
  area->radius = 20.0f;
  retreat->radiusChekPlatformToRetreat = area;
  retreat->targetLayer = engine::LayerMask::GetMask({"Ground"});
  retreat->solution = {ProblemSolution::switchTarget, 10.0f};
  auto* memory = hunter.go->AddComponent<LayerMemory>();
  scene->StepFrames(2);
  // Read before the layers are cleared, as the memory component and the final comparison both need
  // the original mask.
  const engine::LayerMask hunted = brain.ai->targetDetectionLayer;
  memory->saved = hunted;
  brain.ai->targetDetectionLayer = {};  // the cloak hides the fighter and blinds its hunt
  brain.ai->skillCheck = {retreat};

  retreat->Retreat();
  ASSERT_TRUE(retreat->isRetreat);
  ASSERT_EQ(retreat->solution.targetSolution.size(), 1u);
  EXPECT_EQ(retreat->solution.targetSolution[0].Get(), farPoint) << "only points past x 12 in their section";
  scene->StepFrames(2);
  ASSERT_TRUE(brain.ai->isDoingSkill);
  EXPECT_EQ(brain.ai->target.Get(), farPoint);
  // The retreat ends by coming near the point, not by reaching it exactly; the limit of 600 frames
  // is 10 s at 60 frames a second, the same as the solution's duration.
  for (int i = 0; i < 600 && retreat->isRetreat; ++i) scene->StepFrames(1);
  EXPECT_FALSE(retreat->isRetreat);
  EXPECT_LT(engine::Vec2::Distance(hunter.position(), farPoint->transform().position()), 5.5f);
  EXPECT_EQ(brain.ai->targetDetectionLayer, hunted);
  scene->StepFrames(2);
  EXPECT_FALSE(brain.ai->isDoingSkill);
  // Within 5.5 of the point at x = 14, the hunter is still more than 10 units from the prey at 30.
  // That is beyond its sight, so the restored layers give it nobody to chase.
  EXPECT_EQ(brain.ai->currentState, State::idle);
}

TEST_F(SkillCheckerTest, OnePruningPassDropsOnlyTheRockOutOfReach) {
  if (!engine::ComponentRegistry::Find("RockBoulder"))
    engine::ComponentRegistry::Register<StandInRock>("RockBoulder");
  AddGround({0, -0.5f}, {60, 1});
  Fighter f = AddFighter({0, 0});
  auto* rocks = AddChecker<SkillChecker_RockLaunch>(f);
  auto* area = rocks->gameObject().AddComponent<HitBox>();
  area->type = HitBoxType::radial;
  area->radius = 6.0f;
  rocks->rockDetector = area;
  rocks->targetLayer = engine::LayerMask::GetMask({"DestroyableItem"});
  engine::GameObject* first = AddBox("Rock 1", {3.0f, 0.5f}, {0.5f, 0.5f}, "DestroyableItem");
  engine::GameObject* second = AddBox("Rock 2", {4.0f, 0.5f}, {0.5f, 0.5f}, "DestroyableItem");
  for (engine::GameObject* r : {first, second}) {
    ASSERT_TRUE(AddNamed(*r, "RockBoulder"));
    scene->FinishBuilding(r);
  }
  scene->StepFrames(2);
  ASSERT_TRUE(rocks->CheckProblem());
  ASSERT_EQ(rocks->solution.targetSolution.size(), 2u);
  EXPECT_EQ(rocks->solution.targetSolution[0].Get(), first) << "nearest first";
  EXPECT_TRUE(rocks->CheckProblem());
  EXPECT_EQ(rocks->solution.targetSolution.size(), 2u) << "a rock seen again is not listed twice";
  // At x = 20 the rock is outside the radius of 6. It is also the first entry, so the pass has to
  // remove it and still keep the one that follows.
  first->transform().SetPosition({20.0f, 0.5f});
  rocks->CheckSurround();
  ASSERT_EQ(rocks->solution.targetSolution.size(), 1u);
  EXPECT_EQ(rocks->solution.targetSolution[0].Get(), second);
  // The list holds handles and not the rocks themselves, so an entry can outlive its rock until
  // CheckSurround drops it.
  scene->Destroy(second);
  scene->StepFrames(1);
  rocks->CheckSurround();
  EXPECT_TRUE(rocks->solution.targetSolution.empty()) << "a broken rock is forgotten";
}

TEST_F(SkillCheckerTest, AFlyerHoversAboveItsTargetAndFallsWhileStunned) {
  // The combat box spans x -0.4 to 2 around the hunter, so a prey at 1.3 brings the brain into
  // combat.
  StandOff(1.3f);
  auto* hover = AddChecker<SkillChecker_MechaTronGoAbove>(hunter);
  scene->StepFrames(3);
  ASSERT_EQ(brain.ai->currentState, State::combat);
  // The answer stays false because this checker acts on the fighter directly, switching gravity
  // off and starting the rise, and hands the brain no solution.
  EXPECT_FALSE(hover->CheckProblem());
  EXPECT_EQ(hunter.rb->gravityScale(), 0.0f);
  EXPECT_TRUE(hunter.stats->isJumping || hunter.stats->isInputJumping || hunter.velocity().y > 0.0f)
      << "target less than 5 below: rise";
  hunter.unit->isStatusStun = true;
  // Called for its effect alone: while the fighter is stunned, gravity returns to 1 so that it can
  // fall.
  hover->CheckProblem();
  EXPECT_EQ(hunter.rb->gravityScale(), 1.0f);
}

TEST_F(SkillCheckerTest, GoToWallChasesTheNearestWallPointUntilAtAWall) {
  StandOff(30.0f);
  engine::GameObject* farWall = Marker("Far Wall", {-9.0f, 1.0f}, "Ground");
  engine::GameObject* nearWall = Marker("Near Wall", {5.0f, 1.0f}, "Ground");
  auto* go = AddChecker<SkillChecker_GoToWall>(hunter);
  auto* box = go->gameObject().AddComponent<HitBox>();
  box->size = {1.6f, 1.0f};
  go->inWallDetector = box;
  go->targetLayer = engine::LayerMask::GetMask({"Ground"});
  // The farther point is listed first on purpose: it is 9 units away and the other 5, so the
  // expected front entry shows that the checker sorts the list.
  go->solution = {ProblemSolution::switchTarget, 8.0f, {farWall, nearWall}};
  scene->StepFrames(2);
  ASSERT_TRUE(go->CheckProblem());
  EXPECT_EQ(go->solution.targetSolution[0].Get(), nearWall) << "nearest first";
  brain.ai->skillCheck = {go};
  // At 60 frames a second, 400 frames are about 6.7 s, less than the solution's 8 s, so an empty
  // list comes from arriving at the wall and not from the time running out.
  for (int i = 0; i < 400 && !go->solution.targetSolution.empty(); ++i) scene->StepFrames(1);
  EXPECT_TRUE(go->solution.targetSolution.empty()) << "the list clears at the wall";
  EXPECT_NEAR(hunter.position().x, 5.0f, 1.5f);
  EXPECT_FALSE(go->CheckProblem()) << "at the wall, nothing to do";
}

}  // namespace
}  // namespace game::testing
