#pragma once
// Creates the in-game objective lines from their templates. Counter and specified-unit
// lines go into a panel per side (made on first use, lines stacked inside it); the
// countdown, the escape line and the boss-fight banner go under the manager itself and
// place themselves by their own anchors.
#include <array>
#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class UI_PanelObjective;

class UI_ObjectiveManager : public engine::Component {
 public:
  // Entry 0 of each pair is the win side's, entry 1 the lose side's.
  std::array<const engine::Template*, 2> contObjectivePrefabs{};
  std::array<const engine::Template*, 2> typeTextObjectivePrefabs{};
  std::array<const engine::Template*, 2> typeSpecifiedObjectivePrefabs{};
  const engine::Template* typeTimeObjectivePrefabs = nullptr;
  const engine::Template* typeEscapeObjectivePrefab = nullptr;
  const engine::Template* typeBossFightObjectivePrefab = nullptr;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("contObjectivePrefabs", &UI_ObjectiveManager::contObjectivePrefabs)
        .Field("typeTextObjectivePrefabs", &UI_ObjectiveManager::typeTextObjectivePrefabs)
        .Field("typeSpecifiedObjectivePrefabs", &UI_ObjectiveManager::typeSpecifiedObjectivePrefabs)
        .Field("typeTimeObjectivePrefabs", &UI_ObjectiveManager::typeTimeObjectivePrefabs)
        .Field("typeEscapeObjectivePrefab", &UI_ObjectiveManager::typeEscapeObjectivePrefab)
        .Field("typeBossFightObjectivePrefab", &UI_ObjectiveManager::typeBossFightObjectivePrefab);
  }

  // Creates a line of `objectiveType` ("Text", "Specified", "Time", "Escape",
  // "BossFight") for a side; nullptr for a type that side does not show.
  void RegisterObjective(bool isWin, std::string_view objectiveType, engine::GameObject*& inGameObjective);

  // The side's panel, or nullptr before its first line.
  UI_PanelObjective* Panel(bool isWin) const;
  // Destroys every line and panel (the section is over).
  void Clear();

 private:
  UI_PanelObjective* EnsurePanel(bool isWin);
  engine::Ref<engine::GameObject> panelWinObjective, panelLoseObjective;
};

}  // namespace game
