// What the page around the browser build may call (web/pre.js wraps these as
// window.sidebrawl): the run summary that --report writes, the settings store, and where
// an interface element sits, so a driver can tap it with a real finger.
// Built on the desktop too, unused there, so a change that breaks them shows in every build.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define SIDEBRAWL_PAGE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define SIDEBRAWL_PAGE_EXPORT
#endif

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Viewport.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/run/RunReport.h"

extern "C" {

SIDEBRAWL_PAGE_EXPORT const char* sidebrawl_report_json() {
  static std::string text;  // the page copies it out before the next call
  text = game::RunReport::Build().dump();
  return text.c_str();
}

SIDEBRAWL_PAGE_EXPORT int sidebrawl_settings_get_int(const char* key, int fallback) {
  return engine::SettingsStore::Main().GetInt(key, fallback);
}

SIDEBRAWL_PAGE_EXPORT void sidebrawl_settings_set_int(const char* key, int value) {
  engine::SettingsStore::Main().SetInt(key, value);
}

// The centre of the active overlay element with this name, as `[x, y]` in top-down
// reference pixels (the same lookup as an input script's `tap`), or `null`.
SIDEBRAWL_PAGE_EXPORT const char* sidebrawl_element_center_json(const char* name) {
  static std::string text;
  engine::GameObject* g = engine::UI::FindElement(name ? name : "");
  if (!g) return "null";
  const engine::Vec2 c = engine::RectTransform::Of(*g).rect.Center();
  text = nlohmann::json::array({c.x, engine::Viewport::kReferenceHeight - c.y}).dump();
  return text.c_str();
}

}  // extern "C"
