/*
 * Builds small arenas of boxes and checks how obstacle checkers turn what lies around a fighter
 * into a Solution, a move type with a duration. A checker sits on a child of the fighter, and the
 * scene is stepped a few frames before it is asked. Some tests call CheckProblem by hand and read
 * the solution; others put the checker in the brain's problemCheck list, let the scene run and
 * judge by where the hunter ends up. Tests with several cases build a new scene and reset the
 * clock for each one, so no box or timer carries over.
 */
#include <algorithm>

#include "AiFixture.h"
#include "game/ai/ProblemChecker_HoleJump.h"
#include "game/ai/ProblemChecker_InDistance.h"
#include "game/ai/ProblemChecker_Stuck.h"
#include "game/ai/ProblemChecker_StuckOnHead.h"
#include "game/ai/ProblemChecker_WallInFront.h"
#include "game/ai/ProblemChecker_WallToClimb.h"
#include "game/character/GroundType.h"

namespace game::testing {
namespace {

using State = AI_Basic::State;

// Stands in for the boulder prop where that kind is not linked in: the checker knows
// boulders only by their registered name.
class StandInBoulder : public engine::Component {};

// The registry outlives a single scene, so the name is looked up first. A boulder kind that is
// already registered keeps its place, and repeated calls from the case loop register nothing
// twice.
void EnsureBoulderKind() {
  if (!engine::ComponentRegistry::Find("RockBoulder"))
    engine::ComponentRegistry::Register<StandInBoulder>("RockBoulder");
}

class ProblemCheckerTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    // The hole test's probe count is derived from these two values, so changing either one moves
    // the expected count and the distance at which a landing still counts as in reach.
    data.moveSpeed = 4.0f;
    data.jumpForce = 12.0f;
  }

  engine::GameObject* Solid(const char* name, engine::Vec2 centre, engine::Vec2 size, const char* layer = "Ground") {
    engine::GameObject* g = AddBox(name, centre, size, layer);
    // Finishing comes last, once the collider and layer are set. A piece that needs further
    // components has to use AddBox and call FinishBuilding itself.
    scene->FinishBuilding(g);
    return g;
  }

  // A checker on a child of the fighter at `local`, with its hit box on the same object.
  template <class T>
  T* AddChecker(Fighter& f, engine::Vec2 local, engine::Vec2 boxSize = {}) {
    // The object is created dormant and finished at the end, so the position, hit box and checker
    // are all in place by then.
    engine::GameObject* g = scene->CreateDormant("Checker", &f.go->transform());
    g->transform().SetLocalPosition(local);
    // A zero width means no hit box, which suits the checkers that work by distance alone. When
    // there is one, the caller still has to assign it to the checker's own field, such as
    // problemChecker or checkDistance.
    if (boxSize.x > 0.0f) {
      auto* box = g->AddComponent<HitBox>();
      box->size = boxSize;
    }
    T* c = g->AddComponent<T>();
    scene->FinishBuilding(g);
    return c;
  }
};

TEST_F(ProblemCheckerTest, HoleJumpProbesAsManyLandingColumnsAsTheJumpReaches) {
  // Centred on -10 and 20 wide, the floor ends at x = 0. The box is centred at -0.5 + 0.8 = 0.3
  // and spans 0.15 to 0.45, so it lies wholly past the rim.
  Solid("Floor", {-10.0f, -0.5f}, {20, 1});
  Fighter f = AddFighter({-0.5f, 0});
  auto* hole = AddChecker<ProblemChecker_HoleJump>(f, {0.8f, -0.9f}, {0.3f, 0.3f});
  hole->problemChecker = hole->GetComponent<HitBox>();
  scene->StepFrames(2);
  // The product is 2.4 and is rounded down, so a partly reached third column is not probed.
  EXPECT_EQ(hole->LandingProbeCount(), 2) << "floor(4 * 0.5 * 12 / 10)";
}

TEST_F(ProblemCheckerTest, HoleJumpJumpsAcrossWalksInOrStandsByWhatLiesBeyond) {
  struct Case {
    const char* what;
    float landingStartX;  // where the floor resumes past the hole (0 = no far floor)
    bool floorBelow;
    ProblemSolution solution;
    float duration;
  };
  // The floor resuming at x = 1 is within the two probes, while 6 is beyond them. Without a
  // landing, a floor below is enough to walk in for 0.2 s; with neither, the answer is to stand
  // for 3 s.
  const Case cases[] = {
      {"landing in reach", 1.0f, false, ProblemSolution::jumpForward, 1.5f},
      {"landing out of reach, a floor below", 6.0f, true, ProblemSolution::moveRight, 0.2f},
      {"a bottomless drop", 0.0f, false, ProblemSolution::stop, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replacing the scene destroys the previous one with its fighter and checker, so everything
    // the case uses is created again below.
    scene = std::make_unique<engine::Scene>("Hole");
    engine::Time::Reset();
    Solid("Floor", {-10.0f, -0.5f}, {20, 1});
    // The far floor is 20 wide, so adding 10 to the centre puts its left edge exactly at
    // landingStartX: 1 gives a centre of 11 and an edge at 1.
    if (c.landingStartX > 0.0f) Solid("Far", {c.landingStartX + 10.0f, -0.5f}, {20, 1});
    if (c.floorBelow) Solid("Pit", {0.0f, -12.0f}, {60, 1});
    Fighter f = AddFighter({-0.5f, 0});
    auto* hole = AddChecker<ProblemChecker_HoleJump>(f, {0.8f, -0.9f}, {0.3f, 0.3f});
    hole->problemChecker = hole->GetComponent<HitBox>();
    hole->problemLayer = engine::LayerMask::GetMask({"Ground", "Platform"});
    scene->StepFrames(3);
    // Checked before the checker is asked, so that a fighter which has not landed shows up as a
    // set-up failure and not as a wrong answer.
    ASSERT_TRUE(f.stats->onGround);
    ASSERT_TRUE(hole->CheckProblem()) << "no floor under the box ahead";
    const Solution& s = hole->GetSolution();
    EXPECT_EQ(s.solutionType, c.solution);
    EXPECT_FLOAT_EQ(s.duration, c.duration);
  }
}

TEST_F(ProblemCheckerTest, HoleJumpSeesNoProblemOnSolidGround) {
  // The floor spans -20 to 20, so the same box that hangs over the rim in the tests above has
  // ground beneath it here.
  Solid("Floor", {0.0f, -0.5f}, {40, 1});
  Fighter f = AddFighter({0, 0});
  auto* hole = AddChecker<ProblemChecker_HoleJump>(f, {0.8f, -0.9f}, {0.3f, 0.3f});
  hole->problemChecker = hole->GetComponent<HitBox>();
  hole->problemLayer = engine::LayerMask::GetMask({"Ground"});
  scene->StepFrames(3);
  EXPECT_FALSE(hole->CheckProblem());
}

// A chasing fighter meets a gap between it and its target and gets across.
TEST_F(ProblemCheckerTest, AChaserJumpsTheHoleBetweenItAndItsTarget) {
  Solid("Near", {-10.0f, -0.5f}, {20, 1});
  Solid("Far", {11.0f, -0.5f}, {20, 1});  // floor again from x = 1, within two probes
  hunter = AddFighter({-3.0f, 0}, {.faction = Faction::enemy, .type = UnitType::mob});
  brain = AddBrain(hunter);
  auto* hole = AddChecker<ProblemChecker_HoleJump>(hunter, {0.8f, -0.9f}, {0.3f, 0.3f});
  hole->problemChecker = hole->GetComponent<HitBox>();
  hole->problemLayer = engine::LayerMask::GetMask({"Ground", "Platform"});
  // From here the brain asks the checker itself; the test only steps the scene.
  brain.ai->problemCheck = {hole};
  // The hunter starts 7 units away, within the default sight of 8, so it has a target to chase
  // across the gap.
  prey = AddFighter({4.0f, 0}, {.faction = Faction::player, .type = UnitType::bos});
  scene->StepSeconds(5.0f);
  EXPECT_GT(hunter.position().x, 1.5f) << "crossed the gap";
  EXPECT_GT(hunter.position().y, 0.5f) << "standing on the far floor, not in the pit";
}

TEST_F(ProblemCheckerTest, WallInFrontCountsWallsNotSlopesOrBoulders) {
  struct Piece {
    float x;
    bool slope;
    bool boulder;
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    bool wall;
  };
  // Order along the line matters. A wall at 1.2 with a slope at 2.2 is no problem, yet the slope
  // at 1.2 with the wall at 2.2 is one. A boulder in front cancels the wall behind it.
  const Case cases[] = {
      {"a plain wall", {{1.5f, false, false}}, true},
      {"nothing ahead", {}, false},
      {"a slope", {{1.5f, true, false}}, false},
      {"a wall, then a slope", {{1.2f, false, false}, {2.2f, true, false}}, false},
      {"a slope, then a wall", {{1.2f, true, false}, {2.2f, false, false}}, true},
      {"a boulder before a wall", {{1.2f, false, true}, {2.2f, false, false}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene = std::make_unique<engine::Scene>("Wall");
    engine::Time::Reset();
    Solid("Floor", {0.0f, -0.5f}, {40, 1});
    // AddNamed returns null for a name that is not registered, so this has to run before the
    // pieces are built.
    EnsureBoulderKind();
    for (const Piece& p : c.pieces) {
      // AddBox is used instead of Solid because the slope type and the boulder component must be
      // added before FinishBuilding.
      engine::GameObject* g = AddBox("Piece", {p.x, 1.0f}, {0.4f, 2.0f}, "Ground");
      if (p.slope) g->AddComponent<GroundType>()->type = GroundTypes::slop;
      if (p.boulder) ASSERT_TRUE(AddNamed(*g, "RockBoulder"));
      scene->FinishBuilding(g);
    }
    Fighter f = AddFighter({0, 0});
    auto* wall = AddChecker<ProblemChecker_WallInFront>(f, {0.0f, 0.0f});
    wall->wallInFrontDistance = 3.0f;
    wall->problemLayer = engine::LayerMask::GetMask({"Ground"});
    wall->solution.duration = 0.4f;
    scene->StepFrames(3);
    EXPECT_EQ(wall->CheckProblem(), c.wall);
    // The type is expected in the cases without a wall too: it belongs to the checker's solution
    // and does not depend on the last answer. The test itself sets only the duration.
    EXPECT_EQ(wall->GetSolution().solutionType, ProblemSolution::jumpForward);
  }
}

// A low wall between the chaser and its target: the checker's jump carries it over.
TEST_F(ProblemCheckerTest, AChaserJumpsTheWallBetweenItAndItsTarget) {
  Solid("Floor", {0.0f, -0.5f}, {60, 1});
  Solid("Low Wall", {3.0f, 0.6f}, {0.6f, 1.2f});
  hunter = AddFighter({0, 0}, {.faction = Faction::enemy, .type = UnitType::mob});
  brain = AddBrain(hunter);
  auto* wall = AddChecker<ProblemChecker_WallInFront>(hunter, {0.0f, -0.5f});
  wall->wallInFrontDistance = 1.2f;
  wall->problemLayer = engine::LayerMask::GetMask({"Ground"});
  wall->solution.duration = 0.6f;
  brain.ai->problemCheck = {wall};
  prey = AddFighter({7.0f, 0}, {.faction = Faction::player, .type = UnitType::bos});
  scene->StepSeconds(5.0f);
  // The wall is 0.6 wide around x = 3, so its far face is at 3.3 and 3.5 lies beyond it.
  EXPECT_GT(hunter.position().x, 3.5f) << "over the wall";
}

TEST_F(ProblemCheckerTest, StuckCountsStandingStillOnlyWhileChasing) {
  // At 6 units the prey is inside the sight radius of 8 but outside the combat box, which ends at
  // 0.8 + 1.2 = 2, so the hunter settles into the chase.
  StandOff(6.0f);
  auto* stuck = AddChecker<ProblemChecker_Stuck>(hunter, {0, 0});
  stuck->stuckTresholdDuration = 0.5f;
  stuck->resetStats = true;
  scene->StepFrames(3);
  ASSERT_EQ(brain.ai->currentState, State::chase);
  brain.ai->SetEnabled(false);  // hold the state, let the checker be asked by hand
  hunter.rb->SetVelocity({0, 0});
  int frames = 0;
  bool fired = false;
  for (; frames < 60 && !fired; ++frames) {
    // Only the horizontal speed is cleared before each question; the vertical part is kept so that
    // gravity goes on acting as usual.
    hunter.rb->SetVelocity({0, hunter.rb->velocity().y});
    fired = stuck->CheckProblem();
    scene->StepFrames(1);
  }
  EXPECT_TRUE(fired);
  // At 60 frames a second, half a second is 30 frames, so 25 leaves some slack. The loop's limit
  // of 60 ends the wait if the checker stays silent.
  EXPECT_GE(frames, 25) << "not before half a second of standing still";
  EXPECT_FLOAT_EQ(stuck->currentStuckTreshold, 0.0f);

  // Moving, or leaving the chase, resets the count.
  for (int i = 0; i < 20; ++i) stuck->CheckProblem(), scene->StepFrames(1);
  // Twenty frames fall short of the threshold, so the count is under way and the next check has
  // something to reset.
  ASSERT_GT(stuck->currentStuckTreshold, 0.0f);
  hunter.rb->SetVelocity({1.0f, 0});
  EXPECT_FALSE(stuck->CheckProblem());
  EXPECT_FLOAT_EQ(stuck->currentStuckTreshold, 0.0f);
  // With the fighter standing still again, only the change of state can account for the refusal
  // that follows.
  hunter.rb->SetVelocity({0, 0});
  stuck->CheckProblem();
  brain.ai->currentState = State::combat;
  EXPECT_FALSE(stuck->CheckProblem());
  EXPECT_FLOAT_EQ(stuck->currentStuckTreshold, 0.0f);
}

// A fighter pinned against a tall block with its target behind it: the stuck checker
// hands over its authored way out and the fighter leaves the spot.
TEST_F(ProblemCheckerTest, AStuckChaserIsFreedByItsAuthoredSolution) {
  Solid("Floor", {0.0f, -0.5f}, {60, 1});
  // The block spans x 0.7 to 1.7 and is 6 high, and it stands between the hunter at 0 and the prey
  // at 5.
  Solid("Block", {1.2f, 3.0f}, {1.0f, 6.0f});
  hunter = AddFighter({0, 0}, {.faction = Faction::enemy, .type = UnitType::mob});
  brain = AddBrain(hunter);
  auto* stuck = AddChecker<ProblemChecker_Stuck>(hunter, {0, 0});
  stuck->stuckTresholdDuration = 0.4f;
  stuck->solution = {ProblemSolution::moveLeft, 0.6f};
  brain.ai->problemCheck = {stuck};
  prey = AddFighter({5.0f, 0}, {.faction = Faction::player, .type = UnitType::bos});
  float leftmost = hunter.position().x;
  // The leftmost point is tracked because the chase may bring the fighter back to the block once
  // the 0.6 s solution is over, so the final position would prove little.
  for (int i = 0; i < 90; ++i) {
    scene->StepFrames(1);
    leftmost = std::min(leftmost, hunter.position().x);
  }
  EXPECT_LT(leftmost, -0.8f) << "backed away from the block";
}

TEST_F(ProblemCheckerTest, WallToClimbAnswersAtMostOnceEveryThreeSeconds) {
  Solid("Floor", {0.0f, -0.5f}, {40, 1});
  Solid("Wall", {1.5f, 2.0f}, {1.0f, 4.0f});
  Fighter f = AddFighter({0, 0});
  auto* climb = AddChecker<ProblemChecker_WallToClimb>(f, {0, 0});
  // The wall's near face is at x = 1, within the reach of 2. The fighter has no brain to move it,
  // so the later silence comes from the waiting time and not from losing the wall.
  climb->raycastLeght = 2.0f;
  climb->problemLayer = engine::LayerMask::GetMask({"Ground"});
  scene->StepFrames(2);
  EXPECT_TRUE(climb->CheckProblem());
  int answers = 0;
  // At 60 frames a second, 170 frames are about 2.83 s, still inside the wait. The extra 0.3 s
  // below brings it to about 3.13 s.
  for (int i = 0; i < 170; ++i) {
    scene->StepFrames(1);
    answers += climb->CheckProblem();
  }
  EXPECT_EQ(answers, 0) << "within 3 s";
  scene->StepSeconds(0.3f);
  EXPECT_TRUE(climb->CheckProblem());
}

TEST_F(ProblemCheckerTest, InDistanceBacksAwayFromTheTargetsSide) {
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    scene = std::make_unique<engine::Scene>("Distance");
    engine::Time::Reset();
    StandOff(1.5f * side);
    // The box is 5 wide and centred on the hunter, so it reaches 2.5 to either side: a prey at 1.5
    // is inside and one at 8 is outside.
    auto* keep = AddChecker<ProblemChecker_InDistance>(hunter, {0, 0}, {5.0f, 2.0f});
    keep->checkDistance = keep->GetComponent<HitBox>();
    scene->StepFrames(3);
    ASSERT_EQ(brain.ai->target.Get(), prey.go);
    ASSERT_TRUE(keep->CheckProblem());
    EXPECT_EQ(keep->GetSolution().solutionType, side > 0 ? ProblemSolution::moveLeft : ProblemSolution::moveRight);
    // The transform and the body are both moved, so they agree on the new place when the scene
    // steps.
    prey.go->transform().SetPosition({8.0f * side, 1.0f});
    prey.rb->SetPosition({8.0f * side, 1.0f});
    scene->StepFrames(1);
    EXPECT_FALSE(keep->CheckProblem()) << "out of the box";
  }
}

TEST_F(ProblemCheckerTest, StuckOnHeadStepsToTheOpenSide) {
  struct Case {
    const char* what;
    bool leftBlocked, rightBlocked;
    ProblemSolution expected;
  };
  // Left is preferred when both sides are open, right is the fallback, and a jump is left for when
  // neither side is free.
  const Case cases[] = {
      {"both sides open", false, false, ProblemSolution::moveLeft},
      {"left blocked", true, false, ProblemSolution::moveRight},
      {"both blocked", true, true, ProblemSolution::jump},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene = std::make_unique<engine::Scene>("Head");
    engine::Time::Reset();
    Solid("Floor", {0.0f, -0.5f}, {40, 1});
    Solid("On Head", {0.0f, 2.4f}, {0.6f, 0.6f}, "Enemy");
    if (c.leftBlocked) Solid("Left", {-2.0f, 2.0f}, {0.5f, 2.0f});
    if (c.rightBlocked) Solid("Right", {2.0f, 2.0f}, {0.5f, 2.0f});
    Fighter f = AddFighter({0, 0});
    auto* head = AddChecker<ProblemChecker_StuckOnHead>(f, {0.0f, 1.3f}, {0.8f, 0.5f});
    head->problemChecker = head->GetComponent<HitBox>();
    head->parentUnitCollider = f.go;
    // The two masks keep the roles apart: the box overhead is on the Enemy layer and raises the
    // problem, while the side walls are on Ground and only decide which way is open.
    head->problemLayer = engine::LayerMask::GetMask({"Enemy", "Player"});
    head->solutionLayer = engine::LayerMask::GetMask({"Ground"});
    head->solutionCheckDistance = 1.5f;
    scene->StepFrames(2);
    ASSERT_TRUE(head->CheckProblem());
    EXPECT_EQ(head->GetSolution().solutionType, c.expected);
  }
}

TEST_F(ProblemCheckerTest, StuckOnHeadIgnoresTheFightersOwnBody) {
  Solid("Floor", {0.0f, -0.5f}, {40, 1});
  Fighter f = AddFighter({0, 0});
  // The box hangs 0.4 lower than in the test above, to overlap the fighter itself.
  // parentUnitCollider names the body to leave out, and the floor's layer is not in the problem
  // mask.
  auto* head = AddChecker<ProblemChecker_StuckOnHead>(f, {0.0f, 0.9f}, {0.8f, 0.5f});
  head->problemChecker = head->GetComponent<HitBox>();
  head->parentUnitCollider = f.go;
  head->problemLayer = engine::LayerMask::GetMask({"Enemy", "Player"});
  scene->StepFrames(2);
  EXPECT_FALSE(head->CheckProblem());
}

}  // namespace
}  // namespace game::testing
