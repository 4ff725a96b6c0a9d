#include "game/hud/HUD_Objectives.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/ui/Icons.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleState.h"
#include "game/hud/PanelTutorial.h"
#include "game/hud/UI_ObjectiveIntro.h"
#include "game/hud/UI_ObjectiveManager.h"
#include "game/hud/UI_ObjectiveSpecifiedUnitInfo.h"
#include "game/hud/UI_PanelObjective.h"
#include "game/persistence/SaveData.h"
#include "game/run/RunReport.h"
#include "game/stage/Level.h"
#include "game/stage/LoseObjective.h"
#include "game/stage/SectionPlacement.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/stage/WinObjective.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

using engine::GameObject;

// A tick drawn with two strokes, for the lines' check marks.
void DrawCheck(engine::Painter& p, engine::Rect box, engine::Color c) {
  const float s = std::min(box.width, box.height);
  const engine::Vec2 o{box.x + (box.width - s) * 0.5f, box.y + (box.height - s) * 0.5f};
  const engine::Vec2 pts[] = {{o.x + 0.14f * s, o.y + 0.52f * s}, {o.x + 0.40f * s, o.y + 0.24f * s},
                              {o.x + 0.88f * s, o.y + 0.80f * s}};
  p.StrokePolyline(pts, 0.17f * s, c);
}

// The text of child `index` of a line (its name, its value).
engine::Text* ChildText(GameObject* line, size_t index) {
  if (!line) return nullptr;
  const auto& children = line->transform().children();
  if (index >= children.size()) return nullptr;
  return children[index]->gameObject().GetComponentInChildren<engine::Text>(true);
}

engine::Text* LineText(GameObject* line) { return line ? line->GetComponentInChildren<engine::Text>(true) : nullptr; }

std::string Counter(const std::string& name, int done, int total) {
  return name + " (" + std::to_string(done) + "/" + std::to_string(total) + ")";
}

int Listed(const Objective& o) {
  const SpecifiedUnit* c = o.unitSpecified.Get();
  return c ? c->Remaining() : 0;
}

bool IsBosOrBuilding(const std::vector<engine::Ref<GameObject>>& units, bool buildingsToo) {
  for (const auto& ref : units)
    if (const GameObject* g = ref.Get())
      if (const auto* u = g->GetComponent<UnitBase>())
        if (u->type == UnitType::bos || (buildingsToo && u->type == UnitType::building)) return true;
  return false;
}

}  // namespace

SIDEBRAWL_COMPONENT(HUD_Objectives);

void HUD_Objectives::Awake() {
  instance = this;
  ObjectiveDisplay::instance = this;
  if (!engine::Icons::Has("check")) engine::Icons::Register("check", DrawCheck);
}

void HUD_Objectives::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (ObjectiveDisplay::instance == this) ObjectiveDisplay::instance = nullptr;
}

void HUD_Objectives::Start() {
  if (GameObject* g = goToNextStage.Get()) g->SetActive(false);
  if (PanelTutorial* t = panelTutorial.Get()) t->gameObject().SetActive(false);
}

SaveData* HUD_Objectives::Save() const { return SaveData::instance; }

GameObjective* HUD_Objectives::Side(bool win) const { return gameObjective[win ? 0 : 1].Get(); }

const std::vector<Objective>* HUD_Objectives::Objectives(bool win) const {
  const GameObjective* side = Side(win);
  return side && side->objectives ? side->objectives : nullptr;
}

void HUD_Objectives::ResetLists() {
  unitCountInGameObjectiveWIN.clear();
  specifiedInGameObjectiveWIN.clear();
  unitCountInGameObjectiveLOSE.clear();
  SpecifiedInGameObjectiveLOSE.clear();
}

std::string HUD_Objectives::FormatCountdown(float seconds) {
  if (!(seconds > 0.0f)) return "00:00";
  const int minutes = static_cast<int>(std::floor(std::fmod(seconds, 3600.0f) / 60.0f));
  const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
  return buf;
}

void HUD_Objectives::StageRegister(int stage) {
  StopCoroutine(introRoutine_);
  StopCoroutine(clearRoutine_);
  isBos = false;
  cleared_ = false;
  ResetLists();
  objectiveIntroQueue.clear();
  lines_.clear();
  introLinesSeen_ = 0;
  time = nullptr;
  if (UI_ObjectiveManager* m = objectiveManager.Get()) m->Clear();
  if (GameObject* g = goToNextStage.Get()) g->SetActive(false);

  gameObjective = {};
  if (Level* level = Level::instance)
    if (GameObject* section = level->Section(stage)) {
      gameObjective[0] = section->GetComponent<WinObjective>();
      gameObjective[1] = section->GetComponent<LoseObjective>();
    }
  isUsingTime = false;
  introRoutine_ = StartCoroutine(Intro());
}

engine::Routine HUD_Objectives::Intro() {
  introRunning_ = true;
  BattleState::SetReady(false);
  UI_ObjectiveManager* manager = objectiveManager.Get();
  const std::vector<Objective>* win = Objectives(true);
  const std::vector<Objective>* lose = Objectives(false);
  const size_t count = (win ? win->size() : 0) + (lose ? lose->size() : 0);
  if (count > 0 && manager)
    if (GameObject* introObject = engine::Instantiate(objectiveIntroPrefab, scene(), &manager->transform())) {
      intro_ = introObject;
      auto* ui = introObject->GetComponent<UI_ObjectiveIntro>();
      for (const std::vector<Objective>* list : {win, lose}) {
        if (!list) continue;
        for (const Objective& o : *list) {
          if (ui) ui->AddIntroText(o.objectiveName);
          objectiveIntroQueue.emplace_back(introObject);
        }
      }
      introLinesSeen_ = static_cast<int>(count);
      // On the intro itself, so the lines' timeline goes when the intro does.
      if (ui) ui->StartCoroutine(ui->ShowIntroText());
    }

  co_await engine::WaitForSeconds{kIntroStartToReady};
  if (SaveData* save = Save(); save && save->isPlayingTutorial && !flagPanelTutorial)
    if (PanelTutorial* tutorial = panelTutorial.Get()) {
      tutorial->gameObject().SetActive(true);
      tutorial->ShowMission();
      // Its mission step points at the whole list, which would otherwise wait for time to run.
      if (GameObject* g = intro_.Get())
        if (auto* ui = g->GetComponent<UI_ObjectiveIntro>()) ui->ShowAll();
      tutorial->Pause();
      flagPanelTutorial = true;
    }
  BattleState::SetReady(true);
  co_await engine::WaitForSeconds{kIntroSecondsPerObjective * static_cast<float>(objectiveIntroQueue.size())};

  for (auto& ref : objectiveIntroQueue)
    if (GameObject* g = ref.Get()) g->SetActive(false);
  if (GameObject* g = intro_.Get()) Destroy(g);
  BuildInGameLines();
  introRunning_ = false;
}

void HUD_Objectives::AddLine(bool win, const char* kind, int objective, GameObject* line, engine::Text* value) {
  Line l;
  l.object = line;
  l.checkMark = line ? UI_PanelObjective::FindDescendant(*line, UI_PanelObjective::kCheckMarkName) : nullptr;
  if (GameObject* mark = l.checkMark.Get()) mark->SetActive(false);
  l.value = value;
  l.kind = kind;
  l.win = win;
  l.objective = objective;
  lines_.push_back(std::move(l));
}

bool HUD_Objectives::BuildSide(bool win) {
  UI_ObjectiveManager* manager = objectiveManager.Get();
  const std::vector<Objective>* list = Objectives(win);
  GameObjective* side = Side(win);
  if (!manager || !list || !side) return true;
  const SectionPlacement* placement = SectionPlacement::instance;
  static const std::vector<engine::Ref<GameObject>> kNone;
  const auto& toDefeat = placement ? placement->specifiedUnitToDefeat : kNone;
  const auto& toProtect = placement ? placement->specifiedUnitToProtect : kNone;

  for (int i = 0; i < static_cast<int>(list->size()); ++i) {
    const Objective& o = (*list)[i];
    GameObject* line = nullptr;
    switch (o.condition) {
      case ObjectiveCondition::time: {
        manager->RegisterObjective(win, "Time", line);
        if (!line) break;
        // With a clock on each side, the second hangs under the first.
        const auto clocks = std::count_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.kind == "Time"; });
        if (auto* r = line->GetComponent<engine::RectTransform>())
          r->anchoredPosition.y -= static_cast<float>(clocks) * (r->sizeDelta.y + kClockGap);
        if (engine::Text* name = ChildText(line, 0)) {
          name->text = o.objectiveName;
          if (!win) name->color = loseClockColor;
        }
        engine::Text* value = ChildText(line, 1);
        if (value) value->text = FormatCountdown(side->time);
        time = value;
        AddLine(win, "Time", i, line, value);
        break;
      }
      case ObjectiveCondition::unitCount: {
        manager->RegisterObjective(win, "Text", line);
        engine::Text* text = LineText(line);
        if (!text) break;
        text->text = Counter(o.objectiveName, side->startUnit - side->remainingUnits, side->startUnit);
        (win ? unitCountInGameObjectiveWIN : unitCountInGameObjectiveLOSE).emplace_back(text);
        AddLine(win, "Text", i, line, text);
        break;
      }
      case ObjectiveCondition::specificUnit: {
        const auto& units = win ? toDefeat : toProtect;
        if (IsBosOrBuilding(units, win)) {
          manager->RegisterObjective(win, win ? "BossFight" : "Text", line);
          // A building to bring down gets its objective's name on the banner, not "boss".
          if (!win || !IsBosOrBuilding(units, false))
            if (engine::Text* text = LineText(line)) text->text = o.objectiveName;
          isBos = true;
          AddLine(win, win ? "BossFight" : "Text", i, line, LineText(line));
          return false;
        }
        int& start = win ? specifiedUnitStartCountWIN : specifiedUnitStartCountLOSE;
        start = static_cast<int>(units.size());
        manager->RegisterObjective(win, "Specified", line);
        engine::Text* text = LineText(line);
        if (!line) break;
        // A section may place no units for the objective: the line shows without rows.
        if (text) text->text = Counter(o.objectiveName, win ? std::max(0, start - Listed(o)) : Listed(o), start);
        if (text) (win ? specifiedInGameObjectiveWIN : SpecifiedInGameObjectiveLOSE).emplace_back(text);
        if (auto* info = line->GetComponent<UI_ObjectiveSpecifiedUnitInfo>())
          for (const auto& unit : units)
            if (GameObject* g = unit.Get()) info->AddSpecifiedUnit(g);
        AddLine(win, "Specified", i, line, text);
        break;
      }
      case ObjectiveCondition::goToPosition: {
        if (!win) break;
        manager->RegisterObjective(win, "Escape", line);
        if (engine::Text* name = ChildText(line, 0)) name->text = o.objectiveName;
        if (line) AddLine(win, "Escape", i, line, nullptr);
        break;
      }
    }
  }
  return true;
}

void HUD_Objectives::BuildInGameLines() {
  if (BuildSide(true)) BuildSide(false);
  const GameObjective* win = Side(true);
  const GameObjective* lose = Side(false);
  isUsingTime = !isBos && ((win && win->time > 0) || (lose && lose->time > 0));
  RefreshCheckMarks();
}

void HUD_Objectives::UpdateObjectivesProgress() {
  if (cleared_) return;
  for (Line& l : lines_) {
    engine::Text* text = l.value.Get();
    const std::vector<Objective>* list = Objectives(l.win);
    const GameObjective* side = Side(l.win);
    if (!text || !list || !side || l.objective < 0 || l.objective >= static_cast<int>(list->size())) continue;
    const Objective& o = (*list)[l.objective];
    if (l.kind == "Text" && o.condition == ObjectiveCondition::unitCount) {
      text->text = Counter(o.objectiveName, side->startUnit - side->remainingUnits, side->startUnit);
    } else if (l.kind == "Specified") {
      // The first objective's container is the one the section's units went into.
      const Objective* first = &o;
      for (const Objective& other : *list)
        if (other.condition == ObjectiveCondition::specificUnit) {
          first = &other;
          break;
        }
      const int listed = Listed(first->unitSpecified ? *first : o);
      const int start = l.win ? specifiedUnitStartCountWIN : specifiedUnitStartCountLOSE;
      text->text = Counter(o.objectiveName, l.win ? std::max(0, start - listed) : listed, start);
    }
  }
  RefreshCheckMarks();
}

bool HUD_Objectives::IsLineMet(const Line& l) const {
  if (!l.win) return false;  // a met lose objective is a lost stage, not a tick
  auto* win = dynamic_cast<WinObjective*>(Side(true));
  std::vector<Objective>* list = win ? win->objectives : nullptr;
  if (!list || l.objective < 0 || l.objective >= static_cast<int>(list->size())) return false;
  if (!BattleState::IsReady() && !cleared_) return false;
  Objective& o = (*list)[l.objective];
  // The evaluator no longer counts a run-out clock once the game is over; the line does.
  if (o.condition == ObjectiveCondition::time) return win->startTime > 0.0f && win->time <= 0.0f;
  return win->IsMet(o, *list);
}

void HUD_Objectives::RefreshCheckMarks() {
  for (const Line& l : lines_) {
    GameObject* mark = l.checkMark.Get();
    if (!mark) continue;
    const UI_PanelObjective* panel = l.object ? l.object->GetComponentInParent<UI_PanelObjective>(true) : nullptr;
    mark->SetActive(IsLineMet(l) || (panel && panel->missionClear));
  }
}

void HUD_Objectives::RefreshCountdowns() {
  for (const Line& l : lines_) {
    if (l.kind != "Time") continue;
    engine::Text* value = l.value.Get();
    const GameObjective* side = Side(l.win);
    if (!value) {
      if (!missingTimeLogged_) engine::Log::Warn("Missing UI TIME");
      missingTimeLogged_ = true;
      continue;
    }
    // Each side's line follows its own countdown.
    value->text = FormatCountdown(side ? side->time : 0.0f);
  }
}

void HUD_Objectives::Update() {
  // After the end the lines keep what they showed at it.
  if (cleared_ || BattleState::IsOver()) return;
  if (isUsingTime) RefreshCountdowns();
  if (!lines_.empty()) RefreshCheckMarks();
}

void HUD_Objectives::StageComplete() {
  // A section can be cleared before its intro is through: nothing of it is built late.
  StopCoroutine(introRoutine_);
  introRunning_ = false;
  if (isUsingTime) RefreshCountdowns();
  cleared_ = true;
  // Cleared with every objective needed: all of them are ticked; with any one, those met.
  const GameObjective* win = Side(true);
  if (win && win->objectiveType == ObjectiveType::and_) {
    for (const Line& l : lines_)
      if (GameObject* mark = l.checkMark.Get(); mark && l.win) mark->SetActive(true);
  } else {
    RefreshCheckMarks();
  }
  isUsingTime = false;
  const bool over = BattleState::IsOver();
  if (!over)
    if (GameObject* g = goToNextStage.Get()) g->SetActive(true);
  ResetLists();
  if (GameObject* g = intro_.Get()) Destroy(g);
  // The won stage keeps its ticked lines on screen; otherwise they go after a moment.
  if (!over) clearRoutine_ = StartCoroutine(ClearLinesLater());
}

engine::Routine HUD_Objectives::ClearLinesLater() {
  co_await engine::WaitForSecondsRealtime{kClearedLinesHold};
  if (UI_ObjectiveManager* m = objectiveManager.Get()) m->Clear();
  lines_.clear();
}

std::vector<HUD_Objectives::LineView> HUD_Objectives::Lines() const {
  std::vector<LineView> out;
  for (const Line& l : lines_) {
    const GameObject* g = l.object.Get();
    if (!g || g->isDestroying()) continue;
    LineView v;
    v.kind = l.kind;
    v.win = l.win;
    if (l.kind == "Time") {
      const engine::Text* name = ChildText(const_cast<GameObject*>(g), 0);
      v.text = (name ? name->text : std::string()) + " " + (l.value ? l.value->text : std::string());
    } else if (const engine::Text* t = l.value ? l.value.Get() : LineText(const_cast<GameObject*>(g))) {
      v.text = t->text;
    }
    if (const GameObject* mark = l.checkMark.Get()) v.met = mark->activeSelf();
    if (const auto* info = g->GetComponent<UI_ObjectiveSpecifiedUnitInfo>()) v.rows = info->RowCount();
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<std::string> HUD_Objectives::IntroLinesShown() const {
  const GameObject* g = intro_.Get();
  const auto* ui = g && !g->isDestroying() ? g->GetComponent<UI_ObjectiveIntro>() : nullptr;
  return ui ? ui->ShownLines() : std::vector<std::string>{};
}

namespace {
const bool kReportSection = [] {
  RunReport::AddSection("objectiveHud", [](nlohmann::json& r) {
    const HUD_Objectives* hud = HUD_Objectives::instance;
    if (!hud) {
      r["objectiveHud"] = nullptr;
      return;
    }
    nlohmann::json lines = nlohmann::json::array();
    bool banner = false;
    for (const auto& l : hud->Lines()) {
      lines.push_back({{"kind", l.kind}, {"side", l.win ? "win" : "lose"}, {"text", l.text}, {"met", l.met}, {"rows", l.rows}});
      banner = banner || l.kind == "BossFight";
    }
    const engine::Text* countdown = hud->time.Get();
    const PanelTutorial* tutorial = hud->panelTutorial.Get();
    r["objectiveHud"] = {{"introLines", hud->IntroLinesShown()},
                         {"introLinesSeen", hud->introLinesSeen()},
                         {"introRunning", hud->isIntroRunning()},
                         {"lines", lines},
                         {"countdown", countdown ? nlohmann::json(countdown->text) : nlohmann::json(nullptr)},
                         {"banner", banner},
                         {"tutorialShown", hud->flagPanelTutorial},
                         {"tutorialOpen", tutorial && tutorial->gameObject().activeInHierarchy()}};
  });
  return true;
}();
}  // namespace

}  // namespace game
