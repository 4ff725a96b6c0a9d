// What the page around the browser build may call (web/pre.js wraps these as
// window.sidebrawl): the run summary that --report writes, and the settings store.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/platform/SettingsStore.h"
#include "game/flow/RunReport.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sidebrawl_report_json() {
  static std::string text;  // the page copies it out before the next call
  text = game::RunReport::Build().dump();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int sidebrawl_settings_get_int(const char* key, int fallback) {
  return engine::SettingsStore::Main().GetInt(key, fallback);
}

EMSCRIPTEN_KEEPALIVE void sidebrawl_settings_set_int(const char* key, int value) {
  engine::SettingsStore::Main().SetInt(key, value);
}

}  // extern "C"
#endif
