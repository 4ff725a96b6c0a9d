// Game objects, transforms, component lookups and links.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Health : Component {
  float hp = 10;
};
// Derived from Health so that lookups by base type have something to find.
struct Armour : Health {};
struct Marker : Component {};

// A local point is scaled, then rotated, then moved: (1, 0) doubles to (2, 0), turns 90 degrees to
// (0, 2) and lands on (10, 2). Setting a world position runs this backwards: (10, 4) less (10, 0)
// is (0, 4), turned back to (4, 0) and halved to (2, 0).
TEST(Transform, WorldAndLocalPoseThroughParents) {
  Scene scene;
  GameObject* root = scene.CreateGameObject("Root");
  GameObject* arm = scene.CreateGameObject("Arm", &root->transform());
  root->transform().SetLocalPosition({10, 0});
  root->transform().SetLocalRotation(90);
  root->transform().SetLocalScale({2, 2});
  arm->transform().SetLocalPosition({1, 0});
  Vec2 p = arm->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(arm->transform().rotation(), 90, 1e-4);
  arm->transform().SetPosition({10, 4});
  EXPECT_NEAR(arm->transform().localPosition().x, 2, 1e-4);
  EXPECT_NEAR(arm->transform().localPosition().y, 0, 1e-4);
}

// A negative x scale on the parent flips the child's offset, so 0.5 becomes -0.5 without touching
// the child.
TEST(Transform, FacingMirrorsChildren) {
  Scene scene;
  GameObject* fighter = scene.CreateGameObject("Fighter");
  GameObject* hand = scene.CreateGameObject("Hand", &fighter->transform());
  hand->transform().SetLocalPosition({0.5f, 1});
  fighter->transform().SetLocalScale({-1, 1});  // facing left
  EXPECT_NEAR(hand->transform().position().x, -0.5f, 1e-5);
}

TEST(Transform, ReparentKeepsWorldPoseAndRefusesCycles) {
  Scene scene;
  GameObject* a = scene.CreateGameObject("A");
  GameObject* b = scene.CreateGameObject("B");
  a->transform().SetPosition({3, 4});
  b->transform().SetPosition({1, 1});
  // The world position stays and the local one is worked out anew: (1, 1) - (3, 4) = (-2, -3).
  b->transform().SetParent(&a->transform());
  EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
  EXPECT_NEAR(b->transform().localPosition().x, -2, 1e-5);
  a->transform().SetParent(&b->transform());  // would be a cycle
  // The refused call changes nothing: A stays a root, and B stays below it as the scene's only
  // non-root object.
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(scene.rootObjects().size(), 1u);
}

TEST(Transform, FindChildrenByPathAndSiblingOrder) {
  Scene scene;
  GameObject* root = scene.CreateGameObject("Root");
  GameObject* body = scene.CreateGameObject("Body", &root->transform());
  GameObject* arm = scene.CreateGameObject("Arm", &body->transform());
  GameObject* leg = scene.CreateGameObject("Leg", &body->transform());
  EXPECT_EQ(root->transform().Find("Body/Arm"), &arm->transform());
  EXPECT_EQ(root->transform().Find("Body/Nope"), nullptr);
  EXPECT_EQ(body->transform().GetChild(0), &arm->transform());
  // An index past the last child gives null.
  EXPECT_EQ(body->transform().GetChild(5), nullptr);
  // Moving Leg to the front pushes Arm from index 0 to 1.
  leg->transform().SetAsFirstSibling();
  EXPECT_EQ(body->transform().GetChild(0), &leg->transform());
  EXPECT_EQ(arm->transform().GetSiblingIndex(), 1);
  // A scene path starts with the root's own name, while Transform::Find starts below the object it
  // is called on. A bare name is found at any depth, as Arm is two levels down.
  EXPECT_EQ(scene.Find("Root/Body/Leg"), leg);
  EXPECT_EQ(scene.Find("Arm"), arm);
}

// Health sits on the root, Marker in the middle and Armour on the leaf. Searches upwards and
// downwards include the object they start from, so the leaf finds its own Armour before the root's
// Health.
TEST(GameObject, ComponentLookupsSelfParentsChildren) {
  Scene scene;
  GameObject* root = scene.CreateGameObject("Root");
  GameObject* mid = scene.CreateGameObject("Mid", &root->transform());
  GameObject* leaf = scene.CreateGameObject("Leaf", &mid->transform());
  auto* rootHealth = root->AddComponent<Health>();
  auto* leafArmour = leaf->AddComponent<Armour>();
  mid->AddComponent<Marker>();

  EXPECT_EQ(leaf->GetComponent<Health>(), leafArmour) << "a subclass answers for its base";
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), mid->GetComponent<Marker>());
  EXPECT_EQ(leaf->GetComponentInParent<Health>(), leafArmour) << "self first";
  EXPECT_EQ(mid->GetComponentInParent<Health>(), rootHealth);
  EXPECT_EQ(root->GetComponentInChildren<Armour>(), leafArmour);
  // The root's own Health and the leaf's Armour, which counts as one.
  EXPECT_EQ(root->GetComponentsInChildren<Health>().size(), 2u);

  // The leaf's own flag is still on; it drops out of the searches because an object above it is
  // inactive.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Armour>(), nullptr) << "inactive children are skipped";
  EXPECT_EQ(root->GetComponentInChildren<Armour>(true), leafArmour) << "unless asked";
  EXPECT_EQ(scene.FindObjectOfType<Armour>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Armour>(true), leafArmour);
}

// Lookups are remembered per object; every change to its components must show at once.
TEST(GameObject, ComponentLookupsFollowAddsAndDestroys) {
  Scene scene;
  GameObject* g = scene.CreateGameObject("G");
  EXPECT_EQ(g->GetComponent<Health>(), nullptr);
  auto* armour = g->AddComponent<Armour>();
  EXPECT_EQ(g->GetComponent<Health>(), armour) << "an answer of none is not kept past an add";
  auto* health = g->AddComponent<Health>();
  EXPECT_EQ(g->GetComponent<Health>(), armour) << "the first of a kind, in the order they were added";
  EXPECT_EQ(g->GetComponent<Armour>(), armour);

  Component::Destroy(armour);
  EXPECT_EQ(g->GetComponent<Health>(), armour) << "still there until the frame ends";
  scene.StepFrames(1);
  EXPECT_EQ(g->GetComponent<Health>(), health);
  EXPECT_EQ(g->GetComponent<Armour>(), nullptr);

  // While its object goes, a component's own teardown finds none of its neighbours.
  struct Witness : Component {
    Health** seen = nullptr;
    void OnDestroy() override { *seen = gameObject().GetComponent<Health>(); }
  };
  Health* seenAtDestroy = health;
  g->AddComponent<Witness>()->seen = &seenAtDestroy;
  EXPECT_EQ(g->GetComponent<Health>(), health);
  scene.DestroyImmediate(g);
  EXPECT_EQ(seenAtDestroy, nullptr);
}

TEST(GameObject, TagsLayersAndSceneFinds) {
  Scene scene;
  GameObject* a = scene.CreateGameObject("A");
  GameObject* b = scene.CreateGameObject("B");
  a->SetTag("Building");
  b->SetTag("Building");
  b->SetLayer(5);
  EXPECT_TRUE(a->CompareTag("Building"));
  EXPECT_EQ(scene.FindGameObjectsWithTag("Building").size(), 2u);
  // Hides B from lookups by tag and by name alike, though it still exists and keeps its tag.
  b->SetActive(false);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Building").size(), 1u) << "finds see active objects only";
  EXPECT_EQ(scene.Find("B"), nullptr);
}

// A handle must go on reading empty after its object dies, even if a new object takes over the
// same slot. Without that check ra would silently point to B.
TEST(Ref, GenerationalHandlesDoNotAliasReusedSlots) {
  Scene scene;
  GameObject* a = scene.CreateGameObject("A");
  Ref<GameObject> ra(a);
  scene.DestroyImmediate(a);
  GameObject* b = scene.CreateGameObject("B");  // may reuse a's slot
  EXPECT_FALSE(ra);
  EXPECT_EQ(ra.Get(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(b));
  Ref<Component> none;
  EXPECT_FALSE(none);
}

TEST(Random, SameSeedSameSequence) {
  Random::Seed(7);
  std::vector<int> a, b;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 100));
  // Seeding again restarts the sequence, so the next 20 draws must repeat the first 20.
  Random::Seed(7);
  for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 100));
  EXPECT_EQ(a, b);
  // Whole-number ranges leave out the upper bound, so 0 to 100 yields at most 99. The float check
  // below accepts both ends.
  for (int v : a) EXPECT_TRUE(v >= 0 && v < 100);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
  for (int i = 0; i < 100; ++i) {
    float f = Random::Range(-1.0f, 1.0f);
    EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
  }
}

// Scene systems that note when their frame phase ran.
struct Later : SceneSystem {
  int order() const override { return 5; }
  void AfterUpdate(Scene&) override { if (log) *log += 'l'; }
  std::string* log = nullptr;
};
struct Sooner : SceneSystem {
  int order() const override { return -5; }
  void AfterUpdate(Scene&) override { if (log) *log += 's'; }
  std::string* log = nullptr;
};

TEST(SceneSystems, EachKindIsFoundUnderItsOwnKindInItsOwnSceneAndRunsByOrder) {
  Scene a, b;
  EXPECT_EQ(a.FindSystem<Later>(), nullptr);
  Later& later = a.System<Later>();
  Sooner& sooner = a.System<Sooner>();
  EXPECT_EQ(&a.System<Later>(), &later) << "asked again, the same one";
  EXPECT_EQ(a.FindSystem<Later>(), &later);
  EXPECT_EQ(a.FindSystem<Sooner>(), &sooner);
  EXPECT_EQ(b.FindSystem<Later>(), nullptr) << "another scene holds none of its own";
  Sooner& otherSooner = b.System<Sooner>();
  EXPECT_NE(&otherSooner, &sooner);
  EXPECT_EQ(b.FindSystem<Later>(), nullptr);
  std::string log;
  later.log = sooner.log = &log;
  a.StepFrames(1);
  EXPECT_EQ(log, "sl") << "the lower order first, though it came second";
}

TEST(Layers, NamesAndMasks) {
  // Layer names are shared by the process, so they are cleared before and after the test.
  Layers::Reset();
  Layers::SetName(8, "Ground");
  Layers::SetName(9, "Platform");
  EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  // An unknown name looks up as -1 and has to be left out of the mask without disturbing the
  // others.
  LayerMask m = LayerMask::GetMask({"Ground", "Platform", "Nope"});
  EXPECT_TRUE(m.Contains(8));
  EXPECT_TRUE(m.Contains(9));
  EXPECT_FALSE(m.Contains(0));
  Layers::Reset();
}

}  // namespace
