#include "game/ads/AdOverlaySystem.h"

#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/AdService.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"

namespace game {

using engine::Color;
using engine::Rect;

void AdOverlaySystem::Render(engine::Scene&) {
  if (engine::Renderer* r = engine::Graphics::frameRenderer()) Draw(*r);
}

void AdOverlaySystem::Draw(engine::Renderer& renderer) {
  const engine::AdOverlay o = engine::AdService::Current().Overlay();
  if (!o.bannerVisible && !o.fullScreenVisible) return;
  engine::Painter p(renderer);
  p.SetTransform(engine::UIDrawContext::TopDownToWindow());  // the overlay counts y down
  if (o.bannerVisible) {
    const Rect r{o.bannerX, o.bannerY, o.bannerWidth, o.bannerHeight};
    p.FillRect(r, Color::Hex(0xf2f2f2));
    p.FillRect({r.x + 3, r.y + 3, r.width - 6, r.height - 6}, Color::Hex(0x3a6df0));
    // The "AD" tag real networks put in a corner, and what this is.
    p.FillRect({r.x + 6, r.y + 6, 40, 24}, Color::Hex(0xffd23f));
    p.Text("AD", {r.x + 26, r.y + 8}, 18, Color::Hex(0x202020), engine::TextAlign::Center);
    p.Text(o.bannerLabel, {r.x + r.width * 0.5f + 18, r.y + r.height * 0.5f - 10}, 18, Color::Hex(0xffffff),
           engine::TextAlign::Center);
  }
  if (o.fullScreenVisible) {
    p.FillRect({0, 0, 1280, 720}, Color::Hex(0x0d0f1a, 0.94f));
    const Rect card{240, 130, 800, 460};
    p.FillRoundedRect(card, 18, Color::Hex(0x2a2f52));
    p.FillRect({card.x + 24, card.y + 24, 72, 40}, Color::Hex(0xffd23f));
    p.Text("AD", {card.x + 60, card.y + 28}, 30, Color::Hex(0x202020), engine::TextAlign::Center);
    p.Text(o.fullScreenLabel, {640, 300}, 40, Color::Hex(0xffffff), engine::TextAlign::Center);
    p.Text("placeholder: no network, no real ad", {640, 360}, 24, Color::Hex(0xb8bfe6), engine::TextAlign::Center);
    const int seconds = static_cast<int>(std::ceil(o.fullScreenSecondsLeft));
    p.Text("closes in " + std::to_string(seconds) + " s", {640, 520}, 24, Color::Hex(0xb8bfe6),
           engine::TextAlign::Center);
  }
  p.Flush();
}

namespace {
// Every scene draws the overlay, whether or not it has an ads manager of its own.
const bool kEveryScene = [] {
  engine::SceneManager::sceneLoaded().Connect([](engine::Scene& s) { s.System<AdOverlaySystem>(); }).Release();
  return true;
}();
}  // namespace

}  // namespace game
