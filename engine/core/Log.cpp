/*
 * Sends each log line to spdlog and then to the registered sinks, all held in one function-local
 * state that is created on first use. The level set here limits what spdlog prints, while sinks
 * are handed whatever reaches the write call.
 */
#include "engine/core/Log.h"

#include <vector>

#include <spdlog/spdlog.h>

namespace engine {
namespace {
struct LogState {
  LogLevel level = LogLevel::Info;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::SetLevel(LogLevel level) {
  State().level = level;
  // Indexed by the numeric value of LogLevel, so the order here must match that enum.
  static const spdlog::level::level_enum map[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                  spdlog::level::err, spdlog::level::off};
  spdlog::set_level(map[static_cast<int>(level)]);
}
bool Log::HasSinks() { return !State().sinks.empty(); }
LogLevel Log::Level() { return State().level; }

int Log::AddSink(Sink sink) {
  int id = State().nextId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = State().sinks;
  std::erase_if(s, [id](const auto& p) { return p.first == id; });
}

void Log::Write(LogLevel level, std::string_view message) {
  if (level >= Level()) switch (level) {
    case LogLevel::Debug: spdlog::debug("{}", message); break;
    case LogLevel::Info: spdlog::info("{}", message); break;
    case LogLevel::Warn: spdlog::warn("{}", message); break;
    case LogLevel::Error: spdlog::error("{}", message); break;
    case LogLevel::Off: break;
  }
  std::string line(message);
  // Outside the level test above, so a sink also gets lines below the current level.
  for (auto& [id, sink] : State().sinks) sink(level, line);
}

LogCapture::LogCapture() {
  // The sink holds a pointer to this object, so the destructor has to remove it.
  id_ = Log::AddSink([this](LogLevel, const std::string& line) {
    text_ += line;
    text_ += '\n';
  });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

}  // namespace engine
