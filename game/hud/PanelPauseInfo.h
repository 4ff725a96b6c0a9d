#pragma once
// The pause panel's heading and objective summary: "PAUSE - STAGE " with the free
// mission's title or the campaign stage's number, and the section's objective lines as
// the HUD shows them, ticked when met. Refreshed while the panel shows.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class SaveData;

class PanelPauseInfo : public engine::Component {
 public:
  engine::Ref<SaveData> saveData;  // the scene's save data when not authored
  engine::Ref<engine::Text> txtPause;
  engine::Ref<engine::Text> txtObjectives;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("saveData", &PanelPauseInfo::saveData)
        .Field("txtPause", &PanelPauseInfo::txtPause)
        .Field("txtObjectives", &PanelPauseInfo::txtObjectives);
  }

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // "PAUSE - STAGE 3", "PAUSE - STAGE Night Raid".
  static std::string Heading(const SaveData* save);
  // One line per objective line of the HUD, "(done)" after a met one.
  static std::string Summary();

 private:
  void Refresh();
};

}  // namespace game
