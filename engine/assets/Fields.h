#pragma once
// Authored fields. A component or data asset declares its fields once:
//
//   template <class C>
//   static void Describe(engine::Fields<C>& f) {
//     f.Field("maxHealth", &UnitBase::maxHealth).Range(0, Limits::kCount);
//     f.Field("unitFaction", &UnitBase::unitFaction);
//   }
//
// Loading, validation and defaults all come from that declaration: a field missing
// from the data keeps the value the class gives it; a field of the wrong type is an
// error naming the file and JSON pointer; a name the class does not declare is an
// error too (it is almost always a typo). Field names in data are the code's names.
//
// Describe is a template so that subclasses can call `Base::Describe(f)` first, and so
// that a header declaring fields costs nothing: the readers, and the JSON library under
// them, are compiled only where the fields are registered (SIDEBRAWL_COMPONENT comes with
// them; a .cpp with SIDEBRAWL_ASSET or its own reading includes "engine/assets/ReadValue.h").
// A Describe declared here and defined in the .cpp works as well.
//
// A number with a valid range says so where it is declared, and a link the component
// cannot work without says it is required:
//
//     f.Field("moveSpeed", &CharacterMovement::moveSpeed).Range(0, Limits::kSpeed);
//     f.Field("friction", &Collider2D::friction_).AtLeast(0);
//     f.Field("hitBox", &CharacterCombat::hitBox).Required();
//
// A value outside its range is an error naming the file, the JSON pointer and the range,
// and the field keeps its default (so a game started without the check is still safe).
// Ranges apply to numbers, vectors of two and lists of either. A required link (a Ref,
// an asset, a template, a name) left out or null is reported once the whole template is
// built, so an outer template may still fill it in through "override".
//
// This header is light on purpose (no JSON library): component headers include it.
#include <array>
#include <cassert>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class Ref;

// Reading one authored value: `ReadValue(json, out, ctx)` dispatches on the type through
// `ValueReader<T>`. A type gains a reader by specialising it; the readers of plain types
// are in "engine/assets/ReadValue.h".
template <class T, class Enable = void>
struct ValueReader;

template <class T>
void ReadValue(const nlohmann::json& j, T& out, LoadContext& ctx) {
  ValueReader<T>::Read(j, out, ctx);
}

// Enums read from their names (declared with SIDEBRAWL_ENUM_NAMES) or their numbers.
template <class E>
struct EnumNames {
  static constexpr bool known = false;
};

template <class E>
std::string_view EnumName(E value) {
  if constexpr (EnumNames<E>::known) {
    int i = static_cast<int>(value);
    if (i >= 0 && i < static_cast<int>(std::size(EnumNames<E>::names))) return EnumNames<E>::names[i];
  }
  return "?";
}

// Sizes of the game's world, for the ranges of authored numbers. A stage is a few
// hundred metres; these bounds are far beyond any real content and well inside what
// floats and Box2D handle (a 0.5 m ray still has a length at 10 km from the origin).
struct Limits {
  static constexpr double kDistance = 10000.0;  // metres: positions, distances, radii
  static constexpr double kSpeed = 1000.0;      // metres a second
  static constexpr double kForce = 1.0e6;       // impulses and forces
  static constexpr double kDuration = 3600.0;   // seconds
  static constexpr double kCount = 100000.0;    // counts, health, damage
  static constexpr double kAngle = 3600.0;      // degrees
  static constexpr double kScale = 1000.0;      // multipliers (time scales, percents)
};

struct FieldInfo {
  std::string name;
  std::function<void(const nlohmann::json&, void* object, LoadContext&)> read;
  // Set on a required link: true when the object's field holds something.
  std::function<bool(const void* object)> isSet;
  bool numeric = false;  // numbers (or vectors, or lists of them): a range applies
  bool ranged = false;   // and one is declared
};

// The content check also wants the field of every authored number to declare its range,
// so a field added without one is reported ("file: /pointer: ... declares no range") the
// first time content sets it. Off in play.
void RequireDeclaredRanges(bool on);
bool DeclaredRangesRequired();

// "-1e+30 is out of range (0 to 1000)"
std::string OutOfRangeMessage(double value, double lo, double hi);

// Range checks by type; false (with the error recorded) when a value lies outside.
template <class T>
struct RangeCheck {
  static constexpr bool applies = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
  static bool Check(const T& v, double lo, double hi, LoadContext& ctx) {
    const double d = static_cast<double>(v);
    if (d >= lo && d <= hi) return true;
    ctx.Error(OutOfRangeMessage(d, lo, hi));
    return false;
  }
};
template <class U>
struct RangeCheck<std::vector<U>> {
  static constexpr bool applies = RangeCheck<U>::applies;
  static bool Check(const std::vector<U>& v, double lo, double hi, LoadContext& ctx) {
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
      auto scope = ctx.Push(i);
      ok = RangeCheck<U>::Check(v[i], lo, hi, ctx) && ok;
    }
    return ok;
  }
};

// What counts as "set" for a required field.
template <class T>
struct LinkCheck {
  static constexpr bool applies = std::is_pointer_v<T>;
  static bool IsSet(const T& v) { return v != nullptr; }
};
template <>
struct LinkCheck<std::string> {
  static constexpr bool applies = true;
  static bool IsSet(const std::string& v) { return !v.empty(); }
};
template <class U>
struct LinkCheck<std::vector<U>> {
  static constexpr bool applies = true;
  static bool IsSet(const std::vector<U>& v) { return !v.empty(); }
};

template <class U, size_t N>
struct RangeCheck<std::array<U, N>> {
  static constexpr bool applies = RangeCheck<U>::applies;
  static bool Check(const std::array<U, N>& v, double lo, double hi, LoadContext& ctx) {
    bool ok = true;
    for (size_t i = 0; i < N; ++i) {
      auto scope = ctx.Push(i);
      ok = RangeCheck<U>::Check(v[i], lo, hi, ctx) && ok;
    }
    return ok;
  }
};

template <>
struct RangeCheck<Vec2> {
  static constexpr bool applies = true;
  static bool Check(const Vec2& v, double lo, double hi, LoadContext& ctx) {
    return RangeCheck<float>::Check(v.x, lo, hi, ctx) && RangeCheck<float>::Check(v.y, lo, hi, ctx);
  }
};
template <class U>
struct LinkCheck<Ref<U>> {
  static constexpr bool applies = true;
  static bool IsSet(const Ref<U>& v) { return !(v.id() == decltype(v.id()){}); }
};

// Reads a value and checks its range, aside: a value that does not read or lies outside
// the range leaves `out` as it was (false, with the error recorded).
template <class T>
bool ReadInRange(const nlohmann::json& j, T& out, double lo, double hi, LoadContext& ctx) {
  T value = out;
  const size_t before = ctx.errors().size();
  ReadValue(j, value, ctx);
  if (ctx.errors().size() != before || !RangeCheck<T>::Check(value, lo, hi, ctx)) return false;
  out = std::move(value);
  return true;
}

template <class C>
class Fields {
 public:
  template <class T, class B>
  Fields& Field(const char* name, T B::*member) {
    static_assert(std::is_base_of_v<B, C>, "field of another class");
    fields_.push_back({name, Reader(member, false, 0, 0), nullptr, RangeCheck<T>::applies, false});
    const size_t i = fields_.size() - 1;
    rangeLast_ = nullptr;
    requireLast_ = nullptr;
    if constexpr (RangeCheck<T>::applies)
      rangeLast_ = [this, i, member](double lo, double hi) {
        fields_[i].read = Reader(member, true, lo, hi);
        fields_[i].ranged = true;
      };
    if constexpr (LinkCheck<T>::applies)
      requireLast_ = [this, i, member] {
        fields_[i].isSet = [member](const void* object) {
          return LinkCheck<T>::IsSet(static_cast<const B*>(static_cast<const C*>(object))->*member);
        };
      };
    return *this;
  }
  // The valid values of the field declared last (inclusive).
  Fields& Range(double lo, double hi) {
    assert(rangeLast_ && "Range() follows a Field() of numbers");
    if (rangeLast_) rangeLast_(lo, hi);
    return *this;
  }
  Fields& AtLeast(double lo) { return Range(lo, std::numeric_limits<double>::infinity()); }
  // The field declared last must be filled in.
  Fields& Required() {
    assert(requireLast_ && "Required() follows a Field() of a link, a name or a list");
    if (requireLast_) requireLast_();
    return *this;
  }
  std::vector<FieldInfo>& list() { return fields_; }

 private:
  template <class T, class B>
  static auto Reader(T B::*member, bool ranged, double lo, double hi) {
    return [member, ranged, lo, hi](const nlohmann::json& j, void* object, LoadContext& ctx) {
      B* target = static_cast<B*>(static_cast<C*>(object));
      if constexpr (RangeCheck<T>::applies) {
        if (ranged) {
          ReadInRange(j, target->*member, lo, hi, ctx);
          return;
        }
      }
      ReadValue(j, target->*member, ctx);
    };
  }

  std::vector<FieldInfo> fields_;
  std::function<void(double, double)> rangeLast_;
  std::function<void()> requireLast_;
};

template <class C>
concept Describable = requires(Fields<C>& f) { C::Describe(f); };

template <class C>
std::vector<FieldInfo> DescribeFields() {
  Fields<C> f;
  if constexpr (Describable<C>) C::Describe(f);
  return std::move(f.list());
}

// Reads an object's fields from a JSON object; keys in `ignore` belong to the caller.
void ReadFields(const std::vector<FieldInfo>& fields, const nlohmann::json& j, void* object, LoadContext& ctx,
                const std::vector<std::string>& ignore = {});

// ReadFields for a value that must be a JSON object (a nested record).
void ReadRecord(const std::vector<FieldInfo>& fields, const nlohmann::json& j, void* object, LoadContext& ctx);

// Plain records with a Describe (a Hit template, a GiveStatus) read as nested objects.
template <class T>
  requires Describable<T>
struct ValueReader<T> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    static const std::vector<FieldInfo> fields = DescribeFields<T>();
    ReadRecord(fields, j, &out, ctx);
  }
};

}  // namespace engine

// Use at global scope, after the enum: SIDEBRAWL_ENUM_NAMES(game::Faction, "player", "enemy")
// Names are listed in the enum's value order starting at 0.
#define SIDEBRAWL_ENUM_NAMES(E, ...)                               \
  template <>                                                      \
  struct engine::EnumNames<E> {                                    \
    static constexpr bool known = true;                            \
    static constexpr std::string_view names[] = {__VA_ARGS__};     \
  }
