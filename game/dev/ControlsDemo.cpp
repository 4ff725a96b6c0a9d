/*
 * Drives a controls test screen whose widgets are linked from content. Awake sets the opening look
 * and hooks the buttons and slider to small handlers, which report through Show; Update then
 * reports keys and runs the skill's cooldown. The cooldown lives in cooldownLeft_, while the
 * ultimate's charge has no variable of its own and is kept in the ring's fillAmount. Links are
 * tested before use, so a scene may leave some of them out.
 */
#include "game/dev/ControlsDemo.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

void ControlsDemo::Show(const std::string& what) {
  if (engine::Text* t = lastEvent.Get()) t->text = what;
}

void ControlsDemo::Awake() {
  Show(firstLine);
  if (engine::Image* c = charge.Get()) c->fillAmount = startCharge;
  if (engine::Image* s = cooldownShade.Get()) s->fillAmount = 0.0f;
  if (engine::Slider* v = volume.Get()) {
    // The label is filled from the slider's present value here, since the handler below runs only
    // on a change.
    if (engine::Text* t = volumeValue.Get()) t->text = fmt::format("{:.0f}%", v->value() * 100);
    Listen(v->onValueChanged, [this](float value) {
      if (engine::Text* t = volumeValue.Get()) t->text = fmt::format("{:.0f}%", value * 100);
      Show(fmt::format("Slider {:.2f}", value));
    });
  }
  if (engine::Button* b = attack.Get())
    Listen(b->onClick, [this] {
      Show("Attack clicked");
      // Capped at a full ring. From 0.25 with steps of 0.25, three attacks fill it.
      if (engine::Image* c = charge.Get()) c->fillAmount = std::min(1.0f, c->fillAmount + chargePerAttack);
    });
  if (engine::Button* b = block.Get()) {
    Listen(b->onDown, [this] { Show("Block held"); });
    Listen(b->onUp, [this] { Show("Block released"); });
  }
  if (engine::Button* b = skill.Get())
    Listen(b->onClick, [this] {
      // A click during the cooldown only reports the time left; it does not restart the wait.
      if (cooldownLeft_ > 0.0f) {
        Show(fmt::format("Skill cooling down: {:.1f} s", cooldownLeft_));
        return;
      }
      cooldownLeft_ = cooldownDuration;
      Show("Skill used");
    });
  if (engine::Button* b = ultimate.Get())
    Listen(b->onClick, [this] {
      engine::Image* c = charge.Get();
      if (!c) return;
      if (c->fillAmount < 1.0f) {
        Show(fmt::format("Ultimate charging: {:.0f}%", c->fillAmount * 100));
        return;
      }
      // Emptied to zero, not to startCharge, so the next charge takes longer than the first.
      c->fillAmount = 0.0f;
      Show("ULTIMATE!");
    });
}

void ControlsDemo::Update() {
  // Keys are development aids; name the ones the battle uses when they go down or up.
  static const char* keys[] = {"Left", "Right", "Up", "Down", "Space", "D", "S", "A", "Q", "X", "N"};
  for (const char* k : keys) {
    if (engine::Input::GetKeyDown(k)) Show(fmt::format("Key {} down", k));
    if (engine::Input::GetKeyUp(k)) Show(fmt::format("Key {} up", k));
  }
  cooldownLeft_ = std::max(0.0f, cooldownLeft_ - engine::Time::deltaTime());
  // Share of the wait still to run: 0.75 s left of 3 s shades a quarter. A duration of zero or
  // less gives 0 instead of a division by zero.
  const float share = cooldownDuration > 0.0f ? cooldownLeft_ / cooldownDuration : 0.0f;
  if (engine::Image* s = cooldownShade.Get()) s->fillAmount = share;
  if (engine::Text* t = cooldownSeconds.Get()) t->text = cooldownLeft_ > 0.0f ? fmt::format("{:.1f}", cooldownLeft_) : "";
  if (engine::Image* i = cooldownIcon.Get()) i->color.a = cooldownLeft_ > 0.0f ? 0.2f : 1.0f;
}

SIDEBRAWL_COMPONENT(ControlsDemo);

}  // namespace game
