// Queries: every kind honours layer masks and the trigger option, and results come in
// the documented order.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <box2d/box2d.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using QueriesTest = PhysicsTest;

// Every query kind, aimed so it would find a unit box at (0, 0) whatever its layer.
struct QueryKind {
  const char* name;
  std::function<std::vector<Collider2D*>(Scene&, LayerMask, QueryTriggers)> run;
};

std::vector<Collider2D*> Colliders(const std::vector<RaycastHit2D>& hits) {
  std::vector<Collider2D*> out;
  for (auto& h : hits) out.push_back(h.collider);
  return out;
}
std::vector<Collider2D*> One(Collider2D* c) { return c ? std::vector<Collider2D*>{c} : std::vector<Collider2D*>{}; }
std::vector<Collider2D*> One(const RaycastHit2D& h) { return One(h.collider); }

const std::vector<QueryKind>& AllKinds() {
  static const std::vector<QueryKind> kinds = {
      {"OverlapPoint", [](Scene& s, LayerMask m, QueryTriggers t) { return One(Physics2D::OverlapPoint(s, {0.2f, 0.1f}, m, t)); }},
      {"OverlapCircleAll", [](Scene& s, LayerMask m, QueryTriggers t) { return Physics2D::OverlapCircleAll(s, {0.9f, 0}, 0.5f, m, t); }},
      {"OverlapBoxAll", [](Scene& s, LayerMask m, QueryTriggers t) { return Physics2D::OverlapBoxAll(s, {0, 0.9f}, {1, 1}, 0, m, t); }},
      // Turned 45 degrees, the box's corner reaches down into the target; unturned it would not.
      {"OverlapBoxAll angled", [](Scene& s, LayerMask m, QueryTriggers t) { return Physics2D::OverlapBoxAll(s, {0, 1.15f}, {1, 1}, 45, m, t); }},
      {"Raycast", [](Scene& s, LayerMask m, QueryTriggers t) { return One(Physics2D::Raycast(s, {-5, 0}, {1, 0}, 10, m, t)); }},
      {"RaycastAll", [](Scene& s, LayerMask m, QueryTriggers t) { return Colliders(Physics2D::RaycastAll(s, {-5, 0}, {1, 0}, 10, m, t)); }},
      {"BoxCast", [](Scene& s, LayerMask m, QueryTriggers t) { return One(Physics2D::BoxCast(s, {0, 5}, {0.5f, 0.5f}, 0, {0, -1}, 10, m, t)); }},
      {"CircleCast", [](Scene& s, LayerMask m, QueryTriggers t) { return One(Physics2D::CircleCast(s, {5, 0.4f}, 0.2f, {-1, 0}, 10, m, t)); }},
  };
  return kinds;
}

TEST_F(QueriesTest, EveryKindHonoursLayerMasksAndTheTriggerOption) {
  GameObject* target = scene.CreateGameObject("Target");
  target->SetLayer(L("Enemy"));
  auto* box = target->AddComponent<BoxCollider2D>();
  const LayerMask enemy = LayerMask::GetMask({"Enemy"});
  const LayerMask others = LayerMask::GetMask({"Player", "Ground"});
  for (const QueryKind& k : AllKinds()) {
    EXPECT_EQ(k.run(scene, enemy, QueryTriggers::UseGlobal), std::vector<Collider2D*>{box}) << k.name;
    EXPECT_TRUE(k.run(scene, others, QueryTriggers::UseGlobal).empty()) << k.name << " with a mask without its layer";
  }
  // The layer is read when the query runs, so a change shows at once.
  target->SetLayer(L("Player"));
  for (const QueryKind& k : AllKinds()) EXPECT_EQ(k.run(scene, others, QueryTriggers::UseGlobal).size(), 1u) << k.name;
  target->SetLayer(L("Enemy"));

  box->SetIsTrigger(true);
  for (const QueryKind& k : AllKinds()) {
    EXPECT_EQ(k.run(scene, enemy, QueryTriggers::Collide).size(), 1u) << k.name;
    EXPECT_TRUE(k.run(scene, enemy, QueryTriggers::Ignore).empty()) << k.name << " ignoring triggers";
  }
  Physics::SetQueriesHitTriggers(false);
  for (const QueryKind& k : AllKinds()) EXPECT_TRUE(k.run(scene, enemy, QueryTriggers::UseGlobal).empty()) << k.name;
}

TEST_F(QueriesTest, AngledBoxReachesWhereTheUnturnedOneDoesNot) {
  GameObject* target = scene.CreateGameObject("Target");
  target->AddComponent<BoxCollider2D>();
  EXPECT_TRUE(Physics2D::OverlapBoxAll(scene, {0, 1.15f}, {1, 1}, 0).empty());
  EXPECT_EQ(Physics2D::OverlapBoxAll(scene, {0, 1.15f}, {1, 1}, 45).size(), 1u);
}

TEST_F(QueriesTest, ResultsComeNearestFirstThenInCreationOrder) {
  // Posts along the x axis at 3, 1, 2 (created in that order) and two at 5 side by side.
  auto post = [&](const char* name, Vec2 at) {
    GameObject* g = scene.CreateGameObject(name);
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    return g->GetComponent<Collider2D>();
  };
  Collider2D* c3 = post("3", {3, 0});
  Collider2D* c1 = post("1", {1, 0});
  Collider2D* c2 = post("2", {2, 0});
  Collider2D* c5a = post("5a", {5, 0});
  Collider2D* c5b = post("5b", {5, 0});
  const std::vector<Collider2D*> expected = {c1, c2, c3, c5a, c5b};
  EXPECT_EQ(Colliders(Physics2D::RaycastAll(scene, {0, 0}, {1, 0}, 10)), expected);
  EXPECT_EQ(Colliders(Physics2D::CircleCastAll(scene, {0, 0}, 0.1f, {1, 0}, 10)), expected);
  EXPECT_EQ(Colliders(Physics2D::BoxCastAll(scene, {0, 0}, {0.2f, 0.2f}, 0, {1, 0}, 10)), expected);
  EXPECT_EQ(Physics2D::OverlapCircleAll(scene, {0, 0}, 10), expected);
  EXPECT_EQ(Physics2D::OverlapBoxAll(scene, {0, 0}, {20, 2}, 0), expected);

  RaycastHit2D first = Physics2D::Raycast(scene, {0, 0}, {1, 0}, 10);
  EXPECT_EQ(first.collider, c1);
  EXPECT_NEAR(first.distance, 0.75f, 1e-3f);
  EXPECT_NEAR(first.point.x, 0.75f, 1e-3f);
  EXPECT_NEAR(first.normal.x, -1.0f, 1e-3f);
  RaycastHit2D swept = Physics2D::BoxCast(scene, {0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 10);
  EXPECT_NEAR(swept.distance, 0.5f, 0.02f) << "the box's front face meets the post";
  EXPECT_NEAR(swept.centroid.x, 0.5f, 0.02f);
  EXPECT_NEAR(swept.normal.x, -1.0f, 1e-3f);

  // A ray starting inside a collider hits it at distance 0.
  RaycastHit2D inside = Physics2D::Raycast(scene, {1, 0}, {1, 0}, 10);
  EXPECT_EQ(inside.collider, c1);
  EXPECT_EQ(inside.distance, 0.0f);
  Physics::SetQueriesStartInColliders(false);
  EXPECT_EQ(Physics2D::Raycast(scene, {1, 0}, {1, 0}, 10).collider, c2);
  // A ray of "unlimited" length still works, and a short one stops short.
  EXPECT_EQ(Physics2D::Raycast(scene, {0, 0}, {1, 0}, std::numeric_limits<float>::infinity()).collider, c1);
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 0}, {1, 0}, 0.5f));
}

// A unit flung a billion metres away still asks its short ground rays: at that distance
// the ray has no length in floats, and Box2D would assert on it.
TEST_F(QueriesTest, FarAwayOrNonFiniteQueriesSeeNothing) {
  Floor(0.0f);
  const float inf = std::numeric_limits<float>::infinity();
  for (Vec2 origin : {Vec2{1e9f, 0}, Vec2{0, -1e12f}, Vec2{inf, 0}, Vec2{std::nanf(""), 0}}) {
    EXPECT_FALSE(Physics2D::Raycast(scene, origin, {0, -1}, 0.5f)) << origin.x << ", " << origin.y;
    EXPECT_FALSE(Physics2D::CircleCast(scene, origin, 0.2f, {0, -1}, 0.5f)) << origin.x << ", " << origin.y;
  }
}

TEST_F(QueriesTest, NonAllocFormsReuseTheCallersVector) {
  Floor(0.0f);
  std::vector<Collider2D*> results;
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc(scene, {0, 0}, 1, LayerMask::All(), results), 1);
  results.push_back(nullptr);
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc(scene, {0, 5}, 1, LayerMask::All(), results), 0);
  EXPECT_TRUE(results.empty()) << "cleared first";
  // No world at all: every query answers empty.
  Scene empty;
  EXPECT_EQ(Physics2D::OverlapPoint(empty, {0, 0}), nullptr);
  EXPECT_FALSE(Physics2D::Raycast(empty, {0, 0}, {1, 0}));
}

// Boxes meet within the polygons' skins: at edges, at corners where the rounded skin
// decides, and turned. The box query must agree with Box2D's general overlap test.
TEST_F(QueriesTest, BoxQueriesAgreeWithTheGeneralOverlapTestAtTheSkin) {
  GameObject* target = scene.CreateGameObject("Target");
  target->SetLayer(L("Enemy"));
  target->AddComponent<BoxCollider2D>();
  const LayerMask enemy = LayerMask::GetMask({"Enemy"});
  const float r = b2_polygonRadius;  // the collider's skin; query boxes have none
  struct Case {
    float gapX, gapY, angle;
  };
  const Case cases[] = {
      {-0.1f, -0.1f, 0}, {0, -0.5f, 0},       {0.5f * r, -0.5f, 0}, {1.2f * r, -0.5f, 0},
      {-0.5f, 0.9f * r, 0}, {0.6f * r, 0.6f * r, 0}, {0.75f * r, 0.75f * r, 0}, {0.3f * r, 0.9f * r, 0},
      {r, 0, 0},          {0.5f * r, 0.5f * r, 90}, {0.75f * r, 0.75f * r, 180}, {0.2f, 0.2f, 30},
  };
  b2PolygonShape unit;
  unit.SetAsBox(0.5f, 0.5f);
  for (const Case& c : cases) {
    // A 0.4 x 0.6 box whose near corner sits gapX right of and gapY above the target's.
    const Vec2 centre{0.5f + c.gapX + 0.2f, 0.5f + c.gapY + 0.3f};
    b2PolygonShape probe;
    probe.SetAsBox(0.2f, 0.3f);
    probe.m_radius = 0.0f;
    const bool expected = b2TestOverlap(&unit, 0, &probe, 0, b2Transform(b2Vec2(0, 0), b2Rot(0)),
                                        b2Transform(b2Vec2(centre.x, centre.y), b2Rot(c.angle * b2_pi / 180.0f)));
    const bool found = !Physics2D::OverlapBoxAll(scene, centre, {0.4f, 0.6f}, c.angle, enemy).empty();
    EXPECT_EQ(found, expected) << "gap " << c.gapX << ", " << c.gapY << " at " << c.angle << " degrees";
  }
}

// Circles around a box at every angle, at the distance where its skin begins and a hair
// either side of it, near the origin and far along a street: the circle query must agree
// with Box2D's general overlap test each time.
TEST_F(QueriesTest, CircleQueriesAgreeWithTheGeneralOverlapTestAtTheSkin) {
  const LayerMask enemy = LayerMask::GetMask({"Enemy"});
  int agreed = 0;
  for (float originX : {0.0f, 613.7f, -2048.3f}) {
    GameObject* target = scene.CreateGameObject("Target");
    target->SetLayer(L("Enemy"));
    target->transform().SetPosition({originX, 1.0f});
    target->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.6f});
    b2Fixture* fixture = target->GetComponent<Collider2D>()->fixtures().front();
    const auto* poly = static_cast<const b2PolygonShape*>(fixture->GetShape());
    float hx = 0.0f, hy = 0.0f;  // the core's half size, inside the skin
    for (int v = 0; v < poly->m_count; ++v) {
      hx = std::max(hx, std::fabs(poly->m_vertices[v].x));
      hy = std::max(hy, std::fabs(poly->m_vertices[v].y));
    }
    const float radius = 0.5f;
    const float reach = radius + poly->m_radius;
    for (int step = 0; step < 48; ++step) {
      const float angle = step * b2_pi / 24.0f + 0.01f;
      const b2Vec2 dir(std::cos(angle), std::sin(angle));
      // The box's core corner or edge point nearest that direction, then out by the reach.
      const b2Vec2 nearest(std::clamp(dir.x * 10.0f, -hx, hx), std::clamp(dir.y * 10.0f, -hy, hy));
      for (float off : {-1e-3f, -1e-4f, -2e-5f, -1e-6f, 0.0f, 1e-6f, 2e-5f, 1e-4f, 1e-3f}) {
        const b2Vec2 centre(originX + nearest.x + dir.x * (reach + off), 1.0f + nearest.y + dir.y * (reach + off));
        b2CircleShape circle;
        circle.m_radius = radius;
        const bool expected = b2TestOverlap(fixture->GetShape(), 0, &circle, 0, fixture->GetBody()->GetTransform(),
                                            b2Transform(centre, b2Rot(0.0f)));
        const bool found = !Physics2D::OverlapCircleAll(scene, {centre.x, centre.y}, radius, enemy).empty();
        ASSERT_EQ(found, expected) << "at " << originX << ", angle " << angle << ", off " << off;
        ++agreed;
      }
    }
    scene.DestroyImmediate(target);
  }
  EXPECT_GT(agreed, 0);
}

// A one-way platform is a box used by an effector, close above the floor or high up: a
// circle about a fighter near it finds it on the platform layer and the floor on its own.
TEST_F(QueriesTest, CircleQueriesFindAOneWayPlatformLowOverTheFloor) {
  for (float top : {0.3f, 2.0f}) {
    SCOPED_TRACE(top);
    Scene local("Platforms");
    GameObject* floor = local.CreateGameObject("Floor");
    floor->SetLayer(L("Ground"));
    floor->transform().SetPosition({0, -1.0f});
    floor->AddComponent<BoxCollider2D>()->SetSize({40.0f, 2.0f});
    GameObject* platform = local.CreateGameObject("Platform");
    platform->SetLayer(L("Platform"));
    platform->transform().SetPosition({4.0f, top - 0.14f});
    auto* box = platform->AddComponent<BoxCollider2D>();
    box->SetSize({2.0f, 0.28f});
    box->SetUsedByEffector(true);
    platform->AddComponent<PlatformEffector2D>();
    local.Step(1.0f / 60.0f);
    for (Vec2 at : {Vec2{1.5f, 1.0f}, Vec2{4.0f, top + 1.0f}, Vec2{6.5f, 0.5f}}) {
      const std::vector<Collider2D*> onPlatform = Physics2D::OverlapCircleAll(local, at, 3.0f, LayerMask::GetMask({"Platform"}));
      ASSERT_EQ(onPlatform.size(), 1u) << "from " << at.x << ", " << at.y;
      EXPECT_EQ(&onPlatform.front()->gameObject(), platform);
      const std::vector<Collider2D*> onGround = Physics2D::OverlapCircleAll(local, at, 3.0f, LayerMask::GetMask({"Ground"}));
      ASSERT_EQ(onGround.size(), 1u);
      EXPECT_EQ(&onGround.front()->gameObject(), floor);
    }
  }
}

// What the overlap queries must answer, worked out the long way: every collider of the
// scene on a layer of the mask, with a fixture in the world that Box2D's exact test
// finds touching the query shape.
std::vector<Collider2D*> TouchingTheLongWay(Scene& scene, const b2Shape& shape, const b2Transform& xf, LayerMask mask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : scene.FindObjectsOfType<Collider2D>(true)) {
    if (!mask.Contains(c->gameObject().layer())) continue;
    for (b2Fixture* f : c->fixtures())
      if (f->GetBody()->IsEnabled() && b2TestOverlap(f->GetShape(), 0, &shape, 0, f->GetBody()->GetTransform(), xf)) {
        out.push_back(c);
        break;
      }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The queries find their candidates in an index of their own, which must follow the
// world through steps and through every change made between them: teleports, layer
// changes, bodies switched off and on, colliders added, resized and destroyed.
TEST_F(QueriesTest, OverlapsFollowEveryChangeToTheWorld) {
  Floor(0.0f, 80.0f);
  std::vector<GameObject*> movers;
  const char* layers[] = {"Player", "Enemy", "Ghost"};
  for (int i = 0; i < 24; ++i) {
    GameObject* g = i % 2 ? Ball({-20.0f + 1.7f * i, 1.0f + (i % 5)}, 0.3f + 0.05f * (i % 4))
                          : Crate({-20.0f + 1.7f * i, 1.0f + (i % 3)}, {0.6f, 1.2f});
    g->SetLayer(L(layers[i % 3]));
    g->GetComponent<Rigidbody2D>()->SetVelocity({(i % 7) - 3.0f, 0.0f});
    movers.push_back(g);
  }
  const LayerMask masks[] = {LayerMask::All(), LayerMask::GetMask({"Enemy"}), LayerMask::GetMask({"Player", "Ground"}),
                             LayerMask::GetMask({"Ghost", "Enemy"})};
  int checked = 0, found = 0;
  auto checkEverywhere = [&](const std::string& when) {
    for (float x = -24.0f; x <= 24.0f; x += 1.5f)
      for (float y = -0.5f; y <= 6.0f; y += 1.3f)
        for (const LayerMask& mask : masks) {
          b2CircleShape circle;
          circle.m_radius = 0.9f;
          const b2Transform at(b2Vec2(x, y), b2Rot(0.0f));
          std::vector<Collider2D*> got = Physics2D::OverlapCircleAll(scene, {x, y}, 0.9f, mask);
          std::sort(got.begin(), got.end());
          ASSERT_EQ(got, TouchingTheLongWay(scene, circle, at, mask)) << when << ": circle at " << x << ", " << y;
          b2PolygonShape box;
          box.SetAsBox(1.1f, 0.4f);
          box.m_radius = 0.0f;
          got = Physics2D::OverlapBoxAll(scene, {x, y}, {2.2f, 0.8f}, 0.0f, mask);
          std::sort(got.begin(), got.end());
          ASSERT_EQ(got, TouchingTheLongWay(scene, box, at, mask)) << when << ": box at " << x << ", " << y;
          found += static_cast<int>(got.size());
          ++checked;
        }
  };
  for (int round = 0; round < 6; ++round) {
    scene.StepFrames(7);
    checkEverywhere("after steps, round " + std::to_string(round));
    GameObject* g = movers[round * 3];
    g->GetComponent<Rigidbody2D>()->SetPosition({15.0f - 6.0f * round, 3.0f});
    checkEverywhere("after a teleport");
    movers[round * 3 + 1]->SetLayer(L(layers[(round + 2) % 3]));
    checkEverywhere("after a layer change");
    movers[round * 3 + 2]->GetComponent<Rigidbody2D>()->SetSimulated(round % 2 == 0);
    checkEverywhere("after switching a body");
    if (auto* box = movers[round * 3]->GetComponent<BoxCollider2D>()) box->SetSize({2.5f, 0.5f});
    checkEverywhere("after resizing a collider");
    GameObject* extra = scene.CreateGameObject("Extra");
    extra->SetLayer(L("Enemy"));
    extra->transform().SetPosition({-10.0f + 4.0f * round, 2.0f});
    extra->AddComponent<CircleCollider2D>()->SetRadius(0.7f);
    checkEverywhere("after adding a collider");
    movers[round * 3 + 1]->GetComponent<Collider2D>()->SetEnabled(false);
    checkEverywhere("after disabling a collider");
    scene.DestroyImmediate(movers[round * 3 + 2]);
    movers[round * 3 + 2] = scene.CreateGameObject("Gone");
    checkEverywhere("after destroying an object");
  }
  EXPECT_GT(found, checked / 8) << "a good share of the probes must meet something";
}

// The same far along a street, where world coordinates are rounded to some hundredths of
// a millimetre: a box query a hair inside or outside the skin beside a fighter's box must
// still get Box2D's answer.
TEST_F(QueriesTest, BoxQueriesFarFromTheOriginAgreeWithTheGeneralOverlapTest) {
  const LayerMask enemy = LayerMask::GetMask({"Enemy"});
  int compared = 0;
  for (float originX : {269.418f, 613.7f, -2048.3f}) {
    GameObject* target = scene.CreateGameObject("Target");
    target->SetLayer(L("Enemy"));
    target->transform().SetPosition({originX, 0.17f});
    target->AddComponent<BoxCollider2D>()->SetSize({0.62f, 0.32f});
    b2Fixture* fixture = target->GetComponent<Collider2D>()->fixtures().front();
    const b2AABB box = fixture->GetAABB(0);  // skin included
    for (float off : {-1e-3f, -1e-4f, -3e-5f, -1e-5f, -1e-6f, 0.0f, 1e-6f, 1e-5f, 3e-5f, 1e-4f, 1e-3f})
      for (int side = 0; side < 2; ++side) {
        // A 2.5 x 1.8 query box whose near edge sits `off` beyond where the skin ends,
        // to the right of the target or above it.
        const Vec2 size{2.5f, 1.8f};
        const Vec2 centre = side == 0 ? Vec2{box.upperBound.x + off + 1.25f, 1.05f} : Vec2{originX, box.upperBound.y + off + 0.9f};
        b2PolygonShape probe;
        probe.SetAsBox(1.25f, 0.9f);
        probe.m_radius = 0.0f;
        const bool expected = b2TestOverlap(fixture->GetShape(), 0, &probe, 0, fixture->GetBody()->GetTransform(),
                                            b2Transform(b2Vec2(centre.x, centre.y), b2Rot(0.0f)));
        const bool found = !Physics2D::OverlapBoxAll(scene, centre, size, 0.0f, enemy).empty();
        ASSERT_EQ(found, expected) << "at " << originX << (side ? " above" : " right") << ", off " << off;
        ++compared;
      }
    scene.DestroyImmediate(target);
  }
  EXPECT_GT(compared, 0);
}

// Asking whether one object is in an area gives what the list of the area would say:
// its own colliders and those of its children count, on the mask's layers only.
TEST_F(QueriesTest, FindingOneObjectAgreesWithTheFullOverlap) {
  Floor(0.0f);
  GameObject* fighter = Crate({0.0f, 1.0f}, {0.6f, 1.2f}, "Fighter");
  GameObject* shield = scene.CreateGameObject("Shield", &fighter->transform());
  shield->SetLayer(L("Enemy"));
  shield->transform().SetLocalPosition({0.9f, 0.2f});
  shield->AddComponent<BoxCollider2D>()->SetSize({0.3f, 1.0f});
  GameObject* other = Ball({2.5f, 1.0f}, 0.4f, "Other");
  scene.StepFrames(1);
  const LayerMask masks[] = {LayerMask::All(), LayerMask::GetMask({"Enemy"}), LayerMask::GetMask({"Ground"})};
  int found = 0;
  for (float x = -2.0f; x <= 4.0f; x += 0.35f)
    for (const LayerMask& mask : masks)
      for (GameObject* owner : {fighter, other, shield}) {
        auto holds = [&](const std::vector<Collider2D*>& list) {
          return std::any_of(list.begin(), list.end(), [&](Collider2D* c) {
            for (const Transform* t = &c->transform(); t; t = t->parent())
              if (&t->gameObject() == owner) return true;
            return false;
          });
        };
        const bool inCircle = holds(Physics2D::OverlapCircleAll(scene, {x, 1.0f}, 0.5f, mask));
        EXPECT_EQ(Physics2D::OverlapCircleFinds(scene, {x, 1.0f}, 0.5f, mask, *owner), inCircle)
            << owner->name() << " in a circle at " << x;
        const bool inBox = holds(Physics2D::OverlapBoxAll(scene, {x, 1.5f}, {0.8f, 0.4f}, 20.0f, mask));
        EXPECT_EQ(Physics2D::OverlapBoxFinds(scene, {x, 1.5f}, {0.8f, 0.4f}, 20.0f, mask, *owner), inBox)
            << owner->name() << " in a box at " << x;
        found += inCircle + inBox;
      }
  EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace physics_test
