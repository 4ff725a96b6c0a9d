#include "engine/input/InputScript.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/core/AppLoop.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Script fingers live apart from real finger and mouse ids.
constexpr int64_t kScriptFingerBase = Input::kMouseSource + 1;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool ReadNumber(std::string_view word, double& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // from_chars stops at the first character it cannot use, so the end check turns away "1.5s". It
  // also accepts "inf" and "nan", which the finite check drops before they can upset the sort.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ReadInt(std::string_view word, int& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // "1.5" stops at the dot and fails the end check; a number too big for int fails through ec.
  return ec == std::errc() && end == word.data() + word.size();
}

InputScript::ElementLocator& Locator() {
  static InputScript::ElementLocator locator;
  return locator;
}

}  // namespace

void InputScript::SetElementLocator(ElementLocator locator) { Locator() = std::move(locator); }

InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
  InputScript script;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;

    auto fail = [&](const std::string& what) {
      script.errors_.push_back(fileName + ":" + std::to_string(lineNo) + ": " + what);
    };
    auto words = Words(line);
    ScriptEvent e;
    e.line = lineNo;
    if (!ReadNumber(words[0], e.time) || e.time < 0) {
      fail("expected a time in seconds (0 or more) first, got \"" + std::string(words[0]) + "\"");
      continue;
    }
    if (words.size() < 2) {
      fail("expected an action after the time (down, up, press, pointer-down, pointer-move, pointer-up)");
      continue;
    }
    std::string_view action = words[1];
    if (action == "down" || action == "up" || action == "press") {
      if (words.size() < 3) {
        fail("expected a key name after \"" + std::string(action) + "\"");
        continue;
      }
      // Key names may hold spaces ("Left Shift"): the rest of the line is the name.
      std::string name(Trim(line.substr(static_cast<size_t>(words[2].data() - line.data()))));
      e.key = Input::KeyFromName(name);
      if (e.key == SDLK_UNKNOWN) {
        fail("unknown key \"" + name + "\" (use SDL key names such as Right, D, Space)");
        continue;
      }
      e.kind = action == "down" ? ScriptEvent::Kind::KeyDown
               : action == "up" ? ScriptEvent::Kind::KeyUp
                                : ScriptEvent::Kind::KeyPress;
    } else if (action == "pointer-down" || action == "pointer-move" || action == "pointer-up") {
      double x = 0, y = 0;
      // Positions are floats: a larger double would convert out of range.
      const auto fits = [](double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); };
      if (words.size() < 4 || words.size() > 5 || !ReadNumber(words[2], x) || !ReadNumber(words[3], y) || !fits(x) ||
          !fits(y)) {
        fail("expected \"" + std::string(action) + " <x> <y> [finger]\" with x and y in reference pixels");
        continue;
      }
      if (words.size() == 5 && (!ReadInt(words[4], e.finger) || e.finger < 0)) {
        fail("expected a finger number (0 or more), got \"" + std::string(words[4]) + "\"");
        continue;
      }
      e.position = {static_cast<float>(x), static_cast<float>(y)};
      e.kind = action == "pointer-down"   ? ScriptEvent::Kind::PointerDown
               : action == "pointer-move" ? ScriptEvent::Kind::PointerMove
                                          : ScriptEvent::Kind::PointerUp;
    } else if (action == "tap") {
      if (words.size() < 3) {
        fail("expected an object name after \"tap\"");
        continue;
      }
      // Names may hold spaces ("Play Button"): the rest of the line is the name.
      e.target = std::string(Trim(line.substr(static_cast<size_t>(words[2].data() - line.data()))));
      e.file = fileName;
      e.kind = ScriptEvent::Kind::Tap;
    } else {
      fail("unknown action \"" + std::string(action) +
           "\" (expected down, up, press, pointer-down, pointer-move, pointer-up or tap)");
      continue;
    }
    script.events_.push_back(e);
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return script;
}

bool InputScript::LoadFile(const std::string& path, InputScript& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("{}: cannot read the input script", path);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // Bad lines do not make the result false; the caller finds them in errors(). The assignment
  // replaces all of out, its cursor included.
  out = Parse(ss.str(), path);
  return true;
}

void InputScript::Fire(const ScriptEvent& e) {
  const auto src = InputSource::Script;
  const int64_t finger = kScriptFingerBase + e.finger;
  const Vec2 p = Input::FromReferenceTopDown(e.position);
  switch (e.kind) {
    case ScriptEvent::Kind::KeyDown: Input::KeyDown(e.key, src); break;
    case ScriptEvent::Kind::KeyUp: Input::KeyUp(e.key, src); break;
    case ScriptEvent::Kind::KeyPress:
      Input::KeyDown(e.key, src);
      Input::KeyUp(e.key, src);
      break;
    case ScriptEvent::Kind::PointerDown: Input::PointerDown(finger, p); break;
    case ScriptEvent::Kind::PointerMove: Input::PointerMove(finger, p); break;
    case ScriptEvent::Kind::PointerUp: Input::PointerUp(finger, p); break;
    case ScriptEvent::Kind::Tap: {
      Vec2 center;
      if (!Locator() || !Locator()(e.target, center)) {
        Log::Error("{}:{}: tap: no active interface element named \"{}\"", e.file, e.line, e.target);
        break;
      }
      Input::PointerDown(finger, center);
      Input::PointerUp(finger, center);
      break;
    }
  }
}

// A long frame may fire several events, in order. next_ moves on before Fire runs, so calling
// again with the same or an earlier time repeats nothing.
void InputScript::Advance(double now) {
  // A hair of slack so an event written at 0.5 fires at the frame that starts at 0.5
  // even when the frame times do not sum to it exactly.
  while (next_ < events_.size() && events_[next_].time <= now + 1e-6) Fire(events_[next_++]);
}

bool InputScript::Play(const std::string& path) {
  auto script = std::make_shared<InputScript>();
  if (!LoadFile(path, *script)) return false;
  for (auto& err : script->errors()) Log::Error("{}", err);
  Log::Info("input script {}: {} event(s)", path, script->events().size());
  // Shared pointers, because the handler goes on using both objects after Play returns. It
  // advances before adding dt: the first frame sees 0, and after a dt of 0.02 the next sees 0.02.
  auto elapsed = std::make_shared<double>(0.0);
  AppLoop::beforeFrame()
      .Connect([script, elapsed](float dt) {
        script->Advance(*elapsed);
        *elapsed += dt;
      })
      .Release();
  return true;
}

}  // namespace engine
