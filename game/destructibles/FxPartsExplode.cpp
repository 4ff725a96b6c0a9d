#include "game/destructibles/FxPartsExplode.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void FxPartsExplode::OnEnable() {
  isExplode = false;
  explodeFadeTime = 2.0f;
  timeElapsed = 0.0f;
  alpha = 1.0f;
  Destroy(&gameObject(), explodeFadeTime + 0.5f);
  const bool first = defaultPos.empty();
  for (size_t i = 0; i < bodyParts.size(); ++i) {
    engine::Rigidbody2D* rb = bodyParts[i].Get();
    if (!rb) {
      if (first) defaultPos.push_back({});
      continue;
    }
    if (first) {
      defaultPos.push_back(rb->transform().localPosition());
    } else if (i < defaultPos.size()) {
      rb->transform().SetLocalPosition(defaultPos[i]);
    }
    if (auto* sr = rb->GetComponent<engine::SpriteRenderer>()) sr->color = sr->color.WithAlpha(1.0f);
  }
}

void FxPartsExplode::Update() {
  if (!isExplode) return;
  timeElapsed += engine::Time::deltaTime();
  alpha = explodeFadeTime > 0.0f ? engine::mathf::Clamp(1.0f - timeElapsed / explodeFadeTime, 0.0f, 1.0f) : 0.0f;
  for (auto& ref : bodyParts)
    if (engine::Rigidbody2D* rb = ref.Get())
      if (auto* sr = rb->GetComponent<engine::SpriteRenderer>()) sr->color = sr->color.WithAlpha(alpha);
}

}  // namespace game
