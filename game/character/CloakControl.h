#pragma once
// The cloak a retreating fighter wears (Character_InvulnerableMask): the skills that hide
// the fighter and the AI's retreat switch it on and off through this.
namespace game {

class CloakControl {
 public:
  virtual ~CloakControl() = default;
  virtual void SetCloaking(bool cloaked) = 0;
};

}  // namespace game
