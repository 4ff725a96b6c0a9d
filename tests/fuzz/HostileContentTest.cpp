// Authored values that once hung or aborted the game: each one, put into a copy of the
// shipped content, is a content error naming the file and the field, and a fighter built
// from it still keeps its default instead of the bad value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/SourceDir.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class HostileContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("sidebrawl_hostile_content_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(SourceContentDir(), root, fs::copy_options::recursive);
  }
  void TearDown() override {
    Assets::SetRoot(SourceContentDir());
    fs::remove_all(root);
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(root / rel);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  std::vector<std::string> Validate() {
    LogCapture quiet;
    Assets::SetRoot(root);
    Physics::LoadSettings();
    return Assets::ValidateAll();
  }
  fs::path root;
};

TEST_F(HostileContentTest, ValuesThatHungOrAbortedAreContentErrors) {
  struct Case {
    const char* file;
    std::regex pattern;      // in the shipped file
    std::string replacement;
    std::string pointer;     // the error names file and this pointer
    std::string range;
  };
  const std::string fighter = "templates/fighters/DarerodIro.json";
  const Case cases[] = {
      // Speeds from -1e30 pushed the fighter's animation speed to where a loop counter stopped counting.
      {"characters/DarerodIro.json", std::regex(R"("moveSpeed": [0-9.]+)"), R"("moveSpeed": -1e30)", "/moveSpeed",
       "(0 to 1000)"},
      // A negative friction mixes to NaN in Box2D and flings the fighter out of the world.
      {fighter.c_str(), std::regex(R"("friction": 0\.8)"), R"("friction": -0.01)", "/friction", "(0 to 100)"},
      // A dash that stops a billion metres short of its target.
      {fighter.c_str(), std::regex(R"("closestDistance": [0-9.]+)"), R"("closestDistance": 1e9)", "/closestDistance",
       "(-10000 to 10000)"},
      // Found by the content fuzzer: the street laid platforms on a float stepped towards 3.4e38.
      {"scenes/Skirmish.json", std::regex(R"("rightEdge": [0-9.]+)"), R"("rightEdge": 3.4e38)", "/rightEdge",
       "(-10000 to 10000)"},
      // A waypoint distance the AI could never come within.
      {"templates/fighters/Brawler.json", std::regex(R"("pathfindingThreshold": [0-9.]+)"),
       R"("pathfindingThreshold": -1e30)", "/pathfindingThreshold", "(0 to 10000)"},
      // A projectile's speed.
      {"templates/projectiles/ninja_shuriken.json", std::regex(R"("speed": [0-9.]+)"), R"("speed": 1e30)", "/speed",
       "(0 to 1000)"},
      // Health below nothing.
      {"characters/Brawler.json", std::regex(R"("HP": [0-9.]+)"), R"("HP": -5)", "/HP", "(0 to 100000)"},
      // A skyline of a billion towers.
      {"scenes/Menu.json", std::regex(R"("count": [0-9]+)"), R"("count": 1000000000)", "/count", "(0 to 100)"},
      // An object's pose: a scale of 1e30 on a fighter's body aborted the game in Box2D.
      {"templates/skills/armor_aura.json", std::regex(R"("scale": \[1, )"), R"("scale": [1e30, )", "/scale",
       "(-1000 to 1000)"},
      {"templates/skills/armor_aura.json", std::regex(R"("position": \[0, )"), R"("position": [1e30, )", "/position",
       "(-10000 to 10000)"},
      // Animation keys and poses, read by their own readers.
      {"templates/skills/anim/parasite_attack.clip.json", std::regex(R"(\[0\.2, 0\.85, 1\.15\])"),
       "[0.2, 1e30, 1.15]", "/tracks/0/keys/1/1", "(-1e+06 to 1e+06)"},
      {"templates/skills/anim/parasite_attack.clip.json", std::regex(R"(\[0\.3, 1\.2, )"), "[-4, 1.2, ",
       "/tracks/0/keys/2/0", "(0 to 3600)"},
      {"anim/poses/armed.poses.json", std::regex(R"("Chest": 6,)"), R"("Chest": 1e30,)", "/poses/thrustWind/Chest",
       "(-3600 to 3600)"},
      // A section's preset fighter a million kilometres along: reported although the stage
      // naming the section loads it first.
      {"sections/campaign/hero_01_a.json", std::regex(R"("position": \[\s*14,)"), R"("position": [1e9,)",
       "/presetUnits/0/position", "(-10000 to 10000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string original = Read(c.file);
    const std::string changed = std::regex_replace(original, c.pattern, c.replacement, std::regex_constants::format_first_only);
    ASSERT_NE(changed, original) << "the shipped file no longer has the value this case changes";
    Write(c.file, changed);
    std::vector<std::string> errors = Validate();
    Write(c.file, original);
    bool found = false;
    for (const std::string& e : errors)
      found = found || (e.rfind(std::string(c.file) + ": ", 0) == 0 && e.find(c.pointer + ": ") != std::string::npos &&
                        e.find(c.range) != std::string::npos);
    std::string all;
    for (auto& e : errors) all += "\n  " + e;
    EXPECT_TRUE(found) << "expected " << c.file << " " << c.pointer << " " << c.range << "; got:" << all;
  }
  // A clip with no poses and an event a hair after its start lasts 1e-30 s.
  Write("anim/clips/blink.clip.json",
        R"({"assetType": "AnimationClip", "events": [{"time": 1e-30, "functionName": "Action"}]})");
  std::vector<std::string> errors = Validate();
  bool found = false;
  for (const std::string& e : errors) found = found || e.rfind("anim/clips/blink.clip.json: /length: ", 0) == 0;
  EXPECT_TRUE(found);
}

// Damage to a file's shape, found by the content fuzzer: code reading template JSON
// directly (the section check looking for chunk data) once threw on a component type that
// is no name, and a template based on a missing one was reported under the missing name
// only. Each is an error of the damaged file, and the check returns.
TEST_F(HostileContentTest, DamagedShapesAreErrorsOfTheDamagedFile) {
  struct Case {
    std::string file;
    std::function<void(nlohmann::json&)> damage;
    std::string fragment;  // in the error of that file
  };
  const Case cases[] = {
      {"chunks/one_way_platforms.json",
       [](nlohmann::json& j) {
         j["children"][3]["children"][0]["components"][0]["type"] = nlohmann::json::array({"SpriteRenderer", "SpriteRenderer"});
         j["components"][0]["type"] = 7;
       },
       "a component needs \"type\""},
      {"templates/menu/costumes/ReravarPrime_Frost.json",
       [](nlohmann::json& j) { j["template"] = "templates/fighters/ReravarPrime.jso8888n"; },
       "/template: no template \"templates/fighters/ReravarPrime.jso8888n\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string original = Read(c.file);
    nlohmann::json j = nlohmann::json::parse(original);
    c.damage(j);
    Write(c.file, j.dump(1));
    std::vector<std::string> errors;
    EXPECT_NO_THROW(errors = Validate());
    Write(c.file, original);
    bool found = false;
    for (const std::string& e : errors)
      found = found || (e.rfind(c.file + ": ", 0) == 0 && e.find(c.fragment) != std::string::npos);
    std::string all;
    for (auto& e : errors) all += "\n  " + e;
    EXPECT_TRUE(found) << "got:" << all;
  }
}

// Links a component cannot work without: left empty in a shipped template, each is a
// content error naming the file and the field.
TEST_F(HostileContentTest, RequiredLinksLeftEmptyAreContentErrors) {
  struct Case {
    const char* file;
    const char* field;  // its value in the shipped file becomes null
  };
  const Case cases[] = {
      {"templates/fighters/Brawler.json", "atkHitBox"},      // the basic attack's reach
      {"templates/fighters/Brawler.json", "sightRadius"},    // what the AI sees
      {"templates/fighters/Brawler.json", "unitData"},       // the fighter's numbers
      {"templates/stage/BoundaryLeft.json", "startPoint"},   // where the next piece joins
      {"scenes/Building Arena.json", "baseSectionPrefab"},  // what each section is built on
      {"templates/fighters/NinjaShuriken.json", "prefabShuriken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.field);
    const std::string original = Read(c.file);
    const std::regex link("\"" + std::string(c.field) + "\": \"[^\"]*\"");
    const std::string changed = std::regex_replace(original, link, "\"" + std::string(c.field) + "\": null",
                                                   std::regex_constants::format_first_only);
    ASSERT_NE(changed, original) << "the shipped file no longer sets this link";
    Write(c.file, changed);
    std::vector<std::string> errors = Validate();
    Write(c.file, original);
    bool found = false;
    for (const std::string& e : errors)
      found = found || (e.rfind(std::string(c.file) + ": ", 0) == 0 &&
                        e.find("/" + std::string(c.field) + ": required, but not set") != std::string::npos);
    std::string all;
    for (auto& e : errors) all += "\n  " + e;
    EXPECT_TRUE(found) << "got:" << all;
  }
}

}  // namespace
