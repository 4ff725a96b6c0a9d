// --check-content for fighter templates: besides the usual template checks, a fighter's
// root is scaled only to face left or right. Size lives on the rig ("scale" of the rig
// asset, with the colliders and hit boxes authored at that size): a root scaled for size
// would be shrunk back by the first turn, and every "which way does it face" reads the
// sign of that scale.
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Template.h"

namespace game {
namespace {

// The root's authored horizontal scale, following "template" bases; 1 when none says.
float RootScaleX(const nlohmann::json& node, int depth = 0) {
  if (auto it = node.find("scale"); it != node.end() && it->is_array() && !it->empty() && (*it)[0].is_number())
    return (*it)[0].get<float>();
  if (depth < 8)
    if (auto it = node.find("template"); it != node.end() && it->is_string())
      if (const engine::Template* base = engine::Assets::LoadTemplate(it->get<std::string>()))
        return RootScaleX(base->json(), depth + 1);
  return 1.0f;
}

const bool kFighterTemplateChecker = [] {
  engine::Assets::RegisterChecker(
      "templates/fighters/", [](const std::string&, const nlohmann::json& j, engine::LoadContext& ctx) {
        engine::ValidateTemplate(j, ctx);
        const float x = RootScaleX(j);
        if (std::fabs(x) != 1.0f) {
          auto s = ctx.Push("scale");
          char shown[32];
          std::snprintf(shown, sizeof shown, "%g", x);
          ctx.Error(std::string("a fighter's root scale is 1 or -1 (its facing), not ") + shown +
                    "; give the size to its rig (the rig asset's \"scale\") and author colliders at that size");
        }
      });
  return true;
}();

}  // namespace
}  // namespace game
