#pragma once
#include "game/menus/AnimationMenu.h"
