/*
 * Binds the section's authored anchors; doorNext, the unit lists and data are not bound here, so
 * loading a template leaves them for other code to fill.
 */
#include "game/stage/SectionBase.h"

#include "engine/assets/ReadValue.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"

namespace game {

void SectionBase::Describe(engine::Fields<SectionBase>& f) {
  f.Field("boundary", &SectionBase::boundary)
      .Field("platform", &SectionBase::platform)
      .Field("presetUnit", &SectionBase::presetUnit)
      .Field("specifiedUnitDefeat", &SectionBase::specifiedUnitDefeat)
      .Field("specifiedUnitProtect", &SectionBase::specifiedUnitProtect);
}

SIDEBRAWL_COMPONENT(SectionBase);

}  // namespace game
