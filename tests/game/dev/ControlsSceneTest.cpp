// The "Controls" scene from its file: taps, keys and the stick show up on its event
// line, the skill cools down and the ultimate charges from attacks.
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace game {
namespace {

// Starts each test on a newly loaded scene with clean input, then drives it through pointer and
// key events alone and judges the result by the text on screen.
class ControlsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::UI::ResetPointers();
    engine::UseSceneFiles();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Controls"));
    scene = engine::SceneManager::activeScene();
    scene->StepFrames(1);
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Input::Reset();
    engine::UI::ResetPointers();
  }
  // A missing path fails the test by name and yields {0, 0}, so the run goes on without
  // dereferencing null.
  engine::Vec2 Centre(const char* path) const {
    engine::GameObject* g = scene->Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g ? g->GetComponent<engine::RectTransform>()->GetScreenRect().Center() : engine::Vec2{};
  }
  // Press and release each get their own frame, so the scene sees the pointer down before it goes
  // up. A tap therefore moves the scene's time on by two frames.
  void Tap(const char* path) {
    const engine::Vec2 at = Centre(path);
    engine::Input::PointerDown(1, at);
    scene->StepFrames(1);
    engine::Input::PointerUp(1, at);
    scene->StepFrames(1);
  }
  std::string Line() const { return scene->Find("Controls Canvas/Last Event/Text")->GetComponent<engine::Text>()->text; }
  std::string Text(const char* path) const { return scene->Find(path)->GetComponent<engine::Text>()->text; }
  // Borrowed from SceneManager; not to be used after Shutdown.
  engine::Scene* scene = nullptr;
};

TEST_F(ControlsSceneTest, TapsKeysAndTheStickShowOnTheEventLine) {
  EXPECT_EQ(Line(), "Touch, click or press a key");
  EXPECT_EQ(Text("Controls Canvas/Volume/Value"), "70%");

  Tap("Controls Canvas/Skill");
  EXPECT_EQ(Line(), "Skill used");
  EXPECT_EQ(Text("Controls Canvas/Skill/Seconds"), "3.0") << "the cooldown counts down from 3 s";
  Tap("Controls Canvas/Skill");
  // rfind with position 0 is a starts-with check, leaving the rest of the line free to vary.
  EXPECT_EQ(Line().rfind("Skill cooling down", 0), 0u) << Line();
  // Slightly more than the 3 s cooldown, so the counter has run out and its text is empty.
  scene->StepSeconds(3.1f);
  EXPECT_EQ(Text("Controls Canvas/Skill/Seconds"), "");

  Tap("Controls Canvas/Ultimate");
  EXPECT_EQ(Line(), "Ultimate charging: 25%");
  // The readout stood at 25%, so the other 75% must arrive by the end of these three attacks for
  // the next tap to fire.
  for (int i = 0; i < 3; ++i) Tap("Controls Canvas/Attack");
  EXPECT_EQ(Line(), "Attack clicked");
  Tap("Controls Canvas/Ultimate");
  EXPECT_EQ(Line(), "ULTIMATE!");

  engine::Input::KeyDown(engine::Input::KeyFromName("D"));
  scene->StepFrames(1);
  EXPECT_EQ(Line(), "Key D down");
  engine::Input::KeyUp(engine::Input::KeyFromName("D"));
  scene->StepFrames(1);
  EXPECT_EQ(Line(), "Key D up");

  const engine::Vec2 stick = Centre("Controls Canvas/Stick");
  // Uses pointer 2, apart from the taps' pointer 1. Pressing 60 to the right of centre must read
  // as a positive fraction, so a full or leftward deflection would fail the prefix below.
  engine::Input::PointerDown(2, stick + engine::Vec2{60, 0});
  scene->StepFrames(1);
  EXPECT_EQ(Line().rfind("Stick +0.", 0), 0u) << Line();
  engine::Input::PointerUp(2, stick + engine::Vec2{60, 0});
  scene->StepFrames(1);
  EXPECT_EQ(Line(), "Stick released");
}

}  // namespace
}  // namespace game
