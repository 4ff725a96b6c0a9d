// Animation content: the shipped fighter graph, rigs and clips work together (the
// names logic relies on exist, combo events come in order, the ultimate plays through
// a frozen world), and bad files are reported with their file and field.
#include "engine/assets/SourceDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Runs against the shipped content with a scene of its own per test. Fighters made by Fighter()
// all report into the one actions list, so a count covers every fighter in the test.
class FighterContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock and the content root are global, so both are put in a known state before a scene
    // steps or an asset loads.
    Time::Reset();
    Assets::SetRoot(engine::SourceContentDir().string());
  }
  void TearDown() override { Time::Reset(); }

  // A fighter as templates make it: a root with the look on a child.
  Animator* Fighter(const char* rig, const char* controller) {
    GameObject* root = scene.CreateGameObject("Fighter");
    GameObject* look = scene.CreateGameObject("Animation", &root->transform());
    auto* b = look->AddComponent<RigBuilder>();
    b->rig = Assets::Load<RigDefinition>(rig);
    // The bones exist before the Animator is added, so the clip tracks that name bones by path
    // have something to move.
    b->Rebuild();
    auto* a = look->AddComponent<Animator>();
    a->controller = Assets::Load<AnimatorController>(controller);
    // Events of both function names go into one list, which keeps the order in which they fired
    // across the two.
    for (const char* fn : {"Action", "ActionSkill"})
      a->Listen(a->OnEvent(fn), [this](const AnimationEvent& e) { actions.push_back(e.stringParameter); });
    return a;
  }
  int Count(const std::string& s) const { return static_cast<int>(std::count(actions.begin(), actions.end(), s)); }

  Scene scene;
  std::vector<std::string> actions;
};

TEST_F(FighterContentTest, FighterGraphsDeclareTheParametersTheBridgeWrites) {
  using T = AnimatorParameterType;
  // The type is checked as well as the name, because each kind has its own setter and a trigger,
  // unlike a bool, is spent by the transition it opens.
  const std::pair<const char*, T> expected[] = {
      {"Attack", T::Trigger},      {"TakeHit", T::Trigger},    {"Jump", T::Trigger},        {"WakeUp", T::Trigger},
      {"SkillA", T::Trigger},      {"SkillD", T::Trigger},     {"SkillU", T::Trigger},      {"HitIntensity", T::Float},
      {"HitDirection", T::Float},  {"JumpCount", T::Float},    {"xSpeed", T::Float},        {"ySpeed", T::Float},
      {"AimDirection", T::Float},  {"IsAiming", T::Bool},      {"IsBlocking", T::Bool},     {"IsHurt", T::Bool},
      {"IsStunned", T::Bool},      {"IsKnockedDown", T::Bool}, {"IsDead", T::Bool},         {"IsMove", T::Bool},
      {"OnGround", T::Bool},       {"OnWall", T::Bool},        {"IsWin", T::Bool},          {"JoyStickIndex", T::Int}};
  for (const char* path : {"anim/fighter.controller.json", "anim/reravar_prime.controller.json"}) {
    auto* c = Assets::Load<AnimatorController>(path);
    ASSERT_NE(c, nullptr) << path;
    LoadContext ctx(path);
    // Prepare resolves the controller before its graph() is searched, and what it cannot resolve
    // lands in ctx, whose first error is printed on failure.
    EXPECT_TRUE(c->Prepare(ctx)) << path << ": " << (ctx.errors().empty() ? "" : ctx.errors()[0]);
    for (auto& [name, type] : expected) {
      int i = c->graph().FindParameter(name);
      ASSERT_GE(i, 0) << path << " lacks " << name;
      EXPECT_EQ(c->graph().parameters[i].type, type) << path << " " << name;
    }
  }
}

TEST_F(FighterContentTest, RigsStandOnTheirOriginAndDifferInSize) {
  // Filled in the order of rigs below, grunt, lead, villain, which the two comparisons at the end
  // depend on.
  float heights[3];
  const char* rigs[] = {"rigs/mob_grunt.rig.json", "rigs/darerod_iro.rig.json", "rigs/reravar_prime.rig.json"};
  for (int i = 0; i < 3; ++i) {
    GameObject* holder = scene.CreateGameObject(rigs[i]);
    auto* def = Assets::Load<RigDefinition>(rigs[i]);
    ASSERT_NE(def, nullptr) << rigs[i];
    // Build hangs the rig under a holder left at the origin, so the world heights read below are
    // heights above the rig's own ground line.
    GameObject* rig = RigBuilder::Build(*def, holder->transform());
    Transform* footL = rig->transform().Find("Hips/LegUpperL/LegLowerL/FootL");
    Transform* head = rig->transform().Find("Hips/Chest/Neck/Head");
    ASSERT_TRUE(footL && head) << rigs[i];
    // The foot bone's far end (its sole) is on the ground line.
    Vec2 sole = footL->TransformPoint({0, -0.085f});
    // A world height, so leg length, pose and scale all count. The sole may miss the ground by
    // 0.02 units either way.
    EXPECT_NEAR(sole.y, 0.0f, 0.02f) << rigs[i];
    heights[i] = head->position().y;
  }
  EXPECT_LT(heights[0], heights[1]) << "mobs are smaller than the lead";
  EXPECT_LT(heights[1], heights[2]) << "the villain lead towers over the hero";
}

TEST_F(FighterContentTest, ComboStepsHitOnceEachAndOpenTheirWindowBeforeEnding) {
  Animator* a = Fighter("rigs/darerod_iro.rig.json", "anim/fighter.controller.json");
  // A few frames let the graph settle in its first state; what fired meanwhile is cleared so that
  // the counts start with the first attack.
  scene.StepFrames(5);
  actions.clear();
  // The basic attacks set "Attack" again each time a step opens its combo window.
  a->SetTrigger("Attack");
  // Number of combo windows already answered. When the OpenCombo count rises from 0 to 1, one new
  // Attack is set and windows becomes 1, so the same window is not answered again on the next
  // frame.
  int windows = 0;
  for (int f = 0; f < 120; ++f) {
    scene.StepFrames(1);
    if (Count("OpenCombo") > windows) {
      windows = Count("OpenCombo");
      a->SetTrigger("Attack");
    }
  }
  EXPECT_EQ(Count("Hit"), 3);
  EXPECT_EQ(Count("ResetCombo"), 1) << "only the last step ends the combo; earlier ones are cut by the next";
  // Index of the first occurrence, or the list's size when the name is absent. A run starting
  // ForceForward, Hit, OpenCombo gives 0, 1 and 2.
  auto first = [&](const std::string& s) { return std::find(actions.begin(), actions.end(), s) - actions.begin(); };
  EXPECT_LT(first("ForceForward"), first("Hit"));
  EXPECT_LT(first("Hit"), first("OpenCombo"));
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(FighterContentTest, UltimatePlaysToItsEndWhileTheWorldIsFrozen) {
  Animator* a = Fighter("rigs/darerod_iro.rig.json", "anim/fighter.controller.json");
  Animator* bystander = Fighter("rigs/mob_grunt.rig.json", "anim/fighter.controller.json");
  scene.StepFrames(2);
  actions.clear();
  a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  a->SetTrigger("SkillU");
  // The same trigger as the caster's, so if the freeze failed to hold the bystander, both clips
  // would report and the counts below would double, for example UltiDone 2 instead of 1.
  bystander->SetTrigger("SkillU");
  // Frozen after both triggers are set and before the next step, so neither skill has begun when
  // time stops: the bystander's animator gets no time, while the caster runs on unscaled time.
  Time::SetTimeScale(0);
  scene.StepSeconds(3);
  // Only the caster's clip ran: one "SkillUDone" and one "UltiDone".
  EXPECT_EQ(Count("SkillUDone"), 1);
  EXPECT_EQ(Count("UltiDone"), 1);
  EXPECT_EQ(Count("SkillUHit"), 2);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

// Bad files in a scratch content root; each must be reported with its file and field.
class BadAnimContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder;
    // remove_all then clears what an earlier run with the same id left.
    root = std::filesystem::temp_directory_path() / ("anim_bad_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    Assets::SetRoot(root);
  }
  void TearDown() override {
    // The content root is global, so it goes back to the shipped content before the scratch folder
    // is deleted.
    Assets::SetRoot(engine::SourceContentDir().string());
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::filesystem::path root;
};

TEST_F(BadAnimContentTest, ErrorsNameTheFileAndTheField) {
  Write("anim/clips/ok.clip.json", R"({"assetType": "AnimationClip", "length": 1})");
  // Serves two checks: clip h asks for a pose "down" that this library lacks, and the pose "loop"
  // extends itself.
  Write("anim/poses/p.poses.json",
        R"({"assetType": "PoseLibrary", "bones": {"Arm": "Rig/Arm"}, "poses": {"up": {"Arm": 90}, "loop": {"extends": "loop"}}})");
  struct Case {
    const char* file;
    const char* text;
    // All of these must appear in one message. The second entry also names the expectation when a
    // case fails, so a case needs at least two.
    std::vector<std::string> mustContain;
  };
  // Array elements in a field path are counted from 0: in the first case state A is 0 and its
  // single transition is 0, which gives /states/0/transitions/0/to.
  const Case cases[] = {
      {"anim/a.controller.json",
       R"({"assetType": "AnimatorController", "parameters": [{"name": "Go", "type": "Bool"}],
           "states": [{"name": "A", "clip": "anim/clips/ok.clip.json", "transitions": [{"to": "Nowhere", "conditions": [{"parameter": "Go"}]}]}]})",
       {"anim/a.controller.json", "/states/0/transitions/0/to", "Nowhere"}},
      {"anim/b.controller.json",
       R"({"assetType": "AnimatorController", "parameters": [{"name": "Speed", "type": "Float"}],
           "states": [{"name": "A"}, {"name": "B"}],
           "anyStateTransitions": [{"to": "B", "conditions": [{"parameter": "Speed", "mode": "If"}]}]})",
       {"anim/b.controller.json", "/anyStateTransitions/0/conditions/0/mode", "Speed"}},
      {"anim/c.controller.json",
       R"({"assetType": "AnimatorController", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Ghost"}]}]}]})",
       {"anim/c.controller.json", "/states/0/transitions/0/conditions/0/parameter", "Ghost"}},
      {"anim/d.controller.json",
       R"({"assetType": "AnimatorController", "states": [{"name": "A", "clip": "anim/clips/missing.clip.json"}]})",
       {"anim/d.controller.json", "/states/0/clip", "missing.clip.json"}},
      {"anim/e.controller.json",
       R"({"assetType": "AnimatorController", "states": [{"name": "A", "speed": "fast"}]})",
       {"anim/e.controller.json", "/states/0/speed", "number"}},
      {"anim/clips/f.clip.json",
       R"({"assetType": "AnimationClip", "tracks": [{"path": "Arm", "property": "position", "keys": [[0, 1]]}]})",
       {"anim/clips/f.clip.json", "/tracks/0/keys/0", "2 value"}},
      {"anim/clips/g.clip.json",
       R"({"assetType": "AnimationClip", "length": 0.5, "events": [{"time": 0.9, "functionName": "Action"}]})",
       {"anim/clips/g.clip.json", "/events/0/time", "outside"}},
      {"anim/clips/h.clip.json",
       R"({"assetType": "AnimationClip", "poseLibrary": "anim/poses/p.poses.json", "poses": [{"time": 0, "pose": "down"}]})",
       {"anim/clips/h.clip.json", "/poses/0/pose", "down"}},
      {"anim/clips/i.clip.json",
       R"({"assetType": "AnimationClip", "tracks": [{"path": "Arm", "property": "wobble", "keys": [[0, 1]]}]})",
       {"anim/clips/i.clip.json", "/tracks/0/property", "wobble"}},
      {"anim/poses/j.poses.json",
       R"({"assetType": "PoseLibrary", "bones": {"Arm": "Rig/Arm"}, "poses": {"wave": {"Leg": 10}}})",
       {"anim/poses/j.poses.json", "/poses/wave", "Leg"}},
      // Clips based on one another in a loop that the first clip is not part of.
      {"anim/clips/m1.clip.json", R"({"assetType": "AnimationClip", "basedOn": "anim/clips/m2.clip.json"})",
       {"anim/clips/m1.clip.json", "/basedOn", "loop"}},
      {"anim/clips/m2.clip.json", R"({"assetType": "AnimationClip", "basedOn": "anim/clips/m3.clip.json"})",
       {"anim/clips/m2.clip.json", "/basedOn", "loop"}},
      {"anim/clips/m3.clip.json", R"({"assetType": "AnimationClip", "basedOn": "anim/clips/m2.clip.json"})",
       {"anim/clips/m3.clip.json", "basedOn", "itself"}},
      // Clips outside anim/ are prepared by the check too.
      {"templates/skills/anim/n.clip.json", R"({"assetType": "AnimationClip", "basedOn": "templates/skills/anim/n.clip.json"})",
       {"templates/skills/anim/n.clip.json", "itself"}},
      // A clip lasting 1e-30 s would loop 1e28 times a frame.
      {"anim/clips/o.clip.json", R"({"assetType": "AnimationClip", "events": [{"time": 1e-30, "functionName": "Action"}]})",
       {"anim/clips/o.clip.json", "/length", "at least 0.001"}},
      {"rigs/k.rig.json",
       R"({"assetType": "Rig", "palette": {"suit": "#ff0000"}, "bones": [{"name": "Arm", "parent": "Body", "parts": [{"color": "cape"}]}]})",
       {"rigs/k.rig.json", "Arm", "Body"}},
      {"rigs/l.rig.json",
       R"({"assetType": "Rig", "palette": {"suit": "#ff0000"}, "bones": [{"name": "Arm", "parts": [{"color": "cape"}]}]})",
       {"rigs/l.rig.json", "/bones/Arm", "cape"}},
  };
  // Everything is on disk before validation, because some files refer to others: m1 is based on
  // m2, which is listed after it.
  for (const Case& c : cases) Write(c.file, c.text);
  std::string many = R"({"assetType": "AnimationClip", "length": 1, "events": [)";
  // 300 events, 44 above the limit of 256. The comma goes before each but the first, which keeps
  // the array valid JSON and leaves the count as the fault.
  for (int i = 0; i < 300; ++i) many += std::string(i ? "," : "") + R"({"time": 0.5, "functionName": "Action"})";
  Write("anim/clips/p.clip.json", many + "]}");
  std::vector<std::string> errors;
  {
    LogCapture quiet;
    errors = Assets::ValidateAll();
  }
  for (const Case& c : cases) {
    bool found = false;
    for (const std::string& e : errors) {
      bool all = true;
      // Starts true and falls to false at the first string this message lacks, so strings spread
      // over two messages do not count as a match.
      for (const std::string& s : c.mustContain) all = all && e.find(s) != std::string::npos;
      found = found || all;
    }
    std::string listed;
    for (auto& e : errors) listed += "\n  " + e;
    EXPECT_TRUE(found) << c.file << " should report " << c.mustContain[1] << "; got:" << listed;
  }
  bool tooMany = false;
  for (auto& e : errors) tooMany = tooMany || (e.find("p.clip.json: /events") != std::string::npos && e.find("at most 256") != std::string::npos);
  EXPECT_TRUE(tooMany);
  // The pose loop is caught, not followed forever.
  bool loop = false;
  for (auto& e : errors) loop = loop || (e.find("p.poses.json") != std::string::npos && e.find("extends itself") != std::string::npos);
  EXPECT_TRUE(loop);

  // A broken controller still runs what it could resolve, without crashing.
  Scene scene;
  auto* a = scene.CreateGameObject("X")->AddComponent<Animator>();
  {
    LogCapture quiet;
    // Load still hands back controller a although its transition names no existing state; A is its
    // single state, so three frames later the animator is still there.
    a->controller = Assets::Load<AnimatorController>("anim/a.controller.json");
    scene.StepFrames(3);
  }
  EXPECT_EQ(a->currentStateName(), "A");
}

}  // namespace
