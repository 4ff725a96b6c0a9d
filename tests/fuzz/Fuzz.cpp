// Fault trials for the whole game, one mode a run, each with a fixed seed and a fixed
// number of cases so a failure replays exactly:
//
//   sidebrawl_fuzz content  --exe sidebrawl --content DIR [--seed S] [--cases N | --for-minutes M]
//   sidebrawl_fuzz script   --exe sidebrawl [--seed S] [--cases N | --for-minutes M]
//   sidebrawl_fuzz settings [--seed S] [--cases N]
//   sidebrawl_fuzz killsave [--seed S] [--cases N]
//   sidebrawl_fuzz soak     --exe sidebrawl [--minutes M]
//
// content: one authored value (or a few bytes) of a shipped file is damaged, then the
// content check and a short headless run must each end by themselves: success, or an
// error naming a file. A signal, a sanitizer report or a hang is a failure.
// script: random and damaged input scripts must play without a signal or a hang.
// settings: a damaged settings file or backup never crashes the store; a good backup
// is used when the file is bad, and the next save reads back.
// killsave: a child saves a counter in a loop and is killed with SIGKILL at a random
// moment; the store then holds the last acknowledged value or the one after it.
// soak: a long autoplayed battle keeps its memory flat after warm-up.
//
// The last line of each mode is `name=value` with its main figure.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Exit codes a sanitizer is told to use in the children, so its report is never taken
// for the game's own "content error" exit.
constexpr int kAsanExit = 86;
constexpr int kUbsanExit = 87;

using Clock = std::chrono::steady_clock;

struct Args {
  std::string mode, exe, content;
  uint64_t seed = 1;
  int cases = -1;
  double minutes = 30.0;
  double forMinutes = 0.0;  // content, script: keep drawing cases until this much time has passed
};

struct RunResult {
  int exitCode = -1;
  int signal = 0;
  bool timedOut = false;
  double seconds = 0.0;
  std::string err;
  std::vector<std::pair<double, long>> rss;  // (seconds since start, resident kB)

  bool ended() const { return !timedOut && signal == 0 && exitCode != kAsanExit && exitCode != kUbsanExit; }
  std::string Describe() const {
    if (timedOut) return "did not end in time";
    if (signal) return std::string("died of signal ") + strsignal(signal);
    if (exitCode == kAsanExit) return "AddressSanitizer report";
    if (exitCode == kUbsanExit) return "UndefinedBehaviorSanitizer report";
    return "exit " + std::to_string(exitCode);
  }
};

long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/statm");
  long pages = 0, resident = 0;
  if (!(in >> pages >> resident)) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void SetSanitizerExits() {
  auto add = [](const char* var, const std::string& opts) {
    const char* old = std::getenv(var);
    setenv(var, ((old && *old ? std::string(old) + ":" : std::string()) + opts).c_str(), 1);
  };
  add("ASAN_OPTIONS", "exitcode=" + std::to_string(kAsanExit) + ":detect_leaks=0");
  add("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1:exitcode=" + std::to_string(kUbsanExit));
}

// Runs argv with stdout dropped and stderr kept (the first 64 kB), killed after `timeout` s.
RunResult Run(const std::vector<std::string>& argv, double timeout, double rssEvery = 0.0) {
  RunResult r;
  int pipeFd[2];
  if (pipe(pipeFd) != 0) {
    r.err = "pipe failed";
    return r;
  }
  const auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 2);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  fcntl(pipeFd[0], F_SETFL, O_NONBLOCK);
  double nextSample = 0.0;
  int status = 0;
  bool open = true;
  for (;;) {
    pollfd p{pipeFd[0], POLLIN, 0};
    poll(&p, open ? 1 : 0, 20);
    char buf[4096];
    ssize_t n;
    while (open && (n = read(pipeFd[0], buf, sizeof buf)) != 0) {
      if (n < 0) break;
      if (r.err.size() < 65536) r.err.append(buf, static_cast<size_t>(n));
    }
    if (open && n == 0) open = false;
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (rssEvery > 0.0 && t >= nextSample) {
      long kb = ResidentKb(pid);
      if (kb > 0) r.rss.emplace_back(t, kb);
      nextSample = t + rssEvery;
    }
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (t > timeout) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.timedOut = true;
      break;
    }
  }
  close(pipeFd[0]);
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!r.timedOut) {
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  }
  return r;
}

std::string FirstLines(const std::string& text, int lines = 4) {
  std::istringstream in(text);
  std::string line, out;
  for (int i = 0; i < lines && std::getline(in, line); ++i) out += "    " + line.substr(0, 240) + "\n";
  return out;
}

fs::path ScratchDir(const std::string& what) {
  fs::path d = fs::temp_directory_path() / ("sidebrawl_fuzz_" + what + "_" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// --- content ------------------------------------------------------------------------

// Values that have broken real code: beyond a float, below its resolution, negative
// where only positive makes sense, far beyond the world's size.
const std::vector<json>& NastyValues() {
  static const std::vector<json> v = {
      -1e30, 1e30, 1e-30, -1e-30, -0.01, -1, 0, 1e9, -1e9, 3.4e38, -3.4e38, 1e300, 2147483648LL,
      -2147483649LL, 4294967296LL, 1e-45, 65536, 1000000, 0.5, 360, -360, 100000,
      "", "x", "templates/none.json", nullptr, true, false, json::array(), json::object(), json::array({1, 2}),
      json::object({{"a", 1}})};
  return v;
}

void CollectPointers(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) CollectPointers(it.value(), at / it.key(), out);
  else if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i) CollectPointers(j[i], at / i, out);
}

// One damage to a file's text; returns what was done, for the case's line.
std::string Mutate(std::string& text, const std::vector<std::string>& allFiles, std::mt19937_64& rng) {
  auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<uint64_t>(0, n - 1)(rng)); };
  if (pick(100) < 12 || text.empty()) {
    // Raw bytes: cut short, a flipped byte, or junk.
    switch (pick(3)) {
      case 0: text.resize(pick(text.size() + 1)); return "cut to " + std::to_string(text.size()) + " bytes";
      case 1: {
        if (text.empty()) return "empty";
        size_t i = pick(text.size());
        text[i] = static_cast<char>(pick(256));
        return "byte " + std::to_string(i) + " changed";
      }
      default: text.insert(pick(text.size() + 1), std::string(1 + pick(8), static_cast<char>(pick(256)))); return "junk inserted";
    }
  }
  json j = json::parse(text, nullptr, false, true);
  if (j.is_discarded()) {
    text += "}";
    return "brace appended";
  }
  std::vector<json::json_pointer> ptrs;
  CollectPointers(j, json::json_pointer(), ptrs);
  const json::json_pointer at = ptrs[pick(ptrs.size())];
  const std::string where = at.to_string().empty() ? "/" : at.to_string();
  std::string what;
  json& node = j[at];
  switch (pick(10)) {
    case 0:
    case 1:
    case 2:
    case 3: {
      const json& v = NastyValues()[pick(NastyValues().size())];
      what = where + " = " + v.dump();
      node = v;
      break;
    }
    case 4:
      if (!at.empty()) {
        json& parent = j[at.parent_pointer()];
        if (parent.is_object()) parent.erase(at.back());
        else if (parent.is_array()) parent.erase(static_cast<size_t>(std::stoul(at.back())));
        what = where + " removed";
        break;
      }
      [[fallthrough]];
    case 5: {
      // Blow a list up: the sizes that slow the game to a crawl.
      json list = node.is_array() && !node.empty() ? node : json::array({node});
      const size_t copies = 1000 + pick(40000);
      json grown = json::array();
      for (size_t i = 0; i < copies; ++i) grown.push_back(list[i % list.size()]);
      node = std::move(grown);
      what = where + " repeated " + std::to_string(copies) + " times";
      break;
    }
    case 6: {
      // Another file's path where a path may be: links to the wrong kind, or to itself.
      node = allFiles[pick(allFiles.size())];
      what = where + " = " + node.dump();
      break;
    }
    case 7: {
      json deep = node;
      const int depth = 50 + static_cast<int>(pick(400));
      for (int i = 0; i < depth; ++i) deep = json::array({deep});
      node = std::move(deep);
      what = where + " nested " + std::to_string(depth) + " deep";
      break;
    }
    default: {
      if (node.is_number()) {
        const double scales[] = {-1.0, 1e6, 1e-6, 1e12, -1e12, 0.0};
        node = node.get<double>() * scales[pick(std::size(scales))];
      } else {
        node = NastyValues()[pick(NastyValues().size())];
      }
      what = where + " = " + node.dump();
    }
  }
  text = j.dump(1);
  if (what.size() > 160) what = what.substr(0, 160) + "...";
  return what;
}

int FuzzContent(const Args& a) {
  const int cases = a.cases > 0 ? a.cases : (kSanitized ? 6 : 20);
  const fs::path work = ScratchDir("content");
  const fs::path root = work / "content";
  fs::copy(a.content, root, fs::copy_options::recursive);
  std::vector<std::string> files;
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(fs::relative(e.path(), root).generic_string());
  std::sort(files.begin(), files.end());
  // Files are drawn by folder first, so the many clips do not crowd out the few fighters.
  std::map<std::string, std::vector<std::string>> byFolder;
  for (auto& f : files) byFolder[fs::path(f).parent_path().generic_string()].push_back(f);
  std::vector<const std::vector<std::string>*> folders;
  for (auto& [_, list] : byFolder) folders.push_back(&list);
  std::mt19937_64 rng(a.seed);
  const double timeout = kSanitized ? 300.0 : 60.0;
  int failures = 0, errorsReported = 0, done = 0;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(a.forMinutes * 60));
  for (int i = 0; a.forMinutes > 0 ? Clock::now() < deadline : i < cases; ++i, ++done) {
    const auto& folder = *folders[std::uniform_int_distribution<size_t>(0, folders.size() - 1)(rng)];
    const std::string rel = folder[std::uniform_int_distribution<size_t>(0, folder.size() - 1)(rng)];
    const std::string original = ReadText(root / rel);
    std::string text = original;
    const std::string what = Mutate(text, files, rng);
    WriteText(root / rel, text);
    std::printf("case %d: %s: %s\n", i, rel.c_str(), what.c_str());

    RunResult check = Run({a.exe, "--check-content", "--content", root.string()}, timeout);
    bool ok = check.ended() && (check.exitCode == 0 || check.exitCode == 1);
    if (ok && check.exitCode == 1) {
      ++errorsReported;
      ok = check.err.find(".json") != std::string::npos;  // the errors name their files
    }
    if (!ok) {
      ++failures;
      std::printf("  FAIL: --check-content %s (%.1f s)\n%s", check.Describe().c_str(), check.seconds,
                  FirstLines(check.err, 20).c_str());
    }
    std::vector<std::string> runArgs = {a.exe, "--headless", "--frames", "180", "--content", root.string(),
                                        "--data-dir", (work / "data").string()};
    if (i % 2 == 1) runArgs.insert(runArgs.end(), {"--scene", "Skirmish", "--autoplay", "--seed", std::to_string(i)});
    RunResult run = Run(runArgs, timeout);
    if (!run.ended() || run.exitCode > 2) {
      ++failures;
      std::printf("  FAIL: headless run %s (%.1f s)\n%s", run.Describe().c_str(), run.seconds,
                  FirstLines(run.err, 20).c_str());
    }
    WriteText(root / rel, original);
  }
  fs::remove_all(work);
  std::printf("%d case(s), %d reported as content errors, %d failure(s)\n", done, errorsReported, failures);
  std::printf("content_fuzz_failures=%d\n", failures);
  return failures ? 1 : 0;
}

// --- input scripts ------------------------------------------------------------------

std::string RandomScript(std::mt19937_64& rng) {
  auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<uint64_t>(0, n - 1)(rng)); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const char* keys[] = {"Right", "Left", "Up", "Down", "Space", "D", "J", "K", "L", "U", "I", "Left Shift",
                        "Return", "Escape", "F12", "Nope", "", "Keypad 5"};
  const char* actions[] = {"down", "up", "press", "pointer-down", "pointer-move", "pointer-up", "tap", "jump", ""};
  const char* numbers[] = {"0", "-1", "1e38", "-1e38", "3.5e38", "nan", "inf", "1e-300", "640", "360", "99999999999",
                           "0x10", "1,5", ""};
  std::string s;
  const size_t lines = 20 + pick(300);
  for (size_t i = 0; i < lines; ++i) {
    switch (pick(12)) {
      case 0: {  // junk bytes
        std::string junk(1 + pick(200), ' ');
        for (char& c : junk) c = static_cast<char>(pick(256));
        std::replace(junk.begin(), junk.end(), '\n', ' ');
        s += junk;
        break;
      }
      case 1: s += std::string(1 + pick(100000), '9'); break;  // one very long word
      case 2: s += std::string(numbers[pick(std::size(numbers))]) + " " + actions[pick(std::size(actions))]; break;
      case 3:
        s += std::to_string(real(0, 3)) + " pointer-down " + numbers[pick(std::size(numbers))] + " " +
             numbers[pick(std::size(numbers))] + " " + std::to_string(pick(3) ? pick(10) : pick(2000000000));
        break;
      case 4: s += std::to_string(real(0, 3)) + " tap " + (pick(2) ? "Attack" : "No Such Button"); break;
      default: {
        const double t = pick(10) ? real(0, 3) : real(-5, 1e12);
        const size_t act = pick(6);
        s += std::to_string(t) + " " + actions[act] + " ";
        if (act < 3) s += keys[pick(std::size(keys))];
        else s += std::to_string(real(-200, 1500)) + " " + std::to_string(real(-200, 900)) + " " + std::to_string(pick(12));
      }
    }
    s += pick(20) ? "\n" : "\r\n";
  }
  return s;
}

int FuzzScripts(const Args& a) {
  const int cases = a.cases > 0 ? a.cases : (kSanitized ? 6 : 24);
  const fs::path work = ScratchDir("script");
  std::mt19937_64 rng(a.seed);
  int failures = 0, done = 0;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(a.forMinutes * 60));
  for (int i = 0; a.forMinutes > 0 ? Clock::now() < deadline : i < cases; ++i, ++done) {
    const fs::path script = work / ("script_" + std::to_string(i) + ".txt");
    WriteText(script, RandomScript(rng));
    std::vector<std::string> args = {a.exe, "--headless", "--seconds", "3", "--input-script", script.string(),
                                     "--data-dir", (work / "data").string()};
    if (i % 3 == 2) args.insert(args.end(), {"--scene", "Skirmish"});
    RunResult r = Run(args, kSanitized ? 300.0 : 60.0);
    const bool ok = r.ended() && r.exitCode == 0;
    std::printf("case %d: %s (%.1f s)\n", i, r.Describe().c_str(), r.seconds);
    if (!ok) {
      ++failures;
      std::printf("  FAIL: script kept at %s\n%s", script.string().c_str(), FirstLines(r.err, 20).c_str());
    } else {
      fs::remove(script);
    }
  }
  if (!failures) fs::remove_all(work);
  std::printf("%d case(s), %d failure(s)\n", done, failures);
  std::printf("script_fuzz_failures=%d\n", failures);
  return failures ? 1 : 0;
}

// --- settings -----------------------------------------------------------------------

std::string Damage(const std::string& good, std::mt19937_64& rng, std::string& how) {
  auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<uint64_t>(0, n - 1)(rng)); };
  std::string t = good;
  switch (pick(9)) {
    case 0: t.resize(pick(t.size())); how = "cut short"; break;
    case 1:
      for (int k = 0; k < 1 + static_cast<int>(pick(8)); ++k) t[pick(t.size())] = static_cast<char>(pick(256));
      how = "bytes changed";
      break;
    case 2:
      t.assign(pick(5000), ' ');
      for (char& c : t) c = static_cast<char>(pick(256));
      how = "garbage";
      break;
    case 3: t = ""; how = "empty"; break;
    case 4: t = good + std::string(engine::SettingsStore::kMaxFileBytes, ' '); how = "oversized"; break;
    case 5: t = std::string(200000, '[') ; how = "deeply nested"; break;
    case 6: t = R"({"ints": {"unlockedHeroStage": "three"}, "floats": [], "strings": {"a": {"b": 1}}})"; how = "wrong types"; break;
    case 7: t = R"({"ints": {"unlockedHeroStage": 1e400}})"; how = "number beyond a double"; break;
    default: t = "null"; how = "null";
  }
  return t;
}

int FuzzSettings(const Args& a) {
  using engine::SettingsStore;
  const int cases = a.cases > 0 ? a.cases : 40;
  const fs::path dir = ScratchDir("settings");
  std::mt19937_64 rng(a.seed);
  engine::Log::SetLevel(engine::LogLevel::Off);
  int failures = 0;
  for (int i = 0; i < cases; ++i) {
    fs::remove_all(dir);
    {
      SettingsStore s(dir);
      s.SetInt("unlockedHeroStage", 2);
      s.Save();
      s.SetInt("unlockedHeroStage", 3);
      s.Save();
    }
    const std::string goodMain = ReadText(dir / "settings.json");
    const std::string goodBackup = ReadText(dir / "settings.json.bak");
    // Which files are damaged: the main file, the backup, or both; sometimes a folder in its place.
    const int which = static_cast<int>(rng() % 3);
    std::string how, howBak = "intact";
    if (which != 1) {
      if (rng() % 10 == 0) {
        fs::remove(dir / "settings.json");
        fs::create_directory(dir / "settings.json");
        how = "a folder";
      } else {
        WriteText(dir / "settings.json", Damage(goodMain, rng, how));
      }
    } else {
      how = "intact";
    }
    if (which != 0) WriteText(dir / "settings.json.bak", Damage(goodBackup, rng, howBak));
    SettingsStore s(dir);
    const int v = s.GetInt("unlockedHeroStage", 0);
    const SettingsStore::Source src = s.loadedFrom();
    // A file that still reads is taken as it reads (a changed byte may change a digit or
    // drop one entry); a bad file with a good backup gives the backup's value; only
    // when both are bad does the store start from defaults.
    bool ok = true;
    if (how == "intact") ok = src == SettingsStore::Source::File && v == 3;
    if (howBak == "intact" && src != SettingsStore::Source::File) ok = src == SettingsStore::Source::Backup && v == 2;
    if (src == SettingsStore::Source::Defaults) ok = ok && v == 0;
    if (src == SettingsStore::Source::None) ok = false;
    // The store keeps working: a save after the damage reads back from the main file.
    s.SetInt("unlockedHeroStage", 7);
    if (how == "a folder") fs::remove_all(dir / "settings.json");
    const bool saved = s.Save();
    SettingsStore again(dir);
    ok = ok && saved && again.GetInt("unlockedHeroStage") == 7 && again.loadedFrom() == SettingsStore::Source::File;
    std::printf("case %d: file %s, backup %s -> %d%s\n", i, how.c_str(), howBak.c_str(), v, ok ? "" : "  FAIL");
    if (!ok) ++failures;
  }
  fs::remove_all(dir);
  std::printf("settings_corruption_failures=%d\n", failures);
  return failures ? 1 : 0;
}

// --- kill -9 during saves -----------------------------------------------------------

int KillSaves(const Args& a) {
  using engine::SettingsStore;
  const int trials = a.cases > 0 ? a.cases : 100;
  const fs::path dir = ScratchDir("killsave");
  std::mt19937_64 rng(a.seed);
  engine::Log::SetLevel(engine::LogLevel::Off);
  int lost = 0, corrupted = 0, killedMidRun = 0;
  int known = 0;  // the value the store held after the previous trial
  long saves = 0;
  for (int t = 0; t < trials; ++t) {
    int fd[2];
    if (pipe(fd) != 0) return 2;
    pid_t pid = fork();
    if (pid == 0) {
      close(fd[0]);
      SettingsStore s(dir);
      int n = s.GetInt("counter", 0);
      for (;;) {
        ++n;
        s.SetInt("counter", n);
        s.SetString("padding", std::string(static_cast<size_t>(n % 997), 'p'));  // the file changes size
        if (s.Save() && write(fd[1], &n, sizeof n) != sizeof n) _exit(3);
      }
    }
    close(fd[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(1000, 40000)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedMidRun;
    int acked = known, n = 0;
    while (read(fd[0], &n, sizeof n) == sizeof n) {
      acked = n;
      ++saves;
    }
    close(fd[0]);
    SettingsStore s(dir);
    const int v = s.GetInt("counter", -1);
    const bool readable = s.loadedFrom() == SettingsStore::Source::File || s.loadedFrom() == SettingsStore::Source::Backup ||
                          (s.loadedFrom() == SettingsStore::Source::None && acked == 0);
    const bool bad = !readable || v > acked + 1;
    const bool gone = !bad && v < acked && !(acked == 0 && v == -1);
    corrupted += bad;
    lost += gone;
    if (bad || gone)
      std::printf("trial %d: acknowledged %d, store holds %d (from source %d)\n", t, acked, v,
                  static_cast<int>(s.loadedFrom()));
    known = std::max(v, 0);
  }
  fs::remove_all(dir);
  std::printf("%d trial(s), %d killed while saving, %ld acknowledged saves, %d lost, %d corrupted\n", trials,
              killedMidRun, saves, lost, corrupted);
  std::printf("kill9_lost_or_corrupted=%d\n", lost + corrupted);
  return lost + corrupted ? 1 : 0;
}

// --- soak ---------------------------------------------------------------------------

int Soak(const Args& a) {
  const double minutes = kSanitized ? std::min(a.minutes, 5.0) : a.minutes;
  const fs::path work = ScratchDir("soak");
  const std::string seconds = std::to_string(static_cast<int>(minutes * 60));
  RunResult r = Run({a.exe, "--headless", "--scene", "Skirmish", "--autoplay", "--seed", "3", "--seconds", seconds,
                     "--data-dir", (work / "data").string()},
                    kSanitized ? 1800.0 : 600.0, 0.05);
  fs::remove_all(work);
  if (!r.ended() || r.exitCode != 0 || r.rss.size() < 10) {
    std::printf("FAIL: soak run %s after %.1f s\n%s", r.Describe().c_str(), r.seconds, FirstLines(r.err, 20).c_str());
    return 1;
  }
  // After warm-up: the highest sample between a tenth and half of the run (scene built,
  // pools and caches filled). One sample there could catch the run still filling them on
  // a loaded machine; a leak still shows, as the end outgrows the whole first half.
  // The end: the last sample before the run began to shut down.
  auto at = [&](double frac) {
    const double t = r.seconds * frac;
    auto it = std::min_element(r.rss.begin(), r.rss.end(),
                               [&](auto& x, auto& y) { return std::fabs(x.first - t) < std::fabs(y.first - t); });
    return it->second;
  };
  long warm = 0;
  for (const auto& [t, kb] : r.rss)
    if (t >= r.seconds * 0.1 && t <= r.seconds * 0.5) warm = std::max(warm, kb);
  if (warm == 0) warm = at(0.1);
  const long end = at(0.95);
  const double growth = 100.0 * static_cast<double>(end - warm) / static_cast<double>(warm);
  std::printf("%.0f min of play in %.1f s; RSS after warm-up %ld kB, at the end %ld kB (%+.2f %%)\n", minutes,
              r.seconds, warm, end, growth);
  // Under AddressSanitizer freed memory is held in quarantine by design, so the figure
  // is shown but not judged.
  const bool ok = kSanitized || growth <= 5.0;
  if (!ok) std::printf("FAIL: memory grew by more than 5 %%\n");
  std::printf("soak_rss_growth_percent=%.2f\n", growth);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s content|script|settings|killsave|soak [--exe F] [--content D] [--seed S] [--cases N] [--minutes M]\n",
                 argv[0]);
    return 2;
  }
  a.mode = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--exe") a.exe = v;
    else if (k == "--content") a.content = v;
    else if (k == "--seed") a.seed = std::stoull(v);
    else if (k == "--cases") a.cases = std::stoi(v);
    else if (k == "--minutes") a.minutes = std::stod(v);
    else if (k == "--for-minutes") a.forMinutes = std::stod(v);
    else {
      std::fprintf(stderr, "unknown option %s\n", k.c_str());
      return 2;
    }
  }
  SetSanitizerExits();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (a.mode == "content") return FuzzContent(a);
  if (a.mode == "script") return FuzzScripts(a);
  if (a.mode == "settings") return FuzzSettings(a);
  if (a.mode == "killsave") return KillSaves(a);
  if (a.mode == "soak") return Soak(a);
  std::fprintf(stderr, "unknown mode %s\n", a.mode.c_str());
  return 2;
}
