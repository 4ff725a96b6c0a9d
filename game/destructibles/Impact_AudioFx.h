#pragma once
// A pooled effect's sound: the named clip plays each time the effect is switched on.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class Character_Audio;

class Impact_AudioFx : public engine::Component {
 public:
  engine::Ref<Character_Audio> audioC;  // the one on this object when left empty
  std::string clipName;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("audioC", &Impact_AudioFx::audioC).Field("clipName", &Impact_AudioFx::clipName);
  }

  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
