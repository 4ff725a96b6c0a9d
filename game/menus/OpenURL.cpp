#include "game/menus/OpenURL.h"

#include "engine/assets/ComponentMethods.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenURL.h"

namespace game {

SIDEBRAWL_COMPONENT(OpenURL);
SIDEBRAWL_METHOD(OpenURL, OpenLink);

bool OpenURL::OpenLink(const std::string& url) {
  if (!engine::IsOpenableURL(url)) {
    engine::Log::Warn("{}: not opening \"{}\": only http and https links are", gameObject().name(), url);
    return false;
  }
  return engine::OpenURL(url);
}

}  // namespace game
