#include "game/props/EffectPoolBase.h"

#include "engine/core/Log.h"

namespace game {

void EffectPoolBase::Awake() {
  // One list per template is what makes a template poolable; pad it rather than leave
  // an effect that silently never shows.
  if (fxPoolingList.size() < objPool.size()) {
    if (!fxPoolingList.empty())
      engine::Log::Warn("effect pool \"{}\": fxPoolingList has {} entries for {} templates; adding the rest",
                        gameObject().name(), fxPoolingList.size(), objPool.size());
    fxPoolingList.resize(objPool.size());
  }
}

int EffectPoolBase::FirstIndexOf(std::string_view name) const {
  for (size_t i = 0; i < objPool.size(); ++i)
    if (objPool[i] && objPool[i]->name() == name) return static_cast<int>(i);
  return -1;
}

int EffectPoolBase::LastIndexOf(std::string_view name) const {
  for (size_t i = objPool.size(); i-- > 0;)
    if (objPool[i] && objPool[i]->name() == name) return static_cast<int>(i);
  return -1;
}

engine::GameObject* EffectPoolBase::Take(int itemId, std::optional<engine::Vec2> pos) {
  if (itemId < 0 || static_cast<size_t>(itemId) >= objPool.size() || !objPool[itemId]) return nullptr;
  if (fxPoolingList.size() < objPool.size()) fxPoolingList.resize(objPool.size());
  auto& pooled = fxPoolingList[itemId].effectPooled;
  for (auto& ref : pooled) {
    engine::GameObject* g = ref.Get();
    if (!g || g->activeSelf() || g->isDestroying()) continue;
    // Switched on before the move, so whatever it does on enabling happens where it was.
    g->SetActive(true);
    if (pos) g->transform().SetPosition(*pos);
    return g;
  }
  engine::GameObject* g = nullptr;
  if (pos) {
    g = engine::Instantiate(objPool[itemId], scene(), *pos, &transform());
  } else {
    g = engine::Instantiate(objPool[itemId], scene(), &transform());
  }
  if (!g) return nullptr;
  // An instance made from an inactive template must still show when asked for.
  if (!g->activeSelf()) g->SetActive(true);
  pooled.push_back(g);
  return g;
}

}  // namespace game
