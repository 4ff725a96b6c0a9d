#pragma once
// The row of buff icons under a HUD bar: one icon per running buff of the fighter the bar
// shows (0 damage reduction, 1 damage increase). It follows the bar's fighter; when that
// fighter is gone (dead and cleared away, or its section removed) its icons go with it,
// and a bar shown for another fighter starts a fresh row.
//
// Hook-up: on the row object under the bar (a RectTransform with a layout group);
// `hpBar` is the bar, `buffParent` the row itself when left empty.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class CharacterMainController;
class HUD_HpBar;

struct BuffIconActive {
  engine::Ref<engine::GameObject> buff;
  int buffIndex = 0;
};

class HUD_BuffIcon : public engine::Component {
 public:
  engine::Ref<HUD_HpBar> hpBar;
  engine::Ref<CharacterMainController> mainControll;  // the fighter the row is bound to
  engine::Ref<engine::Transform> buffParent;
  std::vector<const engine::Template*> prefabBuffIcon;  // by buff index
  std::vector<BuffIconActive> buffActive;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("hpBar", &HUD_BuffIcon::hpBar)
        .Field("buffParent", &HUD_BuffIcon::buffParent)
        .Field("prefabBuffIcon", &HUD_BuffIcon::prefabBuffIcon);
  }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void AddBuff(int buffIndex);
  void RemoveBuff(int buffIndex);
  // Icons standing now, in order (the report).
  std::vector<int> Shown() const;

 private:
  void Bind(CharacterMainController* hub);
  void Clear();
  engine::Connection add_, remove_;
  bool bound_ = false;
};

}  // namespace game
