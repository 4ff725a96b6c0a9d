/*
 * Checks a web address and passes it on to a replaceable opener, to the log when no window is
 * open, or to SDL. The check comes first, so an installed opener sees only addresses that passed
 * it.
 */
#include "engine/platform/OpenURL.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> f;
  return f;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool IsOpenableURL(std::string_view address) {
  size_t rest;
  if (StartsWithNoCase(address, "https://")) rest = 8;
  else if (StartsWithNoCase(address, "http://")) rest = 7;
  else return false;
  if (address.size() <= rest || address[rest] == '/') return false;  // no host
  for (unsigned char c : address) {
    // Spaces, control bytes and quoting characters have no place in a link we ship and
    // are what an argument-smuggling address would need.
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>') return false;
  }
  return true;
}

bool OpenURL(std::string_view address) {
  std::string a(address);
  if (!IsOpenableURL(address)) {
    Log::Warn("OpenURL: refused \"{}\": only http and https addresses are opened", a);
    return false;
  }
  // The opener's own result is returned, and the window is not consulted.
  if (Opener()) return Opener()(a);
  if (!Window::isOpen()) {
    Log::Info("OpenURL: {} (no window, not opened)", a);
    return true;
  }
  if (SDL_OpenURL(a.c_str()) != 0) {
    Log::Warn("OpenURL: could not open {}: {}", a, SDL_GetError());
    return false;
  }
  Log::Info("OpenURL: opened {}", a);
  return true;
}

void SetURLOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace engine
