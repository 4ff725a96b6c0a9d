// Bodies: falling and resting, forces between steps, gravity, direct transform writes,
// colliders finding their body, and bodies authored in templates.

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"

#include "engine/assets/Template.h"

namespace physics_test {
namespace {

using BodyTest = PhysicsTest;

// The crate has 4.5 m to fall, which takes about 0.55 s at 30 m/s^2. After 0.3 s it is still in
// the air, and the next 2 s leave ample time to settle with its centre half a metre above the
// floor.
TEST_F(BodyTest, FallingBodyLandsOnGroundAndRests) {
  Floor(0.0f);
  GameObject* crate = Crate({0, 5});
  auto* rb = crate->GetComponent<Rigidbody2D>();
  scene.StepSeconds(0.3f);
  EXPECT_LT(crate->transform().position().y, 5.0f) << "it falls";
  scene.StepSeconds(2.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "rests on the top face";
  EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(rb->position(), crate->transform().position()) << "transform follows the body";
  // The later check compares with the height it settled at, not with 0.5, so slow sinking or
  // jitter shows even inside the wider tolerance above.
  float y = crate->transform().position().y;
  scene.StepSeconds(1.0f);
  EXPECT_NEAR(crate->transform().position().y, y, 1e-3f) << "and stays there";
}

TEST_F(BodyTest, GravityScaleSetsTheFall) {
  // Arcs assume 30 m/s^2 at scale 1: after one second of free fall the speed is exactly 30 m/s.
  struct Case {
    float scale;
    float speedAfterOneSecond;
  };
  for (Case c : {Case{1.0f, -30.0f}, Case{0.5f, -15.0f}, Case{0.0f, 0.0f}}) {
    Time::Reset();
    Scene s;
    GameObject* g = s.CreateGameObject("Shot");
    auto* rb = g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>();
    rb->SetGravityScale(c.scale);
    // Fifty steps of 0.02 s make one second. At scale 1 each step adds 30 * 0.02 = 0.6 m/s
    // downward, and 50 of them give 30 m/s; at scale 0.5 it is 15. There is no floor to cut the
    // fall short.
    s.StepFrames(50, 0.02f);
    EXPECT_NEAR(rb->velocity().y, c.speedAfterOneSecond, 1e-3f) << "gravity scale " << c.scale;
  }
}

// Pushes its body from every frame update.
class Pusher : public Component {
 public:
  // Applied as it is on each frame, with no scaling by frame time, so the number of updates
  // between two steps shows directly in the result.
  Vec2 amount{10, 0};
  ForceMode2D mode = ForceMode2D::Force;
  void Update() override { GetComponent<Rigidbody2D>()->AddForce(amount, mode); }
};

TEST_F(BodyTest, ForcesFromSeveralFrameUpdatesAllActInTheNextStep) {
  // Frames of 0.01 s: a step every second frame, before that frame's update. Updates
  // 1 | step, 2 | 3 | step: the second step carries the forces of updates 2 and 3.
  struct Case {
    ForceMode2D mode;
    float expectedSpeed;  // m/s after four frames, mass 2
  };
  // Force: the first step applies 10 N and the second 20 N, so the speed is (10 + 20) / 2 kg *
  // 0.02 s = 0.3 m/s; the push of update 4 still waits for a step. Impulse: each update adds 10 /
  // 2 = 5 m/s whatever the step length, and the fourth already shows in the velocity, which makes
  // 20 m/s.
  for (Case c : {Case{ForceMode2D::Force, (10.0f + 20.0f) / 2.0f * 0.02f}, Case{ForceMode2D::Impulse, 4 * 10.0f / 2.0f}}) {
    Time::Reset();
    Scene s;
    GameObject* g = s.CreateGameObject("Pushed");
    auto* rb = g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>();
    rb->SetGravityScale(0.0f);
    rb->SetMass(2.0f);
    g->AddComponent<Pusher>()->mode = c.mode;
    s.StepFrames(4, 0.01f);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << (c.mode == ForceMode2D::Force ? "force" : "impulse");
  }
}

// The same angular impulse is given to a free and a frozen body. The frozen one must keep a
// rotation of exactly zero, not merely a small one; the free one must turn, with its transform
// showing the same angle as the body.
TEST_F(BodyTest, TorqueSpinsUnlessRotationIsFrozen) {
  for (bool frozen : {false, true}) {
    Time::Reset();
    Scene s;
    GameObject* g = s.CreateGameObject("Spinner");
    auto* rb = g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>();
    rb->SetGravityScale(0.0f);
    rb->SetFreezeRotation(frozen);
    rb->AddTorque(5.0f, ForceMode2D::Impulse);
    s.StepFrames(10, 0.02f);
    if (frozen) {
      EXPECT_EQ(g->transform().rotation(), 0.0f);
    } else {
      EXPECT_GT(rb->angularVelocity(), 0.0f);
      EXPECT_NEAR(g->transform().rotation(), rb->rotation(), 1e-3f) << "transform carries the spin";
    }
  }
}

// Teleports its object forward in one frame update, as a dash does.
class Dasher : public Component {
 public:
  // Update runs every frame, so without this flag the object would jump another 5 m each time.
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    transform().SetPosition(transform().position() + Vec2{5, 0});
  }
};

// The dash writes only to the transform, never to the body. The body has to take over the new x
// without being pulled back to its old place and without losing its footing.
TEST_F(BodyTest, BodyFollowsPositionsWrittenToTheTransform) {
  Floor(0.0f);
  GameObject* crate = Crate({0, 0.5f});
  scene.StepSeconds(0.5f);
  crate->AddComponent<Dasher>();
  scene.StepSeconds(0.5f);
  auto* rb = crate->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->position().x, 5.0f, 0.01f) << "the body took over the dash";
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "and still stands on the floor";
  // Asks the world itself, which shows that the collision shape moved along with the body's
  // reported position.
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {5, 0.5f}), crate->GetComponent<Collider2D>());
}

TEST_F(BodyTest, KinematicMovePositionArrivesInOneStepAndCarriesNoSpeed) {
  // Near moves sweep (and push what is in the way); far ones teleport.
  for (Vec2 target : {Vec2{0.5f, 0.3f}, Vec2{2, 3}, Vec2{-40, 0}}) {
    Time::Reset();
    Scene s;
    GameObject* g = s.CreateGameObject("Lift");
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    g->AddComponent<BoxCollider2D>();
    // One step runs before the move, so the body is already in the world at the origin when
    // MovePosition is called.
    s.StepFrames(1, 0.02f);
    rb->MovePosition(target);
    s.StepFrames(1, 0.02f);
    EXPECT_NEAR(g->transform().position().x, target.x, 1e-4f);
    EXPECT_NEAR(g->transform().position().y, target.y, 1e-4f);
    // Covering 0.5 m in one 0.02 s step means 25 m/s, and 40 m would mean 2000 m/s. None of that
    // may be left afterwards, or the body would drift on in the next step.
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  }
}

// Follows two colliders, one on the body's own object and one on a child, through the body's whole
// life: before it exists, while it owns them, and after it is destroyed.
TEST_F(BodyTest, CollidersAttachToTheNearestBodyAboveThemOrStandAlone) {
  GameObject* fighter = scene.CreateGameObject("Fighter");
  fighter->transform().SetPosition({3, 2});
  // The collider comes before the body on purpose: the body claims it when it appears.
  auto* own = fighter->AddComponent<BoxCollider2D>();
  EXPECT_EQ(own->attachedRigidbody(), nullptr);
  auto* rb = fighter->AddComponent<Rigidbody2D>();
  EXPECT_EQ(own->attachedRigidbody(), rb);
  GameObject* hand = scene.CreateGameObject("Hand", &fighter->transform());
  hand->transform().SetLocalPosition({1, 0});
  auto* handCollider = hand->AddComponent<CircleCollider2D>();
  handCollider->SetRadius(0.25f);
  EXPECT_EQ(handCollider->attachedRigidbody(), rb);
  // The fighter stands at x = 3 and the hand 1 m to its right, so the circle's centre is at 4.
  EXPECT_NEAR(handCollider->bounds().center.x, 4.0f, 1e-4f);
  // Facing left mirrors child colliders and offsets.
  fighter->transform().SetLocalScale({-1, 1});
  // Without gravity the fighter stays at y = 2 through the steps below, which the point query at
  // the end relies on.
  rb->SetGravityScale(0.0f);
  scene.StepFrames(1, 0.02f);
  // The mirrored scale turns the hand's local offset of 1 into -1, so its centre is now at 3 - 1 =
  // 2.
  EXPECT_NEAR(handCollider->bounds().center.x, 2.0f, 1e-4f);
  // Without its body the collider falls back to standing alone, where it is.
  Component::Destroy(rb);
  // The body's removal is checked after a step, which gives the destroy request time to be carried
  // out.
  scene.StepFrames(1, 0.02f);
  EXPECT_EQ(handCollider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(handCollider->isAttached());
  // The fighter's own box reaches from x = 2.5 to 3.5, so at x = 2 only the hand's circle, 0.25 m
  // in radius, can answer.
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {2, 2}), handCollider);
}

TEST_F(BodyTest, TemplatesAuthorBodiesAndColliders) {
  nlohmann::json node = {
      {"name", "Barrel"},
      {"layer", "Enemy"},
      {"position", {1, 4}},
      {"components",
       {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}, {"mass", 3}, {"gravityScale", 0.5}, {"freezeRotation", true}},
        {{"type", "CapsuleCollider2D"}, {"size", {1, 2}}, {"isTrigger", true}, {"offset", {0, 1}}}}}};
  LoadContext ctx("test.json");
  GameObject* g = InstantiateJson(node, scene, nullptr, ctx);
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty error list.
  ASSERT_TRUE(ctx.ok()) << ctx.errors().front();
  auto* rb = g->GetComponent<Rigidbody2D>();
  auto* cap = g->GetComponent<CapsuleCollider2D>();
  ASSERT_TRUE(rb && cap);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_TRUE(cap->isTrigger());
  EXPECT_EQ(cap->attachedRigidbody(), rb);
  // The object stands at y = 4 and the offset lifts the capsule's centre to 5. With a height of 2
  // it spans 4 to 6, which shows that both size and offset were read.
  Bounds2D b = cap->bounds();
  EXPECT_NEAR(b.min().y, 4.0f, 0.02f);
  EXPECT_NEAR(b.max().y, 6.0f, 0.02f);

  // An unknown enum word must give an error that names both the field and the file, so that a
  // content author can find it.
  nlohmann::json bad = {{"name", "Bad"}, {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "Floating"}}}}};
  LoadContext badCtx("bad.json");
  InstantiateJson(bad, scene, nullptr, badCtx);
  ASSERT_FALSE(badCtx.ok());
  EXPECT_NE(badCtx.errors().front().find("bodyType"), std::string::npos) << badCtx.errors().front();
  EXPECT_NE(badCtx.errors().front().find("bad.json"), std::string::npos);
}

TEST_F(BodyTest, ShapeKindsStandWhereTheirOutlineSays) {
  // A sloped edge, a concave L-shaped polygon and a capsule, checked by points inside and out.
  GameObject* ground = scene.CreateGameObject("Edge");
  // The flat stretch left of x = 0 catches the ball once it has left the slope, which rises from 0
  // to 5 over 10 m.
  ground->AddComponent<EdgeCollider2D>()->SetPoints({{-40, 0}, {0, 0}, {10, 5}});
  GameObject* ell = scene.CreateGameObject("Ell");
  ell->transform().SetPosition({20, 0});
  ell->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  GameObject* pill = scene.CreateGameObject("Pill");
  pill->transform().SetPosition({30, 0});
  pill->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});
  struct Case {
    Vec2 point;
    GameObject* expected;
  };
  // The L has an upright arm and a foot, and (22, 2) lies in the notch between them, so the
  // concave corner must stay open. The pill has a radius of 0.5 and its upper cap is centred at
  // (30, 1): (30.45, 1.45) is inside its bounding box but about 0.64 from that centre, so it
  // misses.
  for (Case c : {Case{{20.5f, 2.5f}, ell}, Case{{22.5f, 0.5f}, ell}, Case{{22, 2}, nullptr}, Case{{30, 1.4f}, pill},
                 Case{{30.45f, 1.45f}, nullptr}, Case{{30.45f, 0}, pill}}) {
    Collider2D* hit = Physics2D::OverlapPoint(scene, c.point);
    EXPECT_EQ(hit ? &hit->gameObject() : nullptr, c.expected) << c.point.x << "," << c.point.y;
  }
  // A ball dropped on the slope rolls down it, standing on the edge all the way.
  GameObject* ball = Ball({5, 6});
  // At x = 5 the slope is 2.5 m high, so the ball first drops onto it and then has to roll left
  // and down.
  scene.StepSeconds(2.0f);
  EXPECT_LT(ball->transform().position().x, 5.0f) << "rolled down the slope";
  EXPECT_GT(ball->transform().position().y, 0.3f) << "on the edge, not through it";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Shapes without usable area or length must not reach the physics engine. The component stays on
// its object, but it reports that it is not attached and queries do not find it.
TEST_F(BodyTest, DegenerateShapesFromContentAreLeftOutNotFatal) {
  struct Case {
    const char* what;
    void (*make)(GameObject*);
  };
  const Case cases[] = {
      {"zero box", [](GameObject* g) { g->AddComponent<BoxCollider2D>()->SetSize({0, 0}); }},
      {"flat box", [](GameObject* g) { g->AddComponent<BoxCollider2D>()->SetSize({3, 0}); }},
      {"NaN circle", [](GameObject* g) { g->AddComponent<CircleCollider2D>()->SetRadius(std::numeric_limits<float>::quiet_NaN()); }},
      {"two-point polygon", [](GameObject* g) { g->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}}); }},
      {"collinear polygon", [](GameObject* g) { g->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}}); }},
      {"welded polygon", [](GameObject* g) { g->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0.001f, 0}, {0, 0.001f}}); }},
      {"one-point edge", [](GameObject* g) { g->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}}); }},
      {"zero scale", [](GameObject* g) {
         // The box keeps its default size here; it is the object's scale, set before the collider
         // is added, that shrinks it to nothing.
         g->transform().SetLocalScale({0, 0});
         g->AddComponent<BoxCollider2D>();
       }},
  };
  for (const Case& c : cases) {
    Time::Reset();
    // A new scene for each case, so a shape wrongly accepted in one cannot answer the point query
    // of another.
    Scene s;
    GameObject* g = s.CreateGameObject(c.what);
    g->AddComponent<Rigidbody2D>();
    c.make(g);
    // Stepping shows that the world also runs on with a body that has no shape at all.
    s.StepFrames(10, 0.02f);
    EXPECT_FALSE(g->GetComponent<Collider2D>()->isAttached()) << c.what;
    EXPECT_EQ(Physics2D::OverlapPoint(s, {0, 0}), nullptr) << c.what;
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The transform shows a blend between the last two steps, while the body itself keeps its true
// simulated position. The loop checks the first, the line after it the second.
TEST_F(BodyTest, InterpolatedBodiesMoveSmoothlyBetweenStepsWithoutLosingTheirPlace) {
  GameObject* g = scene.CreateGameObject("Runner");
  auto* rb = g->AddComponent<Rigidbody2D>();
  g->AddComponent<CircleCollider2D>();
  rb->SetGravityScale(0.0f);
  rb->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
  rb->SetVelocity({10, 0});
  // 60 Hz frames over 50 Hz steps: the shown x is the body's path one step behind, every frame.
  for (int frame = 1; frame <= 60; ++frame) {
    scene.Step(1.0f / 60.0f);
    float shownTime = static_cast<float>(Time::time()) - 0.02f;
    // Clamped at zero because the first frame ends before one step's delay has passed: at 0.0167 s
    // the shown time is -0.0033, so the ball has not moved yet. After frame 2 it is 0.0133 s,
    // which puts it at 0.133 m.
    EXPECT_NEAR(g->transform().position().x, 10.0f * std::max(shownTime, 0.0f), 2e-3f) << "frame " << frame;
  }
  EXPECT_NEAR(rb->position().x, 10.0f * static_cast<float>(Time::fixedTime()), 1e-3f) << "the body is where it should be";
  // A write by the game still teleports it.
  g->transform().SetPosition({-5, 0});
  scene.Step(1.0f / 60.0f);
  scene.Step(1.0f / 60.0f);
  // At 10 m/s two frames carry the body about a third of a metre, so it is still near -5. Had the
  // write been taken for interpolation and ignored, it would be near 10.
  EXPECT_LT(rb->position().x, 0.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The body asks for its world inside the physics library, the test from outside it: both
// must reach the one world.
TEST_F(BodyTest, TheWorldABodyJoinedIsTheOneTheSceneFindsFromOutsideThePhysicsLibrary) {
  GameObject* ball = Ball({0, 5});
  PhysicsWorld* found = scene.FindSystem<PhysicsWorld>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, &scene.System<PhysicsWorld>());
  const uint64_t steps = found->stepCount();
  scene.StepSeconds(0.2f);
  EXPECT_GT(found->stepCount(), steps);
  EXPECT_LT(ball->transform().position().y, 5.0f) << "the world that steps is the one found";
}

TEST_F(BodyTest, TimeScaleZeroStopsTheWorld) {
  GameObject* ball = Ball({0, 5});
  scene.StepSeconds(0.2f);
  Vec2 before = ball->transform().position();
  // The step count is compared as well, since an unchanged position alone could also come from
  // steps of zero length.
  uint64_t steps = scene.System<PhysicsWorld>().stepCount();
  Time::SetTimeScale(0.0f);
  scene.StepSeconds(1.0f);
  EXPECT_EQ(ball->transform().position(), before);
  EXPECT_EQ(scene.System<PhysicsWorld>().stepCount(), steps);
  // Back at normal speed the ball must go on falling, so the pause halted the world without
  // putting it out of action.
  Time::SetTimeScale(1.0f);
  scene.StepSeconds(0.2f);
  EXPECT_LT(ball->transform().position().y, before.y);
}

}  // namespace
}  // namespace physics_test
