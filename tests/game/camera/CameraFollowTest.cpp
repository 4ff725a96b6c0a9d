#include "game/camera/CameraFollow.h"

#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"
#include "tests/kit/FighterKit.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/units/CharacterCounter.h"

namespace game {
namespace {

using kit::Fighter;

// One row of the table: amount and lag are the inputs, the other four are what ShakeFor and
// FreezeFor must return. A lag of 0 means the hit carries no multiplier.
struct Timing {
  float amount, lag;
  float shakeLength, shakeStrength, freezeDelay, freezeLength;
};

// Amount is capped at 200; a hit without a lag multiplier waits 0.1 s and freezes at
// least 0.1 s, one with a multiplier waits 0.01 s and freezes at least 0.01 s.
TEST(CameraFollowTimingTest, ShakeAndFreezeFollowTheHitsAmount) {
  // Worked through: 100 damage freezes for 100 / 525 = 0.19 s. 20 damage would give 0.038 s and is
  // raised to 0.1 s. With a multiplier the length is scaled by it, so 0.02 x 100 / 525 = 0.004 s
  // is raised to 0.01 s, and 300 damage at 2.0 is first capped to 200, giving 400 / 525 = 0.76 s.
  // A negative amount counts as 0, yet still gets the shortest freeze.
  const Timing cases[] = {
      {100, 0, 100 / 750.f, 100 / 700.f, 0.1f, 100 / 525.f},
      {500, 0, 200 / 750.f, 200 / 700.f, 0.1f, 200 / 525.f},
      {200, 0, 200 / 750.f, 200 / 700.f, 0.1f, 200 / 525.f},
      {20, 0, 20 / 750.f, 20 / 700.f, 0.1f, 0.1f},
      {100, 0.02f, 100 / 750.f, 100 / 700.f, 0.01f, 0.01f},
      {300, 2.0f, 200 / 750.f, 200 / 700.f, 0.01f, 400 / 525.f},
      {-5, 0, 0, 0, 0.1f, 0.1f},
  };
  for (const Timing& c : cases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.amount << " lag " << c.lag);
    const engine::Vec2 shake = CameraFollow::ShakeFor(c.amount);
    EXPECT_NEAR(shake.x, c.shakeLength, 1e-5f);
    EXPECT_NEAR(shake.y, c.shakeStrength, 1e-5f);
    const CameraFollow::Freeze f = CameraFollow::FreezeFor(c.amount, c.lag);
    EXPECT_NEAR(f.delay, c.freezeDelay, 1e-6f);
    EXPECT_NEAR(f.length, c.freezeLength, 1e-5f);
  }
}

TEST(CameraFollowTimingTest, CrossedLimitsHoldTheirMiddle) {
  EXPECT_FLOAT_EQ(CameraFollow::ClampToLimits(7, 0, 10), 7);
  EXPECT_FLOAT_EQ(CameraFollow::ClampToLimits(-3, 0, 10), 0);
  // The lower limit 10 lies above the upper limit 0, so no value fits both. The result is their
  // middle, (10 + 0) / 2 = 5, whatever value was asked for.
  EXPECT_FLOAT_EQ(CameraFollow::ClampToLimits(3, 10, 0), 5);
  EXPECT_FLOAT_EQ(CameraFollow::ClampToLimits(-40, 10, 10), 10);
}

class CameraFollowTest : public testing::Test {
 protected:
  kit::Arena arena{"Camera arena"};
  // Both pointers refer to components owned by the arena's scene, so they dangle once the rig is
  // destroyed.
  CameraFollow* cam = nullptr;
  engine::Camera2D* view = nullptr;
  Fighter player, mob, mob2;

  void SetUp() override {
    arena.Floor(-40, 40);
    engine::GameObject* rig = arena.scene().CreateGameObject("Camera Rig");
    engine::GameObject* child = arena.scene().CreateGameObject("Main Camera", &rig->transform());
    child->SetTag("MainCamera");
    view = child->AddComponent<engine::Camera2D>();
    view->orthographicSize = 4.0f;
    cam = rig->AddComponent<CameraFollow>();
    player = arena.Spawn(kit::kDarerodIro, 0, {.player = true});
    mob = arena.Spawn(kit::kGrunt, 3, {.side = Faction::enemy, .facing = -1});
    mob2 = arena.Spawn(kit::kGrunt, 5, {.side = Faction::enemy, .facing = -1});
    ASSERT_TRUE(player && mob && mob2);
    arena.Step(0.2f);  // fighters register 0.01 s after they start; the opening shake ends
  }

  // TakeHit reports to its listeners before it returns, so the camera's fields can be checked
  // right after this call, without a step.
  void HitFrom(Fighter& from, Fighter& to, float amount, float lag = 0.0f) {
    Hit h;
    h.hitSource = from.go;
    h.amount = amount;
    h.hitLaghMultiplier = lag;
    h.hitType = AttackType::Skill;
    to.unit->TakeHit(h);
  }
};

TEST_F(CameraFollowTest, TheSceneOpensWithATenthOfASecondsShake) {
  kit::Arena fresh{"Fresh camera"};
  engine::GameObject* rig = fresh.scene().CreateGameObject("Camera Rig");
  engine::GameObject* child = fresh.scene().CreateGameObject("Main Camera", &rig->transform());
  auto* v = child->AddComponent<engine::Camera2D>();
  v->orthographicSize = 4.0f;
  auto* c = rig->AddComponent<CameraFollow>();
  fresh.Frames(1);
  EXPECT_NEAR(c->shakeAmount, 0.7f, 1e-6f);
  EXPECT_GT(c->shakeDuration, 0.0f);
  EXPECT_LE(child->transform().localPosition().Length(), 0.7f + 1e-4f);
  // Once the shake has run out, the child camera must sit exactly on the rig again; a leftover
  // offset would shift the view for good.
  fresh.Step(0.1f);
  EXPECT_FLOAT_EQ(c->shakeDuration, 0.0f);
  EXPECT_FLOAT_EQ(v->orthographicSize, 4.0f);
  EXPECT_FLOAT_EQ(child->transform().localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(child->transform().localPosition().y, 0.0f);
}

// 100 damage: 0.1 s of game time, then 0.19 s frozen, then 0.19 s back to full speed.
TEST_F(CameraFollowTest, APlayersHitFreezesThenReturnsTimeLinearly) {
  HitFrom(player, mob, 100);
  EXPECT_NEAR(cam->shakeDuration, 100 / 750.f, 1e-5f);
  EXPECT_EQ(cam->freezeCount, 1);
  arena.Step(0.05f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // 0.15 s after the hit the 0.1 s delay is over. The arena keeps stepping while timeScale is 0,
  // so the hold and the return have to run on unscaled time; on scaled time the freeze would never
  // end.
  arena.Step(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(cam->flagSlowmo);
  arena.Step(0.15f);  // still inside the 0.19 s hold
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  arena.Step(0.12f);  // about 0.07 s into the return
  EXPECT_GT(engine::Time::timeScale(), 0.1f);
  EXPECT_LT(engine::Time::timeScale(), 0.7f);
  arena.Step(0.2f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(cam->flagSlowmo);
}

TEST_F(CameraFollowTest, AHitBetweenOthersNeitherShakesNorFreezes) {
  HitFrom(mob, mob2, 100);
  EXPECT_FLOAT_EQ(cam->shakeDuration, 0.0f);
  EXPECT_EQ(cam->freezeCount, 0);
  arena.Step(0.2f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CameraFollowTest, AHitTakenByThePlayerCountsToo) {
  HitFrom(mob, player, 60, 0.5f);
  EXPECT_EQ(cam->freezeCount, 1);
  EXPECT_FLOAT_EQ(cam->lastFreezeDelay, 0.01f);
  // The same formula as in the table: 0.5 x 60 / 525 = 0.057 s, which is above the 0.01 s minimum
  // for a hit with a multiplier.
  EXPECT_NEAR(cam->lastFreezeLength, 0.1f * 0.5f * 60 / 52.5f, 1e-5f);
}

// While time is stopped (the pause, an ultimate) a hit still shakes but stops nothing,
// and a return under way leaves the stopped clock alone until time runs again.
TEST_F(CameraFollowTest, StoppedTimeIsNotTheHitStopsToFreezeOrStart) {
  auto* pause = arena.scene().CreateGameObject("Pause")->AddComponent<PauseManager>();
  pause->Pause();  // stops world time too
  HitFrom(player, mob, 100);
  EXPECT_GT(cam->shakeDuration, 0.0f);
  EXPECT_EQ(cam->freezeCount, 0);
  pause->Resume();

  HitFrom(player, mob, 100);
  // The delay and hold end 0.29 s after the hit and the return lasts until about 0.48 s, so 0.35 s
  // lands inside the return.
  arena.Step(0.35f);  // frozen, return just begun
  ASSERT_TRUE(cam->flagSlowmo);
  pause->Pause();  // stops world time too
  // Half a second is longer than what is left of the return. The flag still being set therefore
  // shows that the return waits during the pause rather than finishing unseen.
  arena.Step(0.5f);
  EXPECT_TRUE(cam->flagSlowmo);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  pause->Resume();
  arena.Step(0.3f);
  EXPECT_FALSE(cam->flagSlowmo);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CameraFollowTest, AUnitThatRegistersAgainIsHeardOnce) {
  // The mob already registered during SetUp. This registers it again and then watches it directly
  // as well; a second subscription would count one hit twice and make freezeCount 2.
  CharacterCounter::instance->CharacterRegister(mob.go);
  cam->Watch(mob.go);
  HitFrom(player, mob, 30);
  EXPECT_EQ(cam->freezeCount, 1);
}

// Props (barrels, walls) reach the camera through the destroyable counter, not the registry.
TEST(CameraFollowPropTest, APlayersHitOnARegisteredPropShakesAndFreezes) {
  kit::Arena props{"Prop camera"};
  props.Floor(-10, 10);
  auto* counter = props.scene().CreateGameObject("Destroyables")->AddComponent<DestroyableObjectCounter>();
  engine::GameObject* rig = props.scene().CreateGameObject("Camera Rig");
  props.scene().CreateGameObject("Main Camera", &rig->transform())->AddComponent<engine::Camera2D>();
  auto* c = rig->AddComponent<CameraFollow>();
  Fighter hero = props.Spawn(kit::kDarerodIro, 0, {.player = true});
  engine::GameObject* barrel = props.scene().CreateGameObject("Barrel");
  auto* core = barrel->AddComponent<UnitBase>();
  core->unitFaction = Faction::enemy;
  core->type = UnitType::item;
  props.Step(0.2f);
  // The barrel is registered only after the camera has been running, so the camera has to pick up
  // props that arrive late.
  counter->RegisterItem(barrel);
  Hit h;
  h.hitSource = hero.go;
  h.amount = 40;
  h.hitType = AttackType::Skill;
  core->TakeHit(h);
  EXPECT_EQ(c->freezeCount, 1);
  EXPECT_GT(c->shakeDuration, 0.0f);
}

TEST_F(CameraFollowTest, ASceneLeftMidFreezeGivesTimeBack) {
  HitFrom(player, mob, 100);
  arena.Step(0.15f);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // The rig goes while the clock stands still. Without its clean-up nothing would be left to
  // restart time, and the next scene would begin frozen.
  engine::Component::Destroy(&cam->gameObject());
  arena.Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CameraFollowTest, LeanRunsAheadAtMostFourAndForcingDownLooksSevenBelow) {
  cam->defaultOffset = {0.0f, 2.0f};
  player.stats->onGround = true;
  player.rb->SetVelocity({10.0f, 0.0f});
  // LateUpdate is called directly instead of stepping the arena, so that physics cannot change the
  // velocity or the onGround flag set just above.
  cam->LateUpdate();
  EXPECT_FLOAT_EQ(cam->offset.x, 4.0f);
  cam->isForceDown = true;
  // Looking down applies in the air here, and the -7 replaces the default height of 2 instead of
  // being added to it.
  player.stats->onGround = false;
  cam->LateUpdate();
  EXPECT_FLOAT_EQ(cam->offset.y, -7.0f);
}

// However the rig's easing trails and the lean points, the fighter stays in the view.
TEST_F(CameraFollowTest, ThePlayerStaysInViewWhenFlungFarAboveOrBelow) {
  for (engine::Vec2 at : {engine::Vec2{0, 25}, engine::Vec2{30, 1}, engine::Vec2{-20, -12}}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    player.go->transform().SetPosition(at);
    player.rb->SetVelocity({0.0f, -20.0f});
    // Only one frame passes after the jump to the new place, too little for easing alone to catch
    // up, so the view has to be forced to contain the fighter. The 2 added to p.y below keeps room
    // for the body above the feet.
    arena.Frames(1);
    const engine::Rect r = view->ViewRect();
    const engine::Vec2 p = player.position();
    EXPECT_GE(p.y, r.y);
    EXPECT_LE(p.y + 2.0f, r.y + r.height);
    EXPECT_GE(p.x, r.x);
    EXPECT_LE(p.x, r.x + r.width);
  }
}

TEST_F(CameraFollowTest, AnUltimateLocksTheViewOnItsCasterUntilItEnds) {
  // The lock event is static and names its caster, so it reaches the camera without a reference to
  // it. Sending false hands the view back to the player.
  AnimationSkill::OnCameraLock.Invoke(mob.go, true);
  EXPECT_EQ(cam->objectToFollow.Get(), mob.go);
  AnimationSkill::OnCameraLock.Invoke(mob.go, false);
  EXPECT_EQ(cam->objectToFollow.Get(), player.go);
}

// Foes near a standing player pull the look point half-way toward them, nearer ones more;
// those out of reach, fallen far below or dead pull nothing.
TEST_F(CameraFollowTest, FoesNearThePlayerPullTheViewTowardThem) {
  struct Case {
    const char* what;
    engine::Vec2 a, b;
    bool aDead;
    float lean;
  };
  // Reach 7, pull 0.5: a foe d away weighs 1 - |d|/7; the pull is half the weighted mean
  // distance, times the weight while it is below 1.
  const Case cases[] = {
      {"one ahead", {3.5f, 0}, {30, 0}, false, 0.5f * 3.5f * 0.5f},
      {"one behind", {-3.5f, 0}, {30, 0}, false, -0.5f * 3.5f * 0.5f},
      {"two ahead, the weight capped", {2, 0}, {4, 0}, false, 0.5f * (2 * 5.f / 7 + 4 * 3.f / 7) / (8.f / 7)},
      {"one each side", {-1, 0}, {1, 0}, false, 0.0f},
      {"out of reach", {8, 0}, {30, 0}, false, 0.0f},
      {"fallen far below", {3.5f, -12}, {30, 0}, false, 0.0f},
      {"dead", {3.5f, 0}, {30, 0}, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mob.go->transform().SetPosition(c.a);
    mob2.go->transform().SetPosition(c.b);
    mob.unit->isAlive = !c.aDead;
    EXPECT_NEAR(cam->FightLean(), c.lean, 1e-4f);
  }
  mob.unit->isAlive = true;
  mob.go->transform().SetPosition({3.5f, 0});
  mob2.go->transform().SetPosition({30, 0});
  player.rb->SetVelocity({});
  player.stats->onGround = true;
  cam->LateUpdate();
  EXPECT_NEAR(cam->offset.x, cam->defaultOffset.x + 0.875f, 1e-4f);
}

}  // namespace
}  // namespace game
