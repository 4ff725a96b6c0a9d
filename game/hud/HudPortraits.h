#pragma once
// The faces the HUD shows. Character data names a portrait ("portrait/Grunt/avatar",
// ".../hurt"); each is drawn by our code, a head in the kind's own colours, and is
// registered the first time a bar asks for it.
#include <string>

namespace game::HudPortraits {

// Registers the portrait `name` as an icon when it is not one yet; returns `name`.
const std::string& Ensure(const std::string& name);

}  // namespace game::HudPortraits
