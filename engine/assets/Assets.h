#pragma once
// Content on disk. Data assets (`CharacterData`, `StageData`, ...) are JSON files
// under the content root, one asset a file, with "assetType" naming the class; they
// are loaded once, shared, and may be written at run time but are never saved back.
// A field of type `T*` (T a data asset) or `const Template*` is authored as the path
// of the file relative to the content root.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Fields.h"

namespace engine {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  // Path relative to the content root, as it was referenced.
  const std::string& assetPath() const { return assetPath_; }
  // Called by the content check once the fields are read, for rules across fields
  // (a clip's events within its length, links between assets); errors go to ctx.
  virtual void Validate(LoadContext& /*ctx*/) {}

 private:
  friend class Assets;
  std::string assetPath_;
};

class Template;

class Assets {
 public:
  // A content file larger or deeper than this is refused unread (real ones are a few
  // kilobytes and a dozen levels deep).
  static constexpr uintmax_t kMaxFileBytes = 16u << 20;
  static constexpr size_t kMaxNesting = 64;

  struct AssetType {
    std::string name;
    std::function<std::unique_ptr<DataAsset>()> create;
    std::vector<FieldInfo> fields;
  };
  static void RegisterType(AssetType type);
  template <class T>
  static bool RegisterType(const char* name) {
    RegisterType({name, [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); }, DescribeFields<T>()});
    return true;
  }
  static const AssetType* FindType(const std::string& name);

  // The content root (default: the repository's content/ folder).
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  static std::filesystem::path FullPath(const std::string& relative);
  static bool Exists(const std::string& relative);

  // Parses a JSON file under the root; nullopt (and a logged error) when unreadable.
  static std::optional<nlohmann::json> ReadJson(const std::string& relative, LoadContext* ctx = nullptr);

  // Loads (once) the data asset at path; nullptr when missing or not a T. Field
  // errors are logged and the asset keeps its defaults for those fields.
  template <class T>
  static T* Load(const std::string& relative, LoadContext* ctx = nullptr) {
    return dynamic_cast<T*>(LoadAny(relative, ctx));
  }
  static DataAsset* LoadAny(const std::string& relative, LoadContext* ctx = nullptr);
  static const Template* LoadTemplate(const std::string& relative, LoadContext* ctx = nullptr);

  // Forgets every loaded asset (tests, --content switch).
  static void Clear();

  // Checks every JSON file under the root: syntax, asset fields, templates and the
  // files claimed by registered checkers. Returns the errors, one line each.
  static std::vector<std::string> ValidateAll();
  // A checker for files that are neither data assets nor templates (physics layers,
  // sound recipes); it claims files whose relative path starts with `prefix`.
  using Checker = std::function<void(const std::string& relative, const nlohmann::json&, LoadContext&)>;
  static void RegisterChecker(std::string prefix, Checker checker);
};

// Reads an asset path into `out` (null reads as nullptr); false, with the error
// recorded, when the value names no loadable asset.
bool ReadAssetLink(const nlohmann::json& j, DataAsset*& out, LoadContext& ctx);

// `T*` fields where T is a data asset: authored as a path; null stays null.
template <class T>
struct ValueReader<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static void Read(const nlohmann::json& j, T*& out, LoadContext& ctx) {
    DataAsset* any = nullptr;
    if (!ReadAssetLink(j, any, ctx)) return;
    out = dynamic_cast<T*>(any);
    if (any && !out) ctx.Error("asset \"" + any->assetPath() + "\" is not of the expected type");
  }
};

}  // namespace engine

#define SIDEBRAWL_ASSET_CAT2(a, b) a##b
#define SIDEBRAWL_ASSET_CAT(a, b) SIDEBRAWL_ASSET_CAT2(a, b)
#define SIDEBRAWL_ASSET(T) \
  static const bool SIDEBRAWL_ASSET_CAT(kAssetRegistered_, __LINE__) = ::engine::Assets::RegisterType<T>(#T)
