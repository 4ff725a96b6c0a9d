/*
 * Records key and pointer changes as stamps naming the frame and physics step that should see
 * them, and answers queries by comparing those stamps with the clock, so no edge flags need
 * clearing. Device calls enter through the press, move and release methods; pointer ones update
 * the tables first and raise their event last. A released pointer stays listed so its up edge can
 * be read, until a later press prunes it or takes over its id.
 */
#include "engine/input/Input.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/Time.h"
#include "engine/core/Viewport.h"

namespace engine {
namespace {

// The frame and the physics step that will first see a change made now. Changes made
// inside a physics step belong to the next one.
int64_t NextFrame() { return Time::frameCount() + 1; }
// Between steps fixedTime already is the time the next step will run at. With a 0.02 step and the
// clock at 0.10, a change outside a step is stamped 0.10, one made inside that step 0.12.
double NextFixedStep() {
  double t = Time::fixedTime();
  if (Time::inFixedStep()) t += Time::fixedDeltaTime();  // same sum EndFixedStep makes
  return t;
}

}  // namespace

// Exact comparison of doubles works because the stamp is a copy of the clock or the very sum that
// advances it.
bool InputEdge::down() const {
  return Time::inFixedStep() ? downFixed == Time::fixedTime() : downFrame == Time::frameCount();
}
bool InputEdge::up() const {
  return Time::inFixedStep() ? upFixed == Time::fixedTime() : upFrame == Time::frameCount();
}

// Only the first holder makes an edge: keyboard (1) then controller (2) leaves holders at 3, and
// the second press returns false.
bool InputEdge::Press(uint8_t source) {
  bool was = held();
  holders |= source;
  if (was) return false;
  downFrame = NextFrame();
  downFixed = NextFixedStep();
  return true;
}

bool InputEdge::Release(uint8_t source) {
  // A source that holds nothing must not make an edge; a stick near its centre calls KeyUp on
  // every axis event.
  if (!(holders & source)) return false;
  holders &= static_cast<uint8_t>(~source);
  if (held()) return false;
  upFrame = NextFrame();
  upFixed = NextFixedStep();
  return true;
}

// The fixed test is strict: with upFixed and fixedTime both 0.10 no step has finished reporting
// the release, so a frame without physics keeps the pointer listed.
bool InputEdge::settled() const {
  return !held() && upFrame < NextFrame() && upFixed < Time::fixedTime() && downFrame < NextFrame() &&
         downFixed < Time::fixedTime();
}

KeyCode Input::KeyFromName(std::string_view name) {
  static std::unordered_map<std::string, KeyCode> cache;
  std::string key(name);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // SDL needs a terminated string, hence the copy in `key`. Unknown names are cached as well, so
  // they are looked up once.
  KeyCode code = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(key.c_str());
  cache.emplace(std::move(key), code);
  return code;
}

// The result points into keys_ and is good only until KeyDown adds a new key. Entries outlive the
// release, which is how GetKeyUp finds them.
InputEdge* Input::FindKey(KeyCode key) {
  for (auto& k : keys_)
    if (k.key == key) return &k.edge;
  return nullptr;
}

bool Input::GetKey(KeyCode key) {
  auto* e = FindKey(key);
  return e && e->held();
}
bool Input::GetKeyDown(KeyCode key) {
  auto* e = FindKey(key);
  return e && e->down();
}
bool Input::GetKeyUp(KeyCode key) {
  auto* e = FindKey(key);
  return e && e->up();
}

void Input::KeyDown(KeyCode key, InputSource source) {
  if (key == SDLK_UNKNOWN) return;
  InputEdge* e = FindKey(key);
  if (!e) e = &keys_.emplace_back(KeyEntry{key, {}}).edge;
  e->Press(static_cast<uint8_t>(source));
}

void Input::KeyUp(KeyCode key, InputSource source) {
  if (auto* e = FindKey(key)) e->Release(static_cast<uint8_t>(source));
}

Pointer* Input::Slot(int id) {
  if (id < 0 || static_cast<size_t>(id) >= slotOfId_.size() || slotOfId_[id] < 0) return nullptr;
  return &pointers_[static_cast<size_t>(slotOfId_[id])];
}

void Input::IndexPointers() {
  std::fill(slotOfId_.begin(), slotOfId_.end(), -1);
  for (size_t i = 0; i < pointers_.size(); ++i) slotOfId_[static_cast<size_t>(pointers_[i].id)] = static_cast<int>(i);
}

const Pointer* Input::GetPointer(int id) { return Slot(id); }
bool Input::GetPointerHeld(int id) {
  auto* p = GetPointer(id);
  return p && p->edge.held();
}
bool Input::GetPointerDown(int id) {
  auto* p = GetPointer(id);
  return p && p->edge.down();
}
bool Input::GetPointerUp(int id) {
  auto* p = GetPointer(id);
  return p && p->edge.up();
}

// Held pointers beat released ones, then the earlier press frame wins, then the lower order for
// presses stamped with the same frame.
const Pointer* Input::primaryPointer() {
  const Pointer* best = nullptr;
  for (auto& p : pointers_) {
    if (!best) best = &p;
    else if (p.isDown() != best->isDown()) best = p.isDown() ? &p : best;
    else if (p.edge.downFrame < best->edge.downFrame ||
             (p.edge.downFrame == best->edge.downFrame && p.order < best->order))
      best = &p;
  }
  return best;
}

bool Input::GetPrimaryPointerDown() {
  const Pointer* p = primaryPointer();
  return p && p->edge.down();
}
// Lifting one of two fingers reports nothing here, since the primary is then the finger still
// held.
bool Input::GetPrimaryPointerUp() {
  const Pointer* p = primaryPointer();
  return p && p->edge.up();
}
Vec2 Input::primaryPosition() {
  const Pointer* p = primaryPointer();
  return p ? p->position : mousePosition_;
}

Pointer* Input::FindBySource(int64_t source) {
  auto it = downBySource_.find(source);
  return it == downBySource_.end() ? nullptr : Slot(it->second);
}

void Input::Prune() {
  // Once a frame: edges settle by frames, so a second pass in the same frame finds nothing new.
  if (prunedFrame_ == Time::frameCount()) return;
  prunedFrame_ = Time::frameCount();
  std::erase_if(pointers_, [](const Pointer& p) { return p.edge.settled(); });
  // Erasing shifts later entries down: if id 0 goes from ids 0, 1, 2, then id 1 moves to slot 0
  // and id 2 to slot 1.
  IndexPointers();
}

int Input::PointerDown(int64_t source, Vec2 position, bool isMouse) {
  Prune();
  if (isMouse) mousePosition_ = position;
  if (Pointer* existing = FindBySource(source)) {  // a lost up event: treat as a move
    PointerMove(source, position);
    return existing->id;
  }
  // The lowest id no held pointer uses.
  int id = nextId_;
  // The heap yields the smallest free id: with 0 and 1 down, releasing 0 makes the next press 0,
  // not 2. A brand new id also grows slotOfId_, keeping it nextId_ long.
  if (!freeIds_.empty()) {
    id = freeIds_.top();
    freeIds_.pop();
  } else {
    ++nextId_;
    slotOfId_.push_back(-1);
  }
  Pointer p;
  p.id = id;
  p.source = source;
  p.isMouse = isMouse;
  p.position = p.pressPosition = position;
  p.order = nextOrder_++;
  p.edge.Press(1);
  if (Pointer* ended = Slot(id)) {
    *ended = p;  // a pointer that just ended under the same id gives way to the new press
  } else {
    slotOfId_[static_cast<size_t>(id)] = static_cast<int>(pointers_.size());
    pointers_.push_back(p);
  }
  downBySource_[source] = id;
  pointerEvents_.Invoke(PointerEvent{PointerEvent::Kind::Down, id, position, {}});
  return id;
}

void Input::PointerMove(int64_t source, Vec2 position) {
  Pointer* p = FindBySource(source);
  if (!p) return;
  if (p->isMouse) mousePosition_ = position;
  p->delta = position - p->position;
  p->position = position;
  // Copied out first because a listener may press another pointer, which can move the storage `p`
  // points into.
  int id = p->id;
  Vec2 delta = p->delta;
  pointerEvents_.Invoke(PointerEvent{PointerEvent::Kind::Move, id, position, delta});
}

void Input::PointerUp(int64_t source, Vec2 position) {
  Pointer* p = FindBySource(source);
  if (!p) return;
  if (p->isMouse) mousePosition_ = position;
  p->delta = position - p->position;
  p->position = position;
  p->edge.Release(1);
  int id = p->id;
  // Unlinking the device and freeing the id before the event lets a listener start a fresh press
  // from the same source.
  downBySource_.erase(source);
  freeIds_.push(id);
  pointerEvents_.Invoke(PointerEvent{PointerEvent::Kind::Up, id, position, {}});
}

void Input::MouseMove(Vec2 position) {
  mousePosition_ = position;
  if (FindBySource(kMouseSource)) PointerMove(kMouseSource, position);
}

void Input::ReleaseAll() {
  for (auto& k : keys_)
    if (k.edge.held()) k.edge.Release(k.edge.holders);
  // Collected first because PointerUp runs listeners, which may change pointers_ during the walk.
  std::vector<std::pair<int64_t, Vec2>> down;
  for (auto& p : pointers_)
    if (p.isDown()) down.emplace_back(p.source, p.position);
  for (auto& [source, pos] : down) PointerUp(source, pos);
}

// Listeners connected to pointerEvents_ stay connected.
void Input::Reset() {
  keys_.clear();
  pointers_.clear();
  downBySource_.clear();
  slotOfId_.clear();
  freeIds_ = {};
  nextId_ = 0;
  nextOrder_ = 0;
  prunedFrame_ = -1;
  mousePosition_ = {};
}

Vec2 Input::FromWindowPixels(Vec2 windowPx) {
  return FromReferenceTopDown(Viewport::WindowToReference(windowPx));
}

// Flips y only: 700 from the top becomes 20 from the bottom.
Vec2 Input::FromReferenceTopDown(Vec2 px) { return {px.x, Viewport::kReferenceHeight - px.y}; }

}  // namespace engine
