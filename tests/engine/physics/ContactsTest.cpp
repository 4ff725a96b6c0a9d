// Contact callbacks: collisions and triggers, enter/stay/exit once each, exits when a
// collider goes away mid-contact, destruction inside a callback, and layer changes.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, LandingRaisesOneEnterOnBothSidesWithNormalsAndImpactSpeed) {
  GameObject* floor = Floor(0.0f);
  // With a radius of 0.5 the ball falls 2.5 units before it touches. A free fall of that height
  // ends at sqrt(2 * g * 2.5), so the impact speed above 10 expected below needs a gravity above
  // 20; changing the default gravity or this height moves that bound.
  GameObject* ball = Ball({0, 3});
  auto* ballLog = ball->AddComponent<ContactLog>();
  auto* floorLog = floor->AddComponent<ContactLog>();
  scene.StepSeconds(1.5f);
  EXPECT_EQ(ballLog->Count("Enter:Floor"), 1);
  EXPECT_EQ(floorLog->Count("Enter:Ball"), 1);
  EXPECT_GT(ballLog->Count("Stay:Floor"), 10);
  EXPECT_EQ(ballLog->Count("Exit:Floor"), 0);
  ASSERT_EQ(ballLog->enters.size(), 1u);
  const Collision2D& hit = ballLog->enters.front();
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "points from the floor to the ball";
  // Each side gets the normal that points towards itself, so the two logs hold opposite signs for
  // the same contact.
  EXPECT_NEAR(floorLog->enters.front().normal.y, -1.0f, 1e-3f);
  // The velocity is the other object's as seen from the receiver: the floor's 0 minus the ball's
  // downward speed gives a positive y.
  EXPECT_GT(hit.relativeVelocity.y, 10.0f) << "the floor comes up at the ball at impact speed";
  EXPECT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
  // From the receiver's point of view, rigidbody is the body it hit and otherRigidbody is its own.
  EXPECT_EQ(hit.rigidbody, nullptr) << "the floor has no body";
  EXPECT_EQ(hit.otherRigidbody, ball->GetComponent<Rigidbody2D>());
}

TEST_F(ContactsTest, TriggerRaisesEnterStayExitOnceEachInOrder) {
  GameObject* zone = scene.CreateGameObject("Zone");
  zone->transform().SetPosition({0, 0});
  auto* box = zone->AddComponent<BoxCollider2D>();
  // The zone spans y from -0.5 to 0.5, so a ball of radius 0.25 enters with its centre near 0.75
  // and leaves near -0.75, well inside the two seconds.
  box->SetSize({4, 1});
  box->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = Ball({0, 3}, 0.25f);
  auto* ballLog = ball->AddComponent<ContactLog>();
  scene.StepSeconds(2.0f);  // falls through the zone and on
  for (ContactLog* log : {ballLog, zoneLog}) {
    std::string other = log == ballLog ? "Zone" : "Ball";
    EXPECT_EQ(log->Count("TriggerEnter:" + other), 1);
    EXPECT_EQ(log->Count("TriggerExit:" + other), 1);
    EXPECT_GE(log->Count("TriggerStay:" + other), 1);
    EXPECT_EQ(log->Count("Enter:" + other), 0) << "a trigger is not a collision";
    ASSERT_FALSE(log->entries.empty());
    // The first and last entries pin the order: nothing may come before the enter or after the
    // exit.
    EXPECT_EQ(log->entries.front(), "TriggerEnter:" + other);
    EXPECT_EQ(log->entries.back(), "TriggerExit:" + other);
  }
  EXPECT_LT(ball->transform().position().y, -1.0f) << "triggers do not hold anything up";
}

TEST_F(ContactsTest, CallbacksReachTheBodyObjectForChildColliders) {
  Floor(0.0f);
  GameObject* fighter = scene.CreateGameObject("Fighter");
  fighter->transform().SetPosition({0, 2});
  fighter->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
  auto* fighterLog = fighter->AddComponent<ContactLog>();
  // Feet has a collider but no body of its own, so its collider belongs to the Fighter's body.
  // Both objects are told of the contact: the one with the collider and the one with the body.
  GameObject* feet = scene.CreateGameObject("Feet", &fighter->transform());
  feet->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  auto* feetLog = feet->AddComponent<ContactLog>();
  scene.StepSeconds(1.0f);
  EXPECT_EQ(fighterLog->Count("Enter:Floor"), 1);
  EXPECT_EQ(feetLog->Count("Enter:Floor"), 1);
}

TEST_F(ContactsTest, RemovingAColliderMidContactTellsTheSideThatStays) {
  struct Case {
    const char* how;
    void (*remove)(Scene&, GameObject* crate);
    // True where the crate object stays active and loses only its collider or its body's
    // simulation, so its own components can still be called.
    bool removedSideHears;
  };
  const Case cases[] = {
      {"collider disabled", [](Scene&, GameObject* g) { g->GetComponent<BoxCollider2D>()->SetEnabled(false); }, true},
      {"object deactivated", [](Scene&, GameObject* g) { g->SetActive(false); }, false},
      {"object destroyed", [](Scene& s, GameObject* g) { s.Destroy(g); }, false},
      {"body switched off", [](Scene&, GameObject* g) { g->GetComponent<Rigidbody2D>()->SetSimulated(false); }, true},
  };
  for (const Case& c : cases) {
    // Each case builds its own scene, but the clock is shared and has to start from zero again.
    Time::Reset();
    Scene s;
    GameObject* floor = s.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f});
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* crate = s.CreateGameObject("Crate");
    crate->transform().SetPosition({0, 0.5f});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>();
    auto* ownLog = crate->AddComponent<ContactLog>();
    s.StepSeconds(0.5f);
    ASSERT_EQ(floorLog->Count("Enter:Crate"), 1) << c.how;
    c.remove(s, crate);
    // Runs on for a while after the removal, so a stray stay or a second exit would show up in the
    // floor's log.
    s.StepSeconds(0.2f);
    EXPECT_EQ(floorLog->Count("Exit:Crate"), 1) << c.how;
    EXPECT_EQ(floorLog->entries.back(), "Exit:Crate") << c.how << ": no more stays after the exit";
    // An object that goes away is not told; one that stays (only its collider or body went) is.
    if (c.removedSideHears) {
      EXPECT_EQ(ownLog->Count("Exit:Floor"), 1) << c.how;
    } else if (s.objectCount() == 2) {
      // ownLog may be read only while the crate exists. Floor and crate make two objects after a
      // deactivation, but after a destroy just the floor is left and the pointer is dangling.
      EXPECT_EQ(ownLog->Count("Exit:Floor"), 0) << c.how;
    }
  }
}

// Destroys itself and another object from inside its contact callback.
class Wrecker : public Component {
 public:
  bool immediate = false;
  // A Ref, not a plain pointer, because the partner may be gone by the time the callback runs; Get
  // then gives null.
  Ref<GameObject> alsoDestroy;
  void OnCollisionEnter2D(const Collision2D&) override {
    if (immediate) {
      // The partner goes first and the own object last. Destroying the own object also destroys
      // this component, so alsoDestroy could not be read after that.
      if (GameObject* g = alsoDestroy.Get()) scene().DestroyImmediate(g);
      scene().DestroyImmediate(&gameObject());
    } else {
      Destroy(alsoDestroy.Get());
      Destroy(&gameObject());
    }
  }
};

TEST_F(ContactsTest, DestroyingObjectsInsideContactCallbacksIsSafe) {
  // Runs the same landing twice: first with destruction deferred by Destroy, then with
  // DestroyImmediate taking the objects away in the middle of the callbacks.
  for (bool immediate : {false, true}) {
    Time::Reset();
    Scene s;
    GameObject* floor = s.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f});
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    auto* floorLog = floor->AddComponent<ContactLog>();
    // Four balls land in the same step; two of them destroy themselves and the other two,
    // whose enters are still queued behind them.
    std::vector<Ref<GameObject>> balls;
    for (int i = 0; i < 4; ++i) {
      GameObject* b = s.CreateGameObject("Ball" + std::to_string(i));
      b->transform().SetPosition({i * 1.5f, 1.0f});
      b->AddComponent<Rigidbody2D>();
      b->AddComponent<CircleCollider2D>();
      balls.emplace_back(b);
    }
    for (int i : {0, 2}) {
      auto* w = balls[i]->AddComponent<Wrecker>();
      w->immediate = immediate;
      // Ball 0 takes ball 1 with it and ball 2 takes ball 3, so all four are gone though only two
      // carry a Wrecker.
      w->alsoDestroy = balls[i + 1];
    }
    s.StepSeconds(1.0f);
    for (auto& b : balls) EXPECT_FALSE(b) << (immediate ? "immediate" : "deferred");
    EXPECT_EQ(s.objectCount(), 1u);
    // The floor heard of each ball at most once each way, and of none afterwards.
    for (int i = 0; i < 4; ++i) {
      std::string name = "Ball" + std::to_string(i);
      EXPECT_LE(floorLog->Count("Enter:" + name), 1);
      // A ball destroyed before its enter reached the floor gives 0 and 0, and one that was
      // announced gives 1 and 1. An enter without its exit, or the reverse, fails.
      EXPECT_EQ(floorLog->Count("Exit:" + name), floorLog->Count("Enter:" + name)) << name;
    }
    s.StepSeconds(0.5f);  // the world keeps stepping with what is left
  }
}

TEST_F(ContactsTest, ChangingLayersAtRunTimeChangesWhatCollides) {
  Physics::IgnoreLayerCollision(L("Ghost"), L("Ground"));
  Floor(0.0f);
  GameObject* crate = Crate({0, 0.5f});
  scene.StepSeconds(0.5f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "stands on the floor";
  crate->SetLayer(L("Ghost"));
  // The crate is resting on the floor when its layer changes, so the existing contact has to be
  // dropped as well. Falling from 0.5 to below -1 shows that nothing holds it any more.
  scene.StepSeconds(0.5f);
  EXPECT_LT(crate->transform().position().y, -1.0f) << "a ghost falls through";
  crate->SetLayer(L("Player"));
  // By now the crate is below the floor, so it has to be lifted above it before it can land again.
  crate->transform().SetPosition({0, 2});
  scene.StepSeconds(1.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "back on a solid layer, it lands again";
  // The matrix can change at run time too.
  Physics::IgnoreLayerCollision(L("Player"), L("Ground"));
  // This time the crate keeps its layer and the rule for the pair changes under it, which must
  // also end a contact that is already resting.
  scene.StepSeconds(0.5f);
  EXPECT_LT(crate->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(ContactsTest, TouchingAndReparentingFollowTheHierarchy) {
  GameObject* floor = Floor(0.0f);
  GameObject* crate = Crate({0, 0.5f});
  scene.StepSeconds(0.3f);
  auto* box = crate->GetComponent<Collider2D>();
  EXPECT_TRUE(box->IsTouching(*floor->GetComponent<Collider2D>()));
  EXPECT_TRUE(box->IsTouchingLayers(LayerMask::GetMask({"Ground"})));
  EXPECT_FALSE(box->IsTouchingLayers(LayerMask::GetMask({"Enemy"})));

  // A standalone collider moved under the crate rides with it; moved out, it stands alone again.
  GameObject* flag = scene.CreateGameObject("Flag");
  flag->transform().SetPosition({0, 3});
  auto* flagBox = flag->AddComponent<BoxCollider2D>();
  flagBox->SetSize({0.2f, 0.2f});
  // Flag has no Rigidbody2D and no parent, so there is no body for its collider to belong to.
  EXPECT_EQ(flagBox->attachedRigidbody(), nullptr);
  flag->transform().SetParent(&crate->transform());
  // The attached body is read after a step each time the parent changes, so the physics side has
  // had a frame to follow the hierarchy.
  scene.Step(0.02f);
  EXPECT_EQ(flagBox->attachedRigidbody(), crate->GetComponent<Rigidbody2D>());
  flag->transform().SetParent(nullptr);
  scene.Step(0.02f);
  EXPECT_EQ(flagBox->attachedRigidbody(), nullptr);
  // The box reaches only 0.1 from its centre, so this query finds it only if it stands back where
  // it began, at {0, 3}.
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 3}), flagBox);
}

}  // namespace
}  // namespace physics_test
