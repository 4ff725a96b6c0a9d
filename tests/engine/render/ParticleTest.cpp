/*
 * Steps a scene frame by frame and counts the live particles of a ParticleSystem and the points of
 * a TrailRenderer. Emitters are created inactive, given their fields and then activated; from
 * there scene time drives both emission and expiry. Equal bounds in lifetime leave no spread, so
 * the counts can be predicted. The clock is shared by the process and is reset before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  Scene scene{"Particles"};
  ParticleSystem* MakeEmitter() {
    // Built inactive so fields are set before playOnAwake starts it.
    auto* go = scene.CreateGameObject("Emitter");
    go->SetActive(false);
    return go->AddComponent<ParticleSystem>();
  }
};

TEST_F(ParticleTest, BurstsLiveTheirLifetimeAndRespectThePool) {
  struct Case {
    int burst, maxParticles;
    float lifetime;
    int expected;
  };
  const Case cases[] = {{20, 200, 0.5f, 20}, {50, 30, 0.5f, 30}, {5, 200, 1.0f, 5}};
  for (const Case& c : cases) {
    ParticleSystem* ps = MakeEmitter();
    ps->bursts = {{0.0f, c.burst}};
    ps->maxParticles = c.maxParticles;
    ps->lifetime = {c.lifetime, c.lifetime};
    ps->duration = 0.25f;
    ps->gameObject().SetActive(true);
    scene.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.burst;
    // For a lifetime of 0.5 s this makes 1 + 28 = 29 frames of 1/60 s, one short of expiry; the
    // three below reach 32. The cycle of 0.25 s is over by then, so nothing new is emitted.
    scene.StepSeconds(c.lifetime - 2.0f / 60);
    EXPECT_EQ(ps->particleCount(), c.expected) << "still alive just before their lifetime";
    scene.StepFrames(3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive()) << "a one-shot cycle ends";
    scene.DestroyImmediate(&ps->gameObject());
  }
}

TEST_F(ParticleTest, BurstsLaterInTheCycleAndLoopingRepeatThem) {
  ParticleSystem* ps = MakeEmitter();
  ps->bursts = {{0.0f, 3}, {0.5f, 4}};
  ps->lifetime = {5, 5};
  ps->duration = 1.0f;
  ps->looping = true;
  ps->gameObject().SetActive(true);
  scene.StepSeconds(0.4f);
  EXPECT_EQ(ps->particleCount(), 3);
  scene.StepSeconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 7);
  scene.StepSeconds(0.5f);  // past 1 s: the cycle starts again
  EXPECT_EQ(ps->particleCount(), 10);
  // Running on from 1.1 s to 2.1 s would add the burst of 4 at 1.5 s and the burst of 3 at 2 s, so
  // an unchanged count shows that emission has ended. The lifetime of 5 s keeps the earlier ones
  // alive.
  ps->Stop();
  scene.StepSeconds(1.0f);
  EXPECT_EQ(ps->particleCount(), 10) << "stopping leaves the live ones";
  EXPECT_FALSE(ps->isPlaying());
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ContinuousRateAndTimeScale) {
  ParticleSystem* ps = MakeEmitter();
  ps->emissionRate = 30;
  ps->lifetime = {10, 10};
  ps->duration = 2;
  ps->gameObject().SetActive(true);
  scene.StepSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  Time::SetTimeScale(0);  // a hit-stop freezes effects too
  // The cycle lasts 2 s, so with time running this second would bring about 30 more.
  scene.StepSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  Time::SetTimeScale(1);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    ParticleSystem* ps = MakeEmitter();
    ps->bursts = {{0, 10}};
    // Without speed of their own, particles can only be shifted by the emitter's move.
    ps->speed = {0, 0};
    ps->lifetime = {5, 5};
    ps->simulationSpace = space;
    ps->gameObject().SetActive(true);
    scene.StepFrames(1);
    ps->transform().SetPosition({50, 0});
    scene.StepFrames(1);
    Rect b;
    ASSERT_TRUE(ps->WorldBounds(b));
    if (space == SimulationSpace::World) EXPECT_LT(b.Center().x, 1.0f);
    else EXPECT_NEAR(b.Center().x, 50.0f, 1.0f);
    scene.DestroyImmediate(&ps->gameObject());
  }
}

TEST(TrailTest, PointsFadeAfterTheirTimeAndClearDropsThem) {
  Time::Reset();
  Scene scene("Trail");
  auto* go = scene.CreateGameObject("Bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 20; ++i) {
    // Each step of 0.2 exceeds the minimum distance of 0.1, so every frame adds a point. Twenty
    // frames take 0.33 s, less than the 0.5 s a point lasts, so none has expired yet.
    go->transform().SetPosition({i * 0.2f, 0});
    scene.StepFrames(1);
  }
  EXPECT_NEAR(trail->positionCount(), 20, 1);
  scene.StepSeconds(0.6f);  // standing still: nothing new, the old ones expire
  EXPECT_LE(trail->positionCount(), 1);
  go->transform().SetPosition({100, 0});
  // Comes after the jump and before the next frame; otherwise the trail could stretch from x = 3.8
  // to 100.
  trail->Clear();
  scene.StepFrames(1);
  EXPECT_EQ(trail->positionCount(), 1) << "a cleared trail starts afresh where the object is";
}

}  // namespace
