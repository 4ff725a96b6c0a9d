#pragma once
// The spear prototype has no skills: its skill class is an empty component, so the kind
// still names one and fights with its spear combo alone.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class Skill_ProtobotSpear : public engine::Component {
 public:
  static void Describe(engine::Fields<Skill_ProtobotSpear>&) {}
};

}  // namespace game
