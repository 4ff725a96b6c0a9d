#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Plain : Component {};
struct Updater : Component {
  int updates = 0;
  void Update() override { ++updates; }
};
struct Derived : Updater {};  // inherits the override
struct Hidden : Component {
 private:
  void LateUpdate() override {}  // cannot be named from outside: counted as overridden
};
struct Trigger : Component {
  void OnTriggerStay2D(Collider2D&) override {}
};

TEST(ComponentHooksTest, TypesReportTheHooksTheyOverride) {
  EXPECT_EQ(HooksOf<Plain>(), 0);
  EXPECT_EQ(HooksOf<Updater>(), kHookUpdate);
  EXPECT_EQ(HooksOf<Derived>(), kHookUpdate);
  EXPECT_EQ(HooksOf<Hidden>(), kHookLateUpdate);
  EXPECT_EQ(HooksOf<Trigger>(), kHookTriggerStay);
}

// Components added untyped may override anything, so they get every call.
TEST(ComponentHooksTest, UpdateRunsOnOverridersAndUntypedComponents) {
  Scene scene("Hooks");
  GameObject* g = scene.CreateGameObject("g");
  Updater* typed = g->AddComponent<Updater>();
  auto* untyped = static_cast<Updater*>(g->AddComponent(std::make_unique<Derived>()));
  g->AddComponent<Plain>();
  EXPECT_EQ(untyped->hooks(), kHooksAll);
  scene.StepFrames(3);
  EXPECT_EQ(typed->updates, 3);
  EXPECT_EQ(untyped->updates, 3);
  // After a destruction the lists are rebuilt and keep calling the survivors.
  scene.Destroy(typed);
  scene.StepFrames(2);
  EXPECT_EQ(untyped->updates, 5);
}

}  // namespace
