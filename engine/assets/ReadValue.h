#pragma once
// The readers of plain values from JSON (numbers, strings, vectors, colours, lists,
// maps, enums). On a type error the value keeps its default and the context records
// where and what was expected. Include this only where fields are read or registered:
// it brings in the whole JSON library.
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

const char* JsonTypeName(const nlohmann::json& j);
// A JSON number a float holds (converting one beyond its range is undefined).
bool FitsFloat(const nlohmann::json& j);

template <>
struct ValueReader<bool> {
  static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (j.is_boolean()) out = j.get<bool>();
    else ctx.Error(std::string("expected true or false, got ") + JsonTypeName(j));
  }
};

template <class T>
struct ValueReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  // Out-of-range values are refused rather than wrapped (or, from a double, undefined).
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    using L = std::numeric_limits<T>;
    bool fits = false;
    if (j.is_number_unsigned()) fits = std::in_range<T>(j.get<uint64_t>());
    else if (j.is_number_integer()) fits = std::in_range<T>(j.get<int64_t>());
    else if (j.is_number_float() && j.get<double>() == std::trunc(j.get<double>())) {
      const double d = j.get<double>();
      fits = d >= static_cast<double>(L::min()) && d < static_cast<double>(L::max()) + 1.0;
    } else {
      ctx.Error(std::string("expected an integer, got ") + JsonTypeName(j));
      return;
    }
    if (!fits) {
      ctx.Error(j.dump() + " is out of range (" + std::to_string(L::min()) + " to " + std::to_string(L::max()) + ")");
      return;
    }
    out = j.is_number_float() ? static_cast<T>(j.get<double>()) : j.get<T>();
  }
};

template <class T>
struct ValueReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Error(std::string("expected a number, got ") + JsonTypeName(j));
    else if (std::is_same_v<T, float> && !FitsFloat(j)) ctx.Error(j.dump() + " is out of range of a float");
    else out = j.get<T>();
  }
};

template <>
struct ValueReader<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (j.is_string()) out = j.get<std::string>();
    else ctx.Error(std::string("expected a string, got ") + JsonTypeName(j));
  }
};

// [x, y] or {"x": .., "y": ..}
template <>
struct ValueReader<Vec2> {
  static void Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct ValueReader<Color> {
  static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

// A list of layer names, or a raw bit mask.
template <>
struct ValueReader<LayerMask> {
  static void Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
};

template <>
struct ValueReader<nlohmann::json> {
  static void Read(const nlohmann::json& j, nlohmann::json& out, LoadContext&) { out = j; }
};

template <class T>
struct ValueReader<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error(std::string("expected a list, got ") + JsonTypeName(j));
      return;
    }
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Push(i);
      out.emplace_back();
      ReadValue(j[i], out.back(), ctx);
    }
  }
};

template <class T, size_t N>
struct ValueReader<std::array<T, N>> {
  static void Read(const nlohmann::json& j, std::array<T, N>& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) {
      ctx.Error("expected a list of " + std::to_string(N) + " values");
      return;
    }
    for (size_t i = 0; i < N; ++i) {
      auto scope = ctx.Push(i);
      ReadValue(j[i], out[i], ctx);
    }
  }
};

template <class T>
struct ValueReader<std::map<std::string, T>> {
  static void Read(const nlohmann::json& j, std::map<std::string, T>& out, LoadContext& ctx) {
    if (!j.is_object()) {
      ctx.Error(std::string("expected an object, got ") + JsonTypeName(j));
      return;
    }
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto scope = ctx.Push(it.key());
      ReadValue(it.value(), out[it.key()], ctx);
    }
  }
};

template <class E>
struct ValueReader<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
      // Named enums take only their listed values: code indexes tables by them.
      if constexpr (EnumNames<E>::known) {
        const size_t count = std::size(EnumNames<E>::names);
        const bool listed = j.is_number_unsigned() ? j.get<uint64_t>() < count
                                                   : j.get<int64_t>() >= 0 && std::cmp_less(j.get<int64_t>(), count);
        if (!listed) {
          ctx.Error(j.dump() + " is not a value of this list (0 to " + std::to_string(count - 1) + ")");
          return;
        }
      }
      out = static_cast<E>(j.get<int>());
      return;
    }
    if constexpr (EnumNames<E>::known) {
      if (j.is_string()) {
        auto s = j.get<std::string>();
        int i = 0;
        for (std::string_view n : EnumNames<E>::names) {
          if (n == s) {
            out = static_cast<E>(i);
            return;
          }
          ++i;
        }
        std::string all;
        for (std::string_view n : EnumNames<E>::names) all += (all.empty() ? "" : ", ") + std::string(n);
        ctx.Error("unknown value \"" + s + "\"; expected one of: " + all);
        return;
      }
    }
    ctx.Error(std::string("expected an enum name or number, got ") + JsonTypeName(j));
  }
};

}  // namespace engine

