// The physics settings file: the shipped one names the game's layers and checks clean;
// faulty ones are reported with file and field.

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

using SettingsTest = PhysicsTest;

TEST_F(SettingsTest, ShippedSettingsNameTheGameLayersAndCheckClean) {
  ASSERT_TRUE(Physics::LoadSettings("physics.json"));
  // Index 0 is a valid layer, so a name counts as known when its index is zero or more.
  for (const char* name : {"Player", "Enemy", "PlayerCollider", "EnemyCollider", "PlayerMobCollider",
                           "EnemyMobCollider", "Ground", "Platform", "DestroyableItem", "DestroyableWall", "Solid",
                           "WallLimit", "StageDoor", "Camera"})
    EXPECT_GE(Layers::NameToLayer(name), 0) << name;
  EXPECT_EQ(Physics::settings().gravity, Vec2(0, -30));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Player"), L("Enemy")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L("Player"), L("Ground")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L("Camera"), L("WallLimit")));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L("Camera"), L("Ground")));
  // The temporary scene is built after LoadSettings, so its world is a new one, and it lives until
  // the comparison has read the gravity.
  EXPECT_EQ(Scene().System<PhysicsWorld>().gravity(), Vec2(0, -30)) << "new worlds take the file's gravity";

  Log::SetLevel(LogLevel::Off);  // other content's reports are not this test's business
  auto errors = Assets::ValidateAll();
  Log::SetLevel(LogLevel::Warn);
  // ValidateAll covers other content too, so only a message that mentions physics.json fails here.
  for (auto& e : errors) EXPECT_EQ(e.find("physics.json"), std::string::npos) << e;
}

TEST_F(SettingsTest, FaultyFilesAreReportedWithTheField) {
  struct Case {
    const char* json;
    const char* pointer;
  };
  // Each file has one fault, and the pointer leads to the exact element. In the list with "A"
  // twice the second one, at index 2, is blamed; in the pair A, B the unknown B sits at index 1 of
  // pair 0.
  const Case cases[] = {
      {R"({"gravity": "down"})", "/gravity"},
      {R"({"velocityIterations": 0})", "/velocityIterations"},
      {R"({"layers": ["Default", 3]})", "/layers/1"},
      {R"({"layers": ["Ground"]})", "/layers/0"},
      {R"({"layers": ["Default", "A", "A"]})", "/layers/2"},
      {R"({"layers": ["Default", "A"], "ignoreCollisions": [["A", "B"]]})", "/ignoreCollisions/0/1"},
      {R"({"ignoreCollisions": [["Default"]]})", "/ignoreCollisions/0"},
      {R"({"gravty": [0, -30]})", "/gravty"},
      {R"([1, 2])", "/"},
  };
  for (const Case& c : cases) {
    LoadContext ctx("physics.json");
    PhysicsSettings s;
    std::array<std::string, Layers::kCount> names;
    Physics::Parse(nlohmann::json::parse(c.json), ctx, s, names);
    // Has to stop the test on failure, because front() below needs at least one error.
    ASSERT_FALSE(ctx.ok()) << c.json;
    // The closing colon makes the match exact: "/ignoreCollisions/0:" does not accept an error
    // reported at "/ignoreCollisions/0/1:".
    EXPECT_NE(ctx.errors().front().find(std::string("physics.json: ") + c.pointer + ":"), std::string::npos)
        << c.json << " -> " << ctx.errors().front();
  }
}

}  // namespace
}  // namespace physics_test
