#pragma once
// Two ways play stops, kept apart: the pause menu (`isPaused`), and world time stopped
// (`IsGamePaused`, the value behind both setters), which the menu and an ultimate's
// freeze both set. Fighters freeze their input, cooldowns and energy while time is
// stopped; the objective countdown runs on real time and stops only for the menu.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "game/battle/BattleState.h"

namespace game {

// Holds the pause flags in BattleState while it exists.
class PauseManager : public engine::Component, public PauseFlags {
 public:
  static inline PauseManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  bool IsGamePaused() const { return timeStopped_; }
  // Stops or restarts world time with the screen cover (the menu, an ultimate's freeze).
  void SetGamePaused(bool value);
  // The same without the cover.
  void SetGamePausedNotPausePanel(bool value);

  void Pause();
  void Resume();

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("isPaused", &PauseManager::isPaused); }

  // World time is stopped, by the menu or an ultimate.
  static bool IsPaused() { return BattleState::IsPaused(); }
  // The pause menu is open (an ultimate's freeze does not count).
  static bool IsMenuOpen() { return instance && instance->isPaused; }
};

}  // namespace game
