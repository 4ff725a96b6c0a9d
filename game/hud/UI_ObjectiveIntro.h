#pragma once
// The panel that presents a section's objectives as it begins: one hidden line per
// objective, shown one after another (ShowIntroText, `kLineStep` seconds of game time
// apart), stacked by the panel's layout group so it grows as they come.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class UI_ObjectiveIntro : public engine::Component {
 public:
  static constexpr float kLineStep = 0.5f;  // seconds of game time between lines

  const engine::Template* txtIntroPrefab = nullptr;  // carries a Text
  std::vector<engine::Ref<engine::GameObject>> introText;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("txtIntroPrefab", &UI_ObjectiveIntro::txtIntroPrefab).Required();
  }

  // Adds a hidden line reading `introName`.
  void AddIntroText(const std::string& introName);
  // Shows the lines in order, one every kLineStep seconds.
  engine::Routine ShowIntroText();
  // Shows every line at once (the tutorial holds the game while it points at them).
  void ShowAll();

  // The lines showing now, for the report.
  std::vector<std::string> ShownLines() const;
};

}  // namespace game
