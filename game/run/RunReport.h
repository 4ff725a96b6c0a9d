#pragma once
// The JSON summary a run writes at exit (--report). Subsystems add their own sections,
// so the report grows with the game without touching the executable.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class RunReport {
 public:
  using Section = std::function<void(nlohmann::json& report)>;
  // Sections run in the order added; each writes its keys into the report.
  static void AddSection(std::string name, Section section);
  static nlohmann::json Build();
  // Writes the report; false (with the reason logged) when the file cannot be written.
  static bool Write(const std::string& path);
};

}  // namespace game
