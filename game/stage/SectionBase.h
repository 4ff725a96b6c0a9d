#pragma once
// The root of one section: the anchors its pieces and units are created under.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class SectionData;

class SectionBase : public engine::Component {
 public:
  engine::Ref<engine::Transform> boundary;  // left piece, ceiling, right piece
  engine::Ref<engine::GameObject> doorNext;  // the exit door; none on the last section
  engine::Ref<engine::Transform> platform;  // the chunks; its first child is the first chunk
  engine::Ref<engine::Transform> presetUnit;
  engine::Ref<engine::Transform> specifiedUnitDefeat;   // carries a SpecifiedUnit
  engine::Ref<engine::Transform> specifiedUnitProtect;  // carries a SpecifiedUnit
  std::vector<engine::Ref<engine::GameObject>> specifiedUnitToDefeat;
  std::vector<engine::Ref<engine::GameObject>> specifiedUnitToProtect;

  // The record the section was built from (set by the generator).
  SectionData* data = nullptr;

  static void Describe(engine::Fields<SectionBase>& f);
};

}  // namespace game
