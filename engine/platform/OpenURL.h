#pragma once
// Opens a web address in the device's browser. Only http and https addresses go through:
// links come from content, and content must never be able to start a program or open a
// local file. Anything else is refused with a log line.
//
// Without a window (headless runs, tests) nothing is launched; the address is logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// True when the address was handed to the browser (or, headless, accepted).
bool OpenURL(std::string_view address);
// Whether OpenURL would let the address through.
bool IsOpenableURL(std::string_view address);
// Replaces what actually opens an accepted address (tests, other platforms); an empty
// function restores the default (SDL_OpenURL when a window is open).
void SetURLOpener(std::function<bool(const std::string&)> opener);

}  // namespace engine
