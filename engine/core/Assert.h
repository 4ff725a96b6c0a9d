#pragma once
// Programmer errors: an engine invariant that code (never content) broke. Checked in
// development and test builds (SIDEBRAWL_ASSERTS, on unless the build is Release); the
// message and the place are logged, then the program aborts so a test fails loudly at
// the fault instead of somewhere later.
//
//   SIDEBRAWL_ASSERT(component, "AddComponent needs a component");
//
// Bad content or a bad save is not a programmer error: report it and carry on.

namespace engine {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#if SIDEBRAWL_ASSERTS
#define SIDEBRAWL_ASSERT(cond, message) \
  ((cond) ? static_cast<void>(0) : ::engine::AssertFailed(#cond, message, __FILE__, __LINE__))
#else
#define SIDEBRAWL_ASSERT(cond, message) static_cast<void>(0)
#endif
