#include "engine/assets/Assets.h"

#include <algorithm>
#include <set>
#include <fstream>
#include <sstream>

#include "engine/assets/ReadValue.h"
#include "engine/assets/SourceDir.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
struct AssetState {
  std::map<std::string, Assets::AssetType> types;
  fs::path root = SourceContentDir();
  std::map<std::string, std::unique_ptr<DataAsset>> loaded;
  std::map<std::string, std::unique_ptr<Template>> templates;
  std::vector<std::pair<std::string, Assets::Checker>> checkers;
  std::vector<std::string> loading;  // guards against assets that refer to themselves
  // The errors each loaded asset had, for whoever asks for it later with a context: an
  // asset first loaded through another file's link still reports them at its own turn
  // in the content check.
  std::map<std::string, std::vector<std::string>> loadErrors;
};
// Built on first use, so static initialisers in other source files can register types and checkers
// whatever order they run in.
AssetState& S() {
  static AssetState s;
  return s;
}

// Measured without recursion, so the measure itself cannot run out of stack.
size_t NestingDepth(const nlohmann::json& root) {
  size_t deepest = 0;
  // Pairs each value with its depth, counting the root as 1. For {"a": [1]} the object is 1, the
  // array 2 and the number 3.
  std::vector<std::pair<const nlohmann::json*, size_t>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [j, depth] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, depth);
    if (j->is_structured())
      for (const auto& child : *j) stack.emplace_back(&child, depth + 1);
  }
  return deepest;
}

// The result is the cache key, so ".\rigs\a.json" and "rigs/a.json" share one entry.
std::string Normalize(const std::string& relative) {
  std::string p = relative;
  std::replace(p.begin(), p.end(), '\\', '/');
  while (p.rfind("./", 0) == 0) p = p.substr(2);
  return p;
}
}  // namespace

// Registering a name again replaces the earlier type.
void Assets::RegisterType(AssetType type) {
  std::string name = type.name;
  S().types[name] = std::move(type);
}

const Assets::AssetType* Assets::FindType(const std::string& name) {
  auto it = S().types.find(name);
  return it == S().types.end() ? nullptr : &it->second;
}

// The caches are keyed by relative path, so entries from the old root would be mistaken for files
// of the new one.
void Assets::SetRoot(fs::path root) {
  S().root = std::move(root);
  Clear();
}
const fs::path& Assets::root() { return S().root; }

fs::path Assets::FullPath(const std::string& relative) { return S().root / Normalize(relative); }

// Any ".." in the path is refused, even inside a file name. Using the error code overload makes a
// file system failure count as a missing file instead of throwing.
bool Assets::Exists(const std::string& relative) {
  std::string p = Normalize(relative);
  // Content paths stay inside the content root.
  if (p.empty() || p[0] == '/' || p.find("..") != std::string::npos) return false;
  std::error_code ec;
  return fs::is_regular_file(FullPath(p), ec);
}

// Errors go to ctx, or to a local context when none is given, so the empty result is then the
// caller's only sign of failure. Comments in the JSON are accepted.
std::optional<nlohmann::json> Assets::ReadJson(const std::string& relative, LoadContext* ctx) {
  LoadContext local(relative);
  LoadContext& c = ctx ? *ctx : local;
  if (!Exists(relative)) {
    c.Error("file not found under " + S().root.string());
    return std::nullopt;
  }
  std::error_code ec;
  if (const auto size = fs::file_size(FullPath(relative), ec); !ec && size > kMaxFileBytes) {
    c.Error(std::to_string(size) + " bytes; a content file holds at most " + std::to_string(kMaxFileBytes));
    return std::nullopt;
  }
  std::ifstream in(FullPath(relative), std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(buf.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  // Depth is measured on the parsed value; a file exactly kMaxNesting deep still passes.
  if (!j.is_discarded() && NestingDepth(j) > kMaxNesting) {
    c.Error("values nest more than " + std::to_string(kMaxNesting) + " deep");
    return std::nullopt;
  }
  if (j.is_discarded()) {
    // Parse again with exceptions only to get the position of the first fault.
    try {
      nlohmann::json again = nlohmann::json::parse(buf.str(), nullptr, true, true);
      (void)again;
    } catch (const nlohmann::json::exception& e) {  // a number too big for a double is out_of_range, not parse_error
      c.Error(std::string("not valid JSON: ") + e.what());
      return std::nullopt;
    }
    c.Error("not valid JSON");
    return std::nullopt;
  }
  return j;
}

DataAsset* Assets::LoadAny(const std::string& relative, LoadContext* outer) {
  auto& s = S();
  std::string path = Normalize(relative);
  if (auto it = s.loaded.find(path); it != s.loaded.end()) {
    if (auto e = s.loadErrors.find(path); outer && e != s.loadErrors.end()) outer->AppendErrors(e->second);
    return it->second.get();
  }
  if (std::find(s.loading.begin(), s.loading.end(), path) != s.loading.end()) return nullptr;
  LoadContext ctx(path);
  auto j = ReadJson(path, &ctx);
  auto report = [&] {
    if (!ctx.errors().empty()) s.loadErrors[path] = ctx.errors();
    if (outer) outer->Append(ctx);
  };
  if (!j) {
    report();
    return nullptr;
  }
  if (!j->is_object() || !j->contains("assetType") || !(*j)["assetType"].is_string()) {
    ctx.Error("a data asset needs \"assetType\" naming its class");
    report();
    return nullptr;
  }
  std::string typeName = (*j)["assetType"].get<std::string>();
  const AssetType* type = FindType(typeName);
  if (!type) {
    auto scope = ctx.Push("assetType");
    ctx.Error("unknown asset type \"" + typeName + "\"");
    report();
    return nullptr;
  }
  std::unique_ptr<DataAsset> asset = type->create();
  asset->assetPath_ = path;
  DataAsset* raw = asset.get();
  // Stored before its fields are read, so assets can refer to one another in a cycle.
  s.loaded[path] = std::move(asset);
  s.loading.push_back(path);
  ReadFields(type->fields, *j, raw, ctx, {"assetType"});
  ctx.EnableRequiredChecks(true);
  ctx.QueueRequired(raw, type->fields);
  ctx.CheckRequired();
  s.loading.pop_back();
  report();
  return raw;
}

// Failures are not cached, so a template that did not load is read again on the next call.
const Template* Assets::LoadTemplate(const std::string& relative, LoadContext* outer) {
  auto& s = S();
  std::string path = Normalize(relative);
  if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.get();
  LoadContext ctx(path);
  auto j = ReadJson(path, &ctx);
  if (!j || !j->is_object()) {
    if (j) ctx.Error("a template is a JSON object");
    if (outer) outer->Append(ctx);
    return nullptr;
  }
  auto t = std::make_unique<Template>(path, std::move(*j));
  const Template* raw = t.get();
  s.templates[path] = std::move(t);
  return raw;
}

void Assets::Clear() {
  S().loaded.clear();
  S().loadErrors.clear();
  S().templates.clear();
}

void Assets::RegisterChecker(std::string prefix, Checker checker) {
  S().checkers.emplace_back(std::move(prefix), std::move(checker));
}

std::vector<std::string> Assets::ValidateAll() {
  std::vector<std::string> errors;
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(S().root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json")
      files.push_back(fs::relative(it->path(), S().root).generic_string());
  }
  if (ec) errors.push_back(S().root.string() + ": cannot list content: " + ec.message());
  std::sort(files.begin(), files.end());
  Clear();
  RequireDeclaredRanges(true);
  struct Off {
    ~Off() { RequireDeclaredRanges(false); }
  } off;
  for (const auto& rel : files) {
    LoadContext ctx(rel);
    auto j = ReadJson(rel, &ctx);
    if (j) {
      bool claimed = false;
      for (auto& [prefix, check] : S().checkers)
        if (rel.rfind(prefix, 0) == 0) {
          check(rel, *j, ctx);
          claimed = true;
        }
      if (!claimed) {
        if (j->is_object() && j->contains("assetType")) {
          if (DataAsset* a = LoadAny(rel, &ctx)) a->Validate(ctx);
        } else if (rel.rfind("scenes/", 0) != 0) {
          // Every other file is a template, wherever it sits (templates/, the stage
          // chunks): one that only other files name is still checked on its own.
          ValidateTemplate(*j, ctx);
        } else {
          if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
            ctx.Error("a scene file is { \"objects\": [ ... ] }");
          } else {
            auto scope = ctx.Push("objects");
            const size_t count = (*j)["objects"].size();
            if (count > kMaxSceneObjects)
              ctx.Error(std::to_string(count) + " objects; a scene file holds at most " + std::to_string(kMaxSceneObjects));
            for (size_t i = 0; i < std::min(count, kMaxSceneObjects); ++i) {
              auto s2 = ctx.Push(i);
              ValidateTemplate((*j)["objects"][i], ctx);
            }
          }
        }
      }
    }
    for (auto& e : ctx.errors()) errors.push_back(e);
  }
  // A template nested in several others reports its faults from each; once is enough.
  std::vector<std::string> unique;
  std::set<std::string> seen;
  for (auto& e : errors)
    if (seen.insert(e).second) unique.push_back(std::move(e));
  return unique;
}

// A null link is valid and clears the field. A value of the wrong kind or a missing file leaves
// out as it was, while a file that fails to load sets it to nullptr.
bool ReadAssetLink(const nlohmann::json& j, DataAsset*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) {
    ctx.Error(std::string("expected the path of an asset, got ") + JsonTypeName(j));
    return false;
  }
  auto path = j.get<std::string>();
  if (!Assets::Exists(path)) {
    ctx.Error("no asset \"" + path + "\"");
    return false;
  }
  out = Assets::LoadAny(path);
  // A file that is no data asset at all would otherwise leave the field null unreported.
  if (!out) {
    ctx.Error("\"" + path + "\" does not load as a data asset");
    return false;
  }
  return true;
}

}  // namespace engine
