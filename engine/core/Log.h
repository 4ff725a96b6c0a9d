#pragma once
// The engine's log. Diagnostic lines have no effect on play; tests can listen in
// through a sink to check that a warning names the right file and field.
#include <functional>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error, Off };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // Adds a listener that sees every line at or above the current level; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static void Write(LogLevel level, std::string_view message);
  static bool HasSinks();

  template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Debug, f, std::forward<A>(a)...); }
  template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Info, f, std::forward<A>(a)...); }
  template <class... A> static void Warn(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Warn, f, std::forward<A>(a)...); }
  template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Error, f, std::forward<A>(a)...); }

 private:
  template <class... A> static void Emit(LogLevel level, fmt::format_string<A...> f, A&&... a) {
    if (level < Level() && !HasSinks()) return;
    Write(level, fmt::format(f, std::forward<A>(a)...));
  }
};

// Collects every log line (whatever the level) while alive; handy in tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& Text() const { return text_; }
  bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }

 private:
  int id_;
  std::string text_;
};

}  // namespace engine
