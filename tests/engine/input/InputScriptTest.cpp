/*
 * Checks that a text script of timed input becomes a list of events in time order, and that
 * playing the list drives Input. Parse keeps the good lines and collects one error for each bad
 * one, while LoadFile returns false and logs when the file can't be read. For playback, Advance
 * takes the total time so far and has to run before the scene's step, so that an event shows in
 * that same frame.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"

using namespace engine;

namespace {

class InputScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
  }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputScriptTest, ReadsEveryKindOfLineAndSortsByTime) {
  // The 0.5 line comes before the 0.25 one, so file order and time order differ. The text also
  // holds a blank line, a CRLF ending and a key name with a space in it.
  auto s = InputScript::Parse(
      "# warm-up\n"
      "0.5 down Right\n"
      "\n"
      "0.25   press   Space   # trailing comment\n"
      "1 up Right\r\n"
      "1.5 pointer-down 1100 620\n"
      "1.6 pointer-move 1120.5 600 2\n"
      "2 down Left Shift\n",
      "walk.txt");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(s.errors().empty()) << s.errors().front();
  ASSERT_EQ(s.events().size(), 6u);
  auto& e = s.events();
  EXPECT_EQ(e[0].kind, ScriptEvent::Kind::KeyPress);
  EXPECT_EQ(e[0].key, SDLK_SPACE);
  EXPECT_EQ(e[1].kind, ScriptEvent::Kind::KeyDown);
  EXPECT_EQ(e[1].key, SDLK_RIGHT);
  EXPECT_EQ(e[2].kind, ScriptEvent::Kind::KeyUp);
  EXPECT_EQ(e[3].kind, ScriptEvent::Kind::PointerDown);
  EXPECT_EQ(e[3].position, (Vec2{1100, 620}));
  // The finger number is optional and falls back to 0; the move at 1.6 names finger 2.
  EXPECT_EQ(e[3].finger, 0);
  EXPECT_EQ(e[4].finger, 2);
  EXPECT_FLOAT_EQ(e[4].position.x, 1120.5f);
  EXPECT_EQ(e[5].key, SDLK_LSHIFT);
}

TEST_F(InputScriptTest, BadLinesAreReportedWithFileAndLineAndSkipped) {
  struct Case {
    const char* line;
    const char* mentions;
  };
  // 1e300 is a valid double but far above the largest float, about 3.4e38, so it is refused as a
  // coordinate.
  const Case cases[] = {
      {"abc down Right", "expected a time"},
      {"-1 down Right", "expected a time"},
      {"0.5", "expected an action"},
      {"0.5 jump Right", "unknown action \"jump\""},
      {"0.5 down", "expected a key name"},
      {"0.5 down Rihgt", "unknown key \"Rihgt\""},
      {"0.5 pointer-down 100", "pointer-down <x> <y>"},
      {"0.5 pointer-up 100 abc", "pointer-up <x> <y>"},
      {"0.5 pointer-move 1 2 3 4", "pointer-move <x> <y>"},
      {"0.5 pointer-move 1 2 -3", "finger number"},
      {"0.5 pointer-down 1e300 0", "pointer-down <x> <y>"},
  };
  for (const Case& c : cases) {
    auto s = InputScript::Parse(std::string("0 down D\n") + c.line + "\n1 up D\n", "bad.txt");
    ASSERT_EQ(s.errors().size(), 1u) << c.line;
    // rfind with position 0 can match only at the start, so this tests the prefix. The bad line is
    // always the second of three, hence the 2.
    EXPECT_EQ(s.errors()[0].rfind("bad.txt:2: ", 0), 0u) << s.errors()[0];
    EXPECT_NE(s.errors()[0].find(c.mentions), std::string::npos) << s.errors()[0];
    EXPECT_EQ(s.events().size(), 2u) << "good lines around a bad one still play: " << c.line;
  }
}

TEST_F(InputScriptTest, MissingFileIsAnErrorNotACrash) {
  InputScript s;
  // Has to exist before the load, or the message would be logged before anything captures it.
  LogCapture log;
  EXPECT_FALSE(InputScript::LoadFile("/nonexistent/script.txt", s));
  EXPECT_TRUE(log.Contains("/nonexistent/script.txt"));
}

TEST_F(InputScriptTest, EventsFireWhenTheirTimeComesThroughInput) {
  auto s = InputScript::Parse(
      "0.1 down Right\n0.3 up Right\n0.2 press D\n"
      "0.2 pointer-down 100 700\n0.25 pointer-move 120 690\n0.3 pointer-up 120 690\n",
      "t.txt");
  Scene scene;
  const float dt = 1.0f / 20.0f;
  double elapsed = 0.0;
  auto frame = [&] {
    // 1/20 as a float is slightly above 0.05, so the sums land just past each event time: the
    // third frame starts at about 0.1000000015 and plays the event due at 0.1.
    s.Advance(elapsed);
    scene.Step(dt);
    elapsed += dt;
  };
  frame();  // starts at 0.00
  frame();  // 0.05
  EXPECT_FALSE(Input::GetKey("Right"));
  frame();  // 0.10: Right goes down before this frame
  EXPECT_TRUE(Input::GetKeyDown("Right"));
  frame();  // 0.15
  frame();  // 0.20: the tap of D and the touch
  EXPECT_TRUE(Input::GetKeyDown("D"));
  EXPECT_TRUE(Input::GetKeyUp("D"));
  ASSERT_TRUE(Input::GetPointerDown(0));
  // Positions in Input count up from the bottom of the 720-pixel view, so 700 reads as 720 - 700 =
  // 20, and the later 690 as 30.
  EXPECT_EQ(Input::GetPointer(0)->position, (Vec2{100, 20})) << "script y counts down from the top";
  frame();  // 0.25
  EXPECT_EQ(Input::GetPointer(0)->position, (Vec2{120, 30}));
  frame();  // 0.30
  EXPECT_TRUE(Input::GetKeyUp("Right"));
  EXPECT_TRUE(Input::GetPointerUp(0));
  EXPECT_TRUE(s.finished());
}

}  // namespace
