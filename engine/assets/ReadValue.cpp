#include "engine/assets/Fields.h"
#include "engine/assets/ReadValue.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {

const char* JsonTypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

// Compares as a double, before any narrowing: 1e39 is a valid JSON number but exceeds the largest
// float, about 3.4e38.
bool FitsFloat(const nlohmann::json& j) {
  return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

void ValueReader<Vec2>::Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
  const nlohmann::json* x = nullptr;
  const nlohmann::json* y = nullptr;
  if (j.is_array() && j.size() == 2) x = &j[0], y = &j[1];
  else if (j.is_object() && j.contains("x") && j.contains("y")) x = &j["x"], y = &j["y"];
  // x and y are set together or not at all, so testing x for null covers both.
  if (!x || !x->is_number() || !y->is_number())
    ctx.Error(std::string("expected a vector [x, y], got ") + JsonTypeName(j));
  else if (!FitsFloat(*x) || !FitsFloat(*y))
    ctx.Error(j.dump() + " is out of range of a float");
  else
    out = {x->get<float>(), y->get<float>()};
}

void ValueReader<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
      std::all_of(j.begin(), j.end(), [](const nlohmann::json& v) { return FitsFloat(v); })) {
    // Three numbers give an opaque colour.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned v = 0;
    // The length picks the format: seven characters are "#" and six hex digits, nine add two for
    // alpha.
    if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%6x", &v) == 1) {
      out = Color::Hex(v);
      return;
    }
    if (s.size() == 9 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%8x", &v) == 1) {
      // For "#FF000080", the shift leaves 0xFF0000 as the colour, and the low byte 0x80 gives an
      // alpha of 128/255, about 0.5.
      out = Color::Hex(v >> 8, (v & 0xff) / 255.0f);
      return;
    }
  }
  ctx.Error(std::string("expected a colour [r, g, b, a] or \"#RRGGBB\", got ") + JsonTypeName(j));
}

void ValueReader<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // A number is taken as the raw bits. Going through int64_t lets -1 become 0xFFFFFFFF, every
    // layer.
    out = LayerMask(static_cast<uint32_t>(j.get<int64_t>()));
    return;
  }
  if (!j.is_array()) {
    ctx.Error(std::string("expected a list of layer names, got ") + JsonTypeName(j));
    return;
  }
  // Collected aside and assigned after the loop, so the list replaces the default mask instead of
  // adding to it. A bad name is reported and left out, while the good ones still count; an empty
  // list gives a mask built from no names.
  LayerMask m;
  for (size_t i = 0; i < j.size(); ++i) {
    auto scope = ctx.Push(i);
    if (!j[i].is_string()) {
      ctx.Error("expected a layer name");
      continue;
    }
    int layer = Layers::NameToLayer(j[i].get<std::string>());
    if (layer < 0)
      ctx.Error("no layer named \"" + j[i].get<std::string>() + "\"");
    else
      m.bits |= 1u << layer;
  }
  out = m;
}

namespace {
std::atomic<bool> g_rangesRequired{false};
}  // namespace

void RequireDeclaredRanges(bool on) { g_rangesRequired = on; }
bool DeclaredRangesRequired() { return g_rangesRequired; }

std::string OutOfRangeMessage(double value, double lo, double hi) {
  auto num = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return std::string(buf);
  };
  // An infinite bound is left out of the text: -1 against AtLeast(0) reads "-1 is out of range (at
  // least 0)".
  std::string range = std::isinf(hi) ? "at least " + num(lo) : std::isinf(lo) ? "at most " + num(hi)
                                                                              : num(lo) + " to " + num(hi);
  return num(value) + " is out of range (" + range + ")";
}

void ReadFields(const std::vector<FieldInfo>& fields, const nlohmann::json& j, void* object, LoadContext& ctx,
                const std::vector<std::string>& ignore) {
  // Iterating a non-object's keys throws; an override authored as a bare value gets here.
  if (!j.is_object()) {
    ctx.Error(std::string("expected an object of fields, got ") + JsonTypeName(j));
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(ignore.begin(), ignore.end(), key) != ignore.end()) continue;
    auto scope = ctx.Push(key);
    auto f = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& fi) { return fi.name == key; });
    if (f == fields.end()) {
      ctx.Error("unknown field \"" + key + "\"");
      continue;
    }
    if (f->numeric && !f->ranged && DeclaredRangesRequired())
      ctx.Error("a number, but its field declares no range (give it one with .Range where the field is described)");
    f->read(it.value(), object, ctx);
  }
}

void ReadRecord(const std::vector<FieldInfo>& fields, const nlohmann::json& j, void* object, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error(std::string("expected an object, got ") + JsonTypeName(j));
    return;
  }
  // No ignore list is passed, so in a nested record every key must be a declared field.
  ReadFields(fields, j, object, ctx);
}

}  // namespace engine
