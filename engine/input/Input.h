#pragma once
// Keys and pointers, as the game code reads them.
//
// Keys are named as SDL names them ("Right", "D", "Space", "Left Shift") or given as
// SDL keycodes. GetKeyDown / GetKeyUp are edges and GetKey is the held state; which
// edge a call sees depends on where it is made:
//   - in Update / LateUpdate: true during the one frame after the change arrived;
//   - in FixedUpdate: true during the first physics step after the change, however
//     many steps the frames run (a frame with no step keeps the edge for the next
//     frame's first step; a frame with two steps shows it in the first only).
// Device events arrive between frames, so the frame about to run is the one that sees
// them.
//
// Pointers are the mouse (while a button is held) and touches. Each gets the lowest
// free id from 0 when it goes down, as phone finger ids do, so "pointer 0" is the first
// finger or the mouse alike. Positions are in reference pixels of the 1280x720 view,
// y up from the bottom-left corner (the interface's space); the letterbox mapping of
// engine::Viewport turns window pixels into these.
#include <cstdint>
#include <functional>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

using KeyCode = int32_t;  // SDL_Keycode

// Who holds a key; a key is held while any source holds it, so a keyboard key and a
// controller button mapped to it do not release each other.
enum class InputSource : uint8_t { Keyboard = 1, Controller = 2, ControllerStick = 4, Script = 8, Code = 16 };

// Press and release edges readable per frame and per physics step (see above).
struct InputEdge {
  uint8_t holders = 0;
  int64_t downFrame = -1, upFrame = -1;
  double downFixed = -1.0, upFixed = -1.0;

  bool held() const { return holders != 0; }
  bool down() const;
  bool up() const;
  // Returns true when this changed the held state.
  bool Press(uint8_t source);
  bool Release(uint8_t source);
  // True once both the frame and the physics step that would report the release are past.
  bool settled() const;
};

struct Pointer {
  int id = 0;
  int64_t source = 0;  // device identity (finger id, mouse, script finger)
  bool isMouse = false;
  Vec2 position;       // reference pixels, y up
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement of the last move event
  InputEdge edge;
  uint64_t order = 0;  // press order, for pointers that went down in the same frame
  bool isDown() const { return edge.held(); }
};

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;
};

class Input {
 public:
  static constexpr int64_t kMouseSource = INT64_MIN;

  // Keys, by SDL name or keycode. An unknown name reads as never pressed.
  static bool GetKey(std::string_view name) { return GetKey(KeyFromName(name)); }
  static bool GetKeyDown(std::string_view name) { return GetKeyDown(KeyFromName(name)); }
  static bool GetKeyUp(std::string_view name) { return GetKeyUp(KeyFromName(name)); }
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // 0 (SDLK_UNKNOWN) when SDL has no key of that name.
  static KeyCode KeyFromName(std::string_view name);

  // Pointers that are down, or went up so recently that an edge still reports it.
  static const std::vector<Pointer>& pointers() { return pointers_; }
  static const Pointer* GetPointer(int id);
  static bool GetPointerHeld(int id);
  static bool GetPointerDown(int id);
  static bool GetPointerUp(int id);
  // The pointer that went down first among those held (else the one just released);
  // nullptr when there is none.
  static const Pointer* primaryPointer();
  // Edges of the primary pointer, as "the mouse button or the first finger" reads.
  static bool GetPrimaryPointerDown();
  static bool GetPrimaryPointerUp();
  // The primary pointer's position, or the mouse's when no pointer is down.
  static Vec2 primaryPosition();
  // Where the mouse is, pressed or not (reference pixels, y up).
  static Vec2 mousePosition() { return mousePosition_; }

  // Feeding input: device events, the input script and tests all come through here.
  static void KeyDown(KeyCode key, InputSource source = InputSource::Code);
  static void KeyUp(KeyCode key, InputSource source = InputSource::Code);
  // Returns the pointer id given to the new pointer.
  static int PointerDown(int64_t source, Vec2 position, bool isMouse = false);
  static void PointerMove(int64_t source, Vec2 position);
  static void PointerUp(int64_t source, Vec2 position);
  static void MouseMove(Vec2 position);
  // Lets go of every key and pointer (focus lost: no key stays stuck).
  static void ReleaseAll();
  // Forgets all state. Tests that feed input call it beside Time::Reset(), since edges
  // are stamped with the clock's frame and step.
  static void Reset();

  // Raised as pointer events arrive, in order; the interface dispatches from here so a
  // tap shorter than a frame still presses and releases its button.
  static Event<const PointerEvent&>& pointerEvents() { return pointerEvents_; }

  // Window pixels (y down) to the pointer space above.
  static Vec2 FromWindowPixels(Vec2 windowPx);
  // Reference pixels read off a screenshot (y down from the top) to the pointer space.
  static Vec2 FromReferenceTopDown(Vec2 px);

 private:
  static InputEdge* FindKey(KeyCode key);
  static Pointer* FindBySource(int64_t source);
  static void Prune();

  struct KeyEntry {
    KeyCode key;
    InputEdge edge;
  };
  static inline std::vector<KeyEntry> keys_;
  static inline std::vector<Pointer> pointers_;
  // Kept beside the list so a press, move or release costs the same with thousands of
  // touches as with one: the device's pointer that is down, where each id sits in
  // pointers_ (-1: none), and the ids below nextId_ that no held pointer uses.
  static inline std::unordered_map<int64_t, int> downBySource_;
  static inline std::vector<int> slotOfId_;
  static inline std::priority_queue<int, std::vector<int>, std::greater<int>> freeIds_;
  static inline int nextId_ = 0;
  static inline uint64_t nextOrder_ = 0;
  static inline int64_t prunedFrame_ = -1;
  static Pointer* Slot(int id);
  static void IndexPointers();
  static inline Vec2 mousePosition_{};
  static inline Event<const PointerEvent&> pointerEvents_;
};

}  // namespace engine
