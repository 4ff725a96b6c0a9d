#pragma once
// Something with an opacity that animation clips may drive ("alpha" tracks): the
// interface's canvas groups. It lives here so the animator need not know the interface.
namespace engine {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float animatedAlpha() const = 0;  // 0..1
  virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace engine
