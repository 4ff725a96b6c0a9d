#pragma once
// Timed input replayed from a text file (--input-script), one event a line:
//
//   # comment
//   0.5  down Right          key held from 0.5 s ...
//   1.2  up Right            ... to 1.2 s (SDL key names: "Right", "D", "Space", "Left Shift")
//   2.0  press D             down and up before the same frame: one tap
//   3.0  pointer-down 1100 620      x y in reference pixels as read off a 1280x720
//   3.1  pointer-move 1120 600      screenshot (y down from the top)
//   3.5  pointer-up 1120 600 1      an optional last number names the finger (default 0)
//   4.0  tap Play Button     press and release at the centre of the active interface
//                            element of that name (the rest of the line is the name)
//
// Events fire before the first frame that starts at or after their time, counted in
// unscaled seconds from the start of the run, through the same Input calls as real
// devices. A line that cannot be read is reported with the file and line number and
// skipped; the rest of the script still plays.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

struct ScriptEvent {
  enum class Kind { KeyDown, KeyUp, KeyPress, PointerDown, PointerMove, PointerUp, Tap };
  double time = 0.0;  // seconds of unscaled time
  Kind kind = Kind::KeyDown;
  KeyCode key = 0;
  Vec2 position;  // reference pixels, y down from the top (as written)
  int finger = 0;
  int line = 0;
  std::string target;  // Tap: the element's object name
  std::string file;    // names the script in the error line of a tap that finds nothing
};

class InputScript {
 public:
  // Reads a script; `fileName` names it in error lines. Events come out sorted by time
  // (stable, so lines with the same time keep their order).
  static InputScript Parse(std::string_view text, const std::string& fileName);
  // false (and an error line) when the file cannot be read.
  static bool LoadFile(const std::string& path, InputScript& out);

  const std::vector<ScriptEvent>& events() const { return events_; }
  // One line per bad line: "<file>:<line>: <what is wrong>".
  const std::vector<std::string>& errors() const { return errors_; }

  // Fires every event due at `now` (seconds since the run began) that has not fired yet.
  void Advance(double now);
  bool finished() const { return next_ >= events_.size(); }

  // Where a tap lands: the centre (Input's pointer space, y up) of the active interface
  // element named so; false when there is none. The interface installs it.
  using ElementLocator = std::function<bool(const std::string& name, Vec2& center)>;
  static void SetElementLocator(ElementLocator locator);

  // Plays `path` from the app's frame loop: each frame, before the scene steps, fires
  // what is due at the unscaled time the frame starts at. Errors are logged. Returns
  // false when the file could not be read.
  static bool Play(const std::string& path);

 private:
  static void Fire(const ScriptEvent& e);

  std::vector<ScriptEvent> events_;
  std::vector<std::string> errors_;
  size_t next_ = 0;
};

}  // namespace engine
