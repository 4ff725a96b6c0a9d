#pragma once
// How an area hit signs the push it hands each unit. Numbers are stable: content
// authors them.
#include "engine/assets/Fields.h"

namespace game {

enum class SkillDirection { forward = 0, blastHorinzontal = 1, blastHorizontalUp = 2, blastAllAxis = 3, origin = 4 };

// How an explosion pushes: away from its centre, or along its own facing.
enum class HitForceType { radial = 0, forward = 1 };

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::SkillDirection, "forward", "blastHorinzontal", "blastHorizontalUp", "blastAllAxis", "origin");
SIDEBRAWL_ENUM_NAMES(game::HitForceType, "radial", "forward");
