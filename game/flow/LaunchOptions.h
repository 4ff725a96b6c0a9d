#pragma once
// Moved to game/run/, below every subsystem; include "game/run/LaunchOptions.h". Code under
// the flow (stage, objectives, camera, hud, props, ...) including this path would join the
// flow in an include circle.
#include "game/run/LaunchOptions.h"
