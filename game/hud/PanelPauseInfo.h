#pragma once
// The pause panel's heading and objective summary: "PAUSE - STAGE " with the free
// mission's title or the campaign stage's number, and one row per objective line the HUD
// shows, ticked when met (the HUD's own lines sit under the panel's dimming). Refreshed
// while the panel shows.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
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
  engine::Ref<engine::GameObject> objectiveRows;  // where the rows go
  const engine::Template* winRowPrefab = nullptr;   // a Text and an "Image Checkmark"
  const engine::Template* loseRowPrefab = nullptr;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("saveData", &PanelPauseInfo::saveData)
        .Field("txtPause", &PanelPauseInfo::txtPause)
        .Field("objectiveRows", &PanelPauseInfo::objectiveRows)
        .Field("winRowPrefab", &PanelPauseInfo::winRowPrefab)
        .Field("loseRowPrefab", &PanelPauseInfo::loseRowPrefab);
  }

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // "PAUSE - STAGE 3", "PAUSE - STAGE Night Raid".
  static std::string Heading(const SaveData* save);

  // The summary as shown: each row's text and tick.
  struct Row {
    std::string text;
    bool met = false;
    bool win = true;
  };
  std::vector<Row> Rows() const;

 private:
  void Refresh();
  struct Shown {
    engine::Ref<engine::GameObject> row;
    bool win = true;
  };
  std::vector<Shown> rows_;
};

}  // namespace game
