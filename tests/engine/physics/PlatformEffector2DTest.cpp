// One-way platforms: solid from above, open from below, and open on request.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PlatformTest : public PhysicsTest {
 protected:
  // A thin one-way platform whose top is at y = 0, over a floor at y = -5.
  void SetUp() override {
    PhysicsTest::SetUp();
    Floor(-5.0f);
    platform = scene.CreateGameObject("Platform");
    platform->SetLayer(L("Platform"));
    platform->SetTag("Platform");
    platform->transform().SetPosition({0, -0.25f});
    auto* box = platform->AddComponent<BoxCollider2D>();
    box->SetSize({6, 0.5f});
    box->SetUsedByEffector(true);
    effector = platform->AddComponent<PlatformEffector2D>();
  }
  GameObject* platform = nullptr;
  PlatformEffector2D* effector = nullptr;
};

TEST_F(PlatformTest, LandsFromAbove) {
  GameObject* crate = Crate({0, 3});
  scene.StepSeconds(1.5f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PlatformTest, PassesFromBelowThenLandsOnTop) {
  GameObject* crate = Crate({0, -4.5f});
  scene.StepSeconds(0.5f);
  ASSERT_NEAR(crate->transform().position().y, -4.5f, 0.03f) << "waits on the floor";
  // A jump of about 6.7 m: up through the platform, clear of it, and back down onto it.
  crate->GetComponent<Rigidbody2D>()->AddForce({0, 20}, ForceMode2D::Impulse);
  scene.StepSeconds(2.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PlatformTest, DropsThroughOnlyWhenAsked) {
  GameObject* crate = Crate({0, 0.5f});
  auto* rb = crate->GetComponent<Rigidbody2D>();
  scene.StepSeconds(1.0f);
  ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "stands while nobody asks";
  rb->DropThroughPlatforms();
  scene.StepSeconds(1.5f);
  EXPECT_NEAR(crate->transform().position().y, -4.5f, 0.03f) << "fell through onto the floor";
  // Back up and land again: the request was for that one fall only.
  rb->SetPosition({0, 2});
  rb->SetVelocity({0, 0});
  scene.StepSeconds(1.5f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PlatformTest, WalkingUnderItsEndIsNotStopped) {
  // A tall body on the floor whose top reaches above the platform's underside, walking
  // in from the side: only the platform's end face touches it, and that must not block.
  GameObject* walker = Crate({-5.0f, -2.7f}, {0.8f, 4.6f}, "Walker");  // top 0.1 m above the underside
  auto* rb = walker->GetComponent<Rigidbody2D>();
  scene.StepSeconds(0.3f);
  for (int i = 0; i < 90; ++i) {
    rb->SetVelocity({4.0f, rb->velocity().y});
    scene.Step(1.0f / 60);
  }
  EXPECT_GT(walker->transform().position().x, 0.0f) << "walked in under the platform";
}

TEST_F(PlatformTest, WithoutTheEffectorThePlatformIsSolidFromBelow) {
  struct Case {
    const char* how;
    void (*apply)(GameObject* platform);
  };
  for (Case c : {Case{"effector disabled", [](GameObject* p) { p->GetComponent<PlatformEffector2D>()->SetEnabled(false); }},
                 Case{"collider stops using it", [](GameObject* p) { p->GetComponent<BoxCollider2D>()->SetUsedByEffector(false); }}}) {
    c.apply(platform);
    GameObject* crate = Crate({0, -4.5f});
    scene.StepSeconds(0.5f);
    crate->GetComponent<Rigidbody2D>()->AddForce({0, 20}, ForceMode2D::Impulse);
    scene.StepSeconds(2.0f);
    EXPECT_LT(crate->transform().position().y, -1.0f) << c.how << ": bumped its head and fell back";
    scene.Destroy(crate);
    scene.StepFrames(1);
    effector->SetEnabled(true);
    platform->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PlatformTest, SmallHopsOnAPlatformLandBackOnIt) {
  GameObject* crate = Crate({0, 0.5f});
  auto* rb = crate->GetComponent<Rigidbody2D>();
  scene.StepSeconds(0.5f);
  for (float speed : {0.5f, 1.05f, 1.5f, 3.0f}) {
    rb->AddForce({0, speed}, ForceMode2D::Impulse);  // mass 1: this is the take-off speed
    scene.StepSeconds(1.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "hop at " << speed << " m/s";
  }
}

}  // namespace
}  // namespace physics_test
