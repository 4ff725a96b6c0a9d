#pragma once
// The small enums of stage content, read from their names in data.
#include "engine/assets/Fields.h"

namespace game {

enum class ObjectiveCondition { time = 0, unitCount = 1, specificUnit = 2, goToPosition = 3 };
// `and`: every objective of the list; `or`: any one of them.
enum class ObjectiveType { and_ = 0, or_ = 1 };
// The small icon of a stage box or mission box.
enum class UIStageType { none = 0, clock = 1, run = 2 };

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::ObjectiveCondition, "time", "unitCount", "specificUnit", "goToPosition");
SIDEBRAWL_ENUM_NAMES(game::ObjectiveType, "and", "or");
SIDEBRAWL_ENUM_NAMES(game::UIStageType, "none", "clock", "run");
