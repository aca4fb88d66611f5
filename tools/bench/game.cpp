#include "bench/game.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <numeric>
#include <ranges>
#include <set>
#include <span>

#include "bench/allocations.h"
#include "bench/counted.h"
#include "bench/cpu_time.h"
#include "bench/swarm.h"
#include "drive/flight.h"
#include "drive/script.h"
#include "drive/selector.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/content/library.h"
#include "engine/content/scenes.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_drawing.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "game/fight/base_enemy.h"
#include "game/fight/battle.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/level_manager.h"
#include "online/coop/connect_manager.h"
#include "online/coop/coop_packet.h"
#include "online/session/net_manager.h"

namespace bench {
namespace {

using namespace engine;
using drive::Session;

constexpr const char* kHeaviestFights[] = {"Level70",  "Level77",  "Level112",
                                           "Level119", "Level125", "Level126"};
// A level ends with a boss if one of its waves is a boss's.
constexpr std::string_view kBossWaves = "waves/bosses/";
constexpr double kBytesInMegabyte = 1 << 20;
// The reference frame: the bare swarm of 2,000 bullets, timed once every so many frames of the game, and a
// few times before and after a piece of work.
constexpr int kReferenceBullets = 2000;
constexpr int kReferenceWarmUp = 50;
constexpr int kFramesPerReference = 10;
constexpr int kReferencesAround = 25;

void Raise(double& worst, double value) {
  worst = std::max(worst, value);
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
  std::ranges::sort(times);
  return times.at(times.size() / 2);
}

// Set while a simulated CPU counts one part, which needs no reference frame: none is played.
bool isCounting = false;
// A counted fight ends after its first two minutes: the clan war's bosses last four and more, and each alone,
// counted whole, took a loaded machine's step past its time limit.
constexpr size_t kMostCountedFrames = 120 * Time::kFramesPerSecond;

// The CPU time of one frame of the bare swarm, timed beside the game: caches, page faults, a busy neighbour
// and the clock's speed weigh on it as on the game, so that the game's costs over it are the game's own.
class Reference {
 public:
  Reference() {
    if (isCounting) return;
    frame = BareSwarm(kReferenceBullets);
    for (int i = 0; i < kReferenceWarmUp; ++i)
      frame();
  }

  void Time(int count = 1) {
    for (int i = 0; i < count && frame; ++i) {
      const double start = ThreadCpuMs();
      frame();
      times.push_back(ThreadCpuMs() - start);
    }
  }

  double MedianMs() const { return times.empty() ? 0 : Median(times); }

 private:
  Frame frame;
  std::vector<double> times;
};

// Each frame's cost twice: by the wall clock, which a busy machine stretches by the slices that it gives to
// other threads, and as this thread's own CPU time, which leaves those out; and its allocations.
class FrameTimes {
 public:
  static constexpr size_t kMostFrames = 600 * Time::kFramesPerSecond;

  FrameTimes() {
    wall.reserve(kMostFrames);
    cpu.reserve(kMostFrames);
    allocations.reserve(kMostFrames);
  }

  template <class Work>
  void Time(Work&& work) {
    const int64_t allocationsBefore = AllocationCount();
    const double cpuStart = ThreadCpuMs();
    const auto wallStart = std::chrono::steady_clock::now();
    {
      const Counted counted;
      work();
    }
    const auto wallEnd = std::chrono::steady_clock::now();
    cpu.push_back(ThreadCpuMs() - cpuStart);
    allocations.push_back(AllocationCount() - allocationsBefore);
    wall.push_back(std::chrono::duration<double, std::milli>(wallEnd - wallStart).count());
  }

  size_t Count() const { return wall.size(); }
  double WallP99() const { return P99(wall); }
  double CpuP99() const { return P99(cpu); }
  double CpuMedian() const { return Median(cpu); }
  double FirstCpu() const { return cpu.at(0); }
  double LastCpu() const { return cpu.back(); }
  // Between the first frame and the last, which meet the scene's load and the level's end.
  double CpuWorstBetween() const { return std::ranges::max(std::span(cpu).subspan(1, cpu.size() - 2)); }

  Allocations CountAllocations() const {
    const std::span<const int64_t> warm = std::span(allocations).subspan(1);
    const auto allocating = std::ranges::count_if(warm, [](int64_t count) { return count > 0; });
    const double total = std::accumulate(warm.begin(), warm.end(), 0.0);
    return {.allocatingPercent = 100.0 * static_cast<double>(allocating) / warm.size(),
            .perFrame = total / warm.size(),
            .most = static_cast<double>(std::ranges::max(warm))};
  }

 private:
  static double P99(std::vector<double> times) {
    std::ranges::sort(times);
    return times.at(times.size() * 99 / 100);
  }

  std::vector<double> wall;
  std::vector<double> cpu;
  std::vector<int64_t> allocations;
};

// So that nothing is cached from an earlier measurement. The child's status says whether it logged a fault.
pid_t StartFreshProcess(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    Guarded(nullptr, work);
    _exit(Log::TakeFaults().empty() ? 0 : 1);
  }
  return child;
}

bool InFreshProcess(const std::function<void()>& work) {
  const pid_t child = StartFreshProcess(work);
  int status = 1;
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

// Each piece of work in a fresh process, in order, up to `atOnce` of them at a time; false if one failed.
bool InFreshProcesses(std::span<const std::function<void()>> works, int atOnce) {
  bool isSound = true;
  int running = 0;
  const auto waitForOne = [&] {
    int status = 1;
    isSound &= wait(&status) > 0 && status == 0;
    --running;
  };
  for (const std::function<void()>& work : works) {
    if (running == atOnce) waitForOne();
    if (StartFreshProcess(work) > 0) {
      ++running;
    } else {
      isSound = false;
    }
  }
  while (running > 0)
    waitForOne();
  return isSound;
}

// Builds draw lists, and adds up the pages that a painter would hold for them.
class Canvas {
 public:
  size_t Draw() {
    DrawScene(list);
    return list.Batches().size();
  }

  void CountPages() {
    for (const DrawList::Batch& batch : list.Batches()) {
      if (!batch.texture || !pages.insert(batch.texture).second) continue;
      bytes += 4.0 * batch.texture->Width() * batch.texture->Height();
    }
  }

  double TextureMb() const { return bytes / kBytesInMegabyte; }

 private:
  DrawList list;
  std::set<const Texture*> pages;
  double bytes = 0;
};

void StartAtHome(Session& session) {
  session.ApplySave(drive::NamedSave("veteran"));
  session.Start();
  if (!session.WaitUntil([] { return Scenes::Current() == "Home"; }, 20))
    throw drive::Failure("no home screen");
}

void ChangeScene(Session& session, const std::string& scene) {
  Scenes::Load(scene);
  session.Step();
}

// Times a piece of work as the process's CPU time, all of its threads, and by the wall clock, between
// reference frames timed before and after it.
void MeasureWork(WorkFigures& figures, const std::function<void()>& work) {
  Reference reference;
  reference.Time(kReferencesAround);
  const double cpuStart = ProcessCpuMs();
  figures.wallMs = Milliseconds([&] {
    const Counted counted;
    work();
  });
  figures.cpuMs = ProcessCpuMs() - cpuStart;
  reference.Time(kReferencesAround);
  figures.referenceMs = reference.MedianMs();
}

void MeasureStartUp(WorkFigures& startup) {
  Session session({});
  MeasureWork(startup, [&] {
    StartAtHome(session);
    TakePicture();
  });
  startup.wallMs += Time::Now(TimeKind::Real) * 1000;
}

void MeasureSceneLoad(WorkFigures& load) {
  Session session({});
  session.ApplySave(drive::NamedSave("veteran"));
  session.Start();
  MeasureWork(load, [&] { ChangeScene(session, std::string(load.name.View())); });
}

void UseSkills(Session& session) {
  for (const char* button : {"shipButton", "wingButton"}) {
    if (const std::optional<Vec2> point = drive::TapPointOf(button)) session.Tap(*point);
  }
}

// The heaviest fights, and every level or scene that ends with a boss (the clan war's boss scenes among
// them), by name.
std::vector<RoundFigures> Fights() {
  std::map<std::string, bool> endsWithBoss;
  for (const char* level : kHeaviestFights)
    endsWithBoss[level] = false;
  for (const auto& [scene, file] : Library::SceneFiles()) {
    if (file.starts_with("fixtures/") || Library::IsAbstract(file)) continue;
    const std::optional<std::string> text = ReadFile(Folders::Content() + "/" + file + ".yaml");
    if (text && text->find(kBossWaves) != std::string::npos) endsWithBoss[scene] = true;
  }
  std::vector<RoundFigures> fights;
  for (const auto& [level, boss] : endsWithBoss) {
    RoundFigures& fight = fights.emplace_back(RoundFigures{.endsWithBoss = boss});
    fight.name.Set(level);
  }
  return fights;
}

// Times each frame of a round, with a reference frame now and then.
class Round {
 public:
  explicit Round(RoundFigures& figures) : figures(figures) { reference.Time(kReferencesAround); }

  template <class Work>
  void Frame(Work&& work) {
    times.Time(std::forward<Work>(work));
    if (times.Count() % kFramesPerReference == 0) reference.Time();
  }

  size_t Count() const { return times.Count(); }

  void Finish() {
    reference.Time(kReferencesAround);
    figures.referenceMs = reference.MedianMs();
    figures.firstFrameCpuMs = times.FirstCpu();
    figures.worstFrameCpuMs = times.CpuWorstBetween();
    figures.lastFrameCpuMs = times.LastCpu();
    figures.cpuP99Ms = times.CpuP99();
    figures.cpuMedianMs = times.CpuMedian();
    figures.wallP99Ms = times.WallP99();
    figures.allocations = times.CountAllocations();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    figures.peakMb = usage.ru_maxrss / 1024.0;
  }

 private:
  RoundFigures& figures;
  Reference reference;
  FrameTimes times;
};

void MeasureFight(RoundFigures& fight) {
  const std::string scene(fight.name.View());
  constexpr int kFramesBetweenSkills = 10 * Time::kFramesPerSecond;
  Session session({});
  drive::EnterLevel(session, scene, {.difficulty = "Hell", .loadout = "max"});
  session.pilot.mode = drive::Pilot::Mode::on;
  Canvas canvas;
  Round round(fight);
  double drawMs = 0, frameMs = 0;
  int lettersBefore = 0;
  const size_t mostFrames = isCounting ? kMostCountedFrames : FrameTimes::kMostFrames;
  while (!korvane::IsLevelFinished() && round.Count() < mostFrames) {
    session.pilot.Steer();
    round.Frame([&] {
      const double start = ThreadCpuMs();
      session.Game().Step();
      const double drawStart = ThreadCpuMs();
      Raise(fight.drawCalls, static_cast<double>(canvas.Draw()));
      const double end = ThreadCpuMs();
      drawMs += end - drawStart;
      frameMs += end - start;
    });
    if (round.Count() == 1) lettersBefore = GlyphPicturesDrawn();
    canvas.CountPages();
    if (round.Count() % kFramesBetweenSkills == 0) UseSkills(session);
  }
  round.Finish();
  fight.drawPercent = 100 * drawMs / frameMs;
  fight.lettersDrawn = GlyphPicturesDrawn() - lettersBefore;
  fight.textureMb = canvas.TextureMb();
}

// A clan-war boss round: 60 hits a second, each reported, and each answered with the hit points left, which
// reach every enabled enemy.
void MeasureClanWarHits(RoundFigures& figures, double& hitUs) {
  using korvane::GameContext;
  Session session({});
  drive::EnterLevel(session, "LevelBoss4", {.loadout = "max"});
  GameContext::modeGamePlay = GameContext::ModeGamePlay::ClanWarBoss;
  korvane::NetManager::Receive(
      "clan_war_info",
      *ParseJson(R"({"info": {"round": 1, "listBossHps": [1000000000], "listBossDamage": [0]}})"));
  if (!session.WaitUntil([] { return !korvane::LevelManager::aliveEnemy.empty(); }, 20))
    throw drive::Failure("no clan-war boss");
  const Ref<korvane::EnemyCollisionBase> boss = korvane::LevelManager::aliveEnemy.at(0)->enemyCollisionBase;
  const Ref<korvane::ClanWarBossAction> bar =
      korvane::LevelManager::aliveEnemy.at(0).As<korvane::ClanWarBossAction>();
  // The ship's own hits are reported too; these are the bench's.
  int reports = 0;
  bool isBenchHit = false;
  korvane::NetManager::Instance().onRequest = [&](const korvane::CSMessage& request) {
    reports += isBenchHit && request.event == "clan_war_take_damage";
  };
  Round frames(figures);
  double hitsMs = 0;
  int64_t remain = 1000000000;
  // The server's answer, built once and changed in place, so that the round counts the game's allocations.
  Value answer = *ParseJson(R"({"damageRemain":0,"damageAmount":100})");
  for (int frame = 0; frame < 10 * Time::kFramesPerSecond; ++frame) {
    frames.Frame([&] {
      hitsMs += Milliseconds([&] {
        isBenchHit = true;
        boss->TakeDamage(100, false);
        isBenchHit = false;
        remain -= 100;
        *answer.Find("damageRemain") = remain;
        korvane::NetManager::Receive("clan_war_take_damage", answer);
      });
      session.Game().Step();
    });
  }
  korvane::NetManager::Instance().onRequest = nullptr;
  // The figures count only if every hit was reported and the answers drew the bar.
  const auto count = static_cast<int64_t>(frames.Count());
  if (reports != count || bar->number * bar->hpTemp + bar->currentHPTemp != remain)
    throw drive::Failure(fmt::format("{} of {} hits reported, and the bar shows {} of {} hit points", reports,
                                     count, bar->number * bar->hpTemp + bar->currentHPTemp, remain));
  frames.Finish();
  hitUs = hitsMs * 1000 / count;
}

// A 2v2 fight in the match's own scene, once its room has started and the team waves come: the own ship's
// packets go out as it flies and fights, and the teammate's come in every frame, its move, hits on three
// enemies, a kill now and then, the lives and the scores, and the screen takes them.
void MeasureCoopFight(RoundFigures& figures, double& mostEnemies) {
  using korvane::ConnectManager;
  namespace CoopWire = korvane::CoopWire;
  constexpr int kTeammate = 200;
  drive::Script script({});
  script.Play(fmt::format("save veteran\nmode PVP2vs2\ncoopTeams 100 {} 300 400\nstart PVP2v2\n"
                          "wait until active pvp2v2/Row0/Avatar\ncoopRoom 2",
                          kTeammate),
              "PVP2v2");
  Session& session = script.session;
  session.pilot.mode = drive::Pilot::Mode::on;
  size_t sent = 0;
  ConnectManager::onSend = [&sent](const std::vector<uint8_t>& datagram) { sent += datagram.size(); };
  const auto& alive = korvane::LevelManager::aliveEnemy;
  // The teammate's packets, written over in place, so that the round counts the game's allocations.
  std::vector<uint8_t> incoming;
  const auto receive = [&incoming](int32_t type, int32_t code, std::span<const int32_t> values) {
    CoopWire::EncodeInto(incoming, type, code, values);
    ConnectManager::Receive(incoming);
  };
  Round frames(figures);
  for (int frame = 0; frame < 20 * Time::kFramesPerSecond && !korvane::IsLevelFinished(); ++frame) {
    session.pilot.Steer();
    Raise(mostEnemies, static_cast<double>(alive.size()));
    frames.Frame([&] {
      const float x = std::sin(frame * 0.05f) * 2;
      CoopWire::EncodeMoveInto(incoming, kTeammate, x, -4);
      ConnectManager::Receive(incoming);
      for (size_t i = 0; i < std::min<size_t>(3, alive.size()); ++i) {
        if (!alive[i]) continue;
        const int uid = alive[i]->uid;
        receive(korvane::CoopPacket::ENEMY_HP, kTeammate, std::array{uid, 1000000, 5});
        if (frame % 30 == 0) receive(korvane::CoopPacket::ENEMY_DIE, kTeammate, std::array{uid, 100, 0, 5});
      }
      if (frame % 10 == 0) receive(korvane::CoopPacket::SCORE, 0, std::array{frame, frame / 2});
      if (frame % 120 == 0) receive(korvane::CoopPacket::PLAYER_HP, kTeammate, std::array{3});
      session.Game().Step();
    });
  }
  frames.Finish();
  // The figures count only for a real fight.
  if (sent == 0 || frames.Count() < 10 * Time::kFramesPerSecond || mostEnemies == 0)
    throw drive::Failure(fmt::format("the 2v2 fight sent {} bytes in {} frames against at most {} enemies",
                                     sent, frames.Count(), mostEnemies));
}

// Where an opening is reached from: the home screen or the map, as a player reaches them from the start-up,
// with a save that has every mode open; a level, from the map; or a level or the map started alone, as drive
// and the fights' figures start them.
enum class Way { Home, Map, LevelFromMap, LevelAlone, MapAlone };

// A popup or a screen, reached by a way.
struct Opening {
  std::string_view name;
  Way way;
  bool isBound;
  // Untimed: brings the game to the moment before it opens.
  std::string_view before;
  // Timed frame by frame: what opens it, and a second beyond.
  std::string_view timed;
};

constexpr std::string_view kToHome = "save champion\nstart\ninclude home\n";
constexpr std::string_view kToMap = "tap btnPlay\nwait until scene SelectLevel\nwait 1\n";
constexpr std::string_view kIntoLevel =
    "tap Level99\nwait 1\ntap btnStartCampaign\nwait until scene Level99 within 10\npilot on\n";
constexpr std::string_view kLevelAlone = "save champion\nstart Level99\npilot on\n";

constexpr std::string_view kWin = "wait until active popupWin within 20\nwait 1";
constexpr std::string_view kLose = "wait until active popupLose within 20\nwait 1";
constexpr std::string_view kToLevelEnd = "wait until levelOver == true within 400";
// The closing panel, and the result's scene, whose load is measured as a load.
constexpr std::string_view kToAssaultResult = "wait until scene BossAssaultEndGame within 120\nwait 1";
constexpr std::string_view kToExtraResult = "wait until scene ModeExtraEndGame within 120\nwait 1";
constexpr std::string_view kToRevival = "pilot ram\nwait until active popupRevival within 120";

constexpr Opening kOpenings[] = {
    {"the pause", Way::LevelFromMap, true, "wait 5", "back\nwait until active popupPause\nwait 1"},
    {"the win popup", Way::LevelFromMap, true, kToLevelEnd, kWin},
    {"the lose popup", Way::LevelFromMap, true, kToRevival, kLose},
    {"the win popup of a level alone", Way::LevelAlone, true, kToLevelEnd, kWin},
    {"the lose popup of a level alone", Way::LevelAlone, true, kToRevival, kLose},
    {"the endless screen", Way::Map, false, "", "tap btnEndless\nwait 1"},
    {"the endless end panel", Way::Map, true,
     "tap btnEndless\nwait 1\ntap @PopupMainEndless/Start\ntap gButtonNext\nwait until scene Endless\n"
     "pilot ram",
     "wait until active panelEndLessMode within 120\nwait 1"},
    {"boss assault", Way::Map, true, "", "tap btnBossAssault\nwait 1"},
    {"boss assault's start", Way::Map, true, "tap btnBossAssault\nwait 1", "tap Next\nwait 1"},
    {"the extra modes", Way::Map, true, "", "tap btnExTra\nwait 1"},
    {"boss assault of a map alone", Way::MapAlone, true, "", "tap btnBossAssault\nwait 1"},
    {"the extra modes of a map alone", Way::MapAlone, true, "", "tap btnExTra\nwait 1"},
    {"an extra mode's start", Way::Map, true, "tap btnExTra\nwait 1",
     "tap panelSelectMode/Aircraft\nwait 0.5\ntap Next\nwait 1"},
    {"the hangar", Way::Home, false, "", "tap btnHangar\nwait 1"},
    {"boss assault's end", Way::Map, true,
     "tap btnBossAssault\nwait 1\ninclude daily_modes/start_attempt\nwait 3\ninclude hold_fire\npilot ram",
     kToAssaultResult},
    {"an extra mode's end", Way::Map, true,
     "tap btnExTra\nwait 1\ntap panelSelectMode/Aircraft\nwait 0.5\ninclude daily_modes/start_attempt\n"
     "wait 3\ninclude hold_fire\npilot ram",
     kToExtraResult},
};

std::string ScriptBefore(const Opening& opening) {
  switch (opening.way) {
    case Way::Home:
      return fmt::format("{}{}", kToHome, opening.before);
    case Way::Map:
      return fmt::format("{}{}{}", kToHome, kToMap, opening.before);
    case Way::LevelFromMap:
      return fmt::format("{}{}{}{}", kToHome, kToMap, kIntoLevel, opening.before);
    case Way::LevelAlone:
      return fmt::format("{}{}", kLevelAlone, opening.before);
    case Way::MapAlone:
      return fmt::format("save champion\nstart SelectLevel\nwait 1\n{}", opening.before);
  }
  return {};
}

// Every frame is drawn, the untimed ones too, so that the letters already on the screen are not counted as
// the opening's.
void MeasureOpening(OpeningFigures& figures, const Opening& opening) {
  const std::string name(opening.name);
  drive::Script script({});
  Canvas canvas;
  script.session.stepGame = [&canvas](Run& run) {
    run.Step();
    canvas.Draw();
  };
  script.Play(ScriptBefore(opening), name);
  Reference reference;
  reference.Time(kReferencesAround);
  script.session.stepGame = [&](Run& run) {
    const std::string scene = Scenes::Current();
    const int lettersBefore = GlyphPicturesDrawn();
    const int64_t filesBefore = FilesRead();
    const int64_t allocationsBefore = AllocationCount();
    const double start = ThreadCpuMs();
    run.Step();
    canvas.Draw();
    const double cpuMs = ThreadCpuMs() - start;
    const int64_t allocations = AllocationCount() - allocationsBefore;
    if (Scenes::Current() != scene) return;
    figures.lettersDrawn += GlyphPicturesDrawn() - lettersBefore;
    figures.filesRead += static_cast<double>(FilesRead() - filesBefore);
    if (cpuMs > figures.worstFrameCpuMs) {
      figures.worstFrameCpuMs = cpuMs;
      figures.allocations = static_cast<double>(allocations);
    }
    if (static_cast<int>(++figures.frames) % kFramesPerReference == 0) reference.Time();
  };
  script.Play(std::string(opening.timed), name);
  script.session.stepGame = nullptr;
  reference.Time(kReferencesAround);
  figures.referenceMs = reference.MedianMs();
}

// Plays a script a line at a time, all in one scene, and draws after each.
void MeasureMenu(const std::string& scene, const std::vector<std::string>& lines, double& textureMb) {
  drive::Script script({});
  StartAtHome(script.session);
  ChangeScene(script.session, scene);
  Canvas canvas;
  for (const std::string& line : lines) {
    script.Play(line + "\nwait 0.5", scene);
    canvas.Draw();
    canvas.CountPages();
  }
  Raise(textureMb, canvas.TextureMb());
}

void MeasureSceneChanges(double& growthKb) {
  Session session({});
  StartAtHome(session);
  const auto heapAfter = [&](int changes) {
    for (int i = 0; i < changes; ++i) {
      const bool toLevel = i % 2 == 0;
      ChangeScene(session, toLevel ? "Level40" : "SelectLevel");
      session.pilot.mode = toLevel ? drive::Pilot::Mode::on : drive::Pilot::Mode::off;
      session.Wait(toLevel ? 12 : 1);
    }
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
  };
  const double warm = heapAfter(20);
  growthKb = (heapAfter(50) - warm) / 1024;
}

std::vector<std::string> WholeMap() {
  std::vector<std::string> lines(150, "wheel 0,0 2");
  lines.insert(lines.begin(), {"wait 1", "wheel 0,0 -300", "wait 2"});
  return lines;
}

std::vector<std::string> WholeHangar() {
  std::vector<std::string> lines{"include home", "tap btnHangar"};
  for (const int ship : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12})
    lines.push_back(fmt::format("tap Ship{}", ship));
  return lines;
}

void PrintAllocations(std::string_view what, const Allocations& allocations) {
  fmt::print("{}_allocating_frames_percent {:.1f}\n", what, allocations.allocatingPercent);
  fmt::print("{}_allocations_per_frame {:.2f}\n", what, allocations.perFrame);
  fmt::print("{}_allocations_most {:.0f}\n", what, allocations.most);
}

void PrintRound(const RoundFigures& round) {
  fmt::print(
      "{} {}: reference_ms {:.3f}, first_frame_cpu_ms {:.3f}, last_frame_cpu_ms {:.3f}, worst_frame_cpu_ms "
      "{:.3f} ({:.1f} references) between them, cpu_median_ms {:.3f} ({:.3f} references), cpu_p99_ms {:.3f} "
      "({:.2f} references), p99_ms {:.3f}, "
      "allocating_frames_percent {:.1f}, allocations_per_frame {:.2f}, allocations_most {:.0f}, "
      "draw_list_percent {:.1f}, letters_drawn {:.0f}\n",
      round.name.View(), round.endsWithBoss ? "(boss)" : "(heavy)", round.referenceMs, round.firstFrameCpuMs,
      round.lastFrameCpuMs, round.worstFrameCpuMs, round.InReferences(round.worstFrameCpuMs),
      round.cpuMedianMs, round.InReferences(round.cpuMedianMs), round.cpuP99Ms,
      round.InReferences(round.cpuP99Ms), round.wallP99Ms, round.allocations.allocatingPercent,
      round.allocations.perFrame, round.allocations.most, round.drawPercent, round.lettersDrawn);
}

// Each fight's measures and those of the heaviest loads, the spread that their median measures leave out.
void PrintMeasures(const GameFigures& game) {
  for (int i = 0; i < game.fightCount; ++i) {
    std::vector<double> medians;
    for (const RoundFigures& measure : game.fightMeasures[i])
      medians.push_back(measure.MedianInReferences());
    fmt::print("{}: median frames of {:.3f} references in its measures\n", game.fights[i].name.View(),
               fmt::join(medians, ", "));
  }
  constexpr int kHeaviestLoads = 3;
  std::vector<int> loads(game.sceneCount);
  std::iota(loads.begin(), loads.end(), 0);
  std::ranges::sort(loads, std::greater{}, [&](int i) { return game.sceneLoads[i].InReferences(); });
  for (const int i : loads | std::views::take(kHeaviestLoads)) {
    std::vector<double> references;
    for (const WorkFigures& measure : game.loadMeasures[i])
      references.push_back(measure.InReferences());
    fmt::print("the load of {}: {:.0f} references in its measures\n", game.sceneLoads[i].name.View(),
               fmt::join(references, ", "));
  }
}

void PrintWork(std::string_view what, const WorkFigures& work) {
  fmt::print("{}_ms {:.0f}\n", what, work.wallMs);
  fmt::print("{}_cpu_ms {:.0f} ({:.0f} references of {:.3f} ms)\n", what, work.cpuMs, work.InReferences(),
             work.referenceMs);
}

// The worst of each figure, over every fight.
void PrintFights(std::span<const RoundFigures> fights) {
  const auto worstBy = [&](auto figure) { return *std::ranges::max_element(fights, {}, figure); };
  const RoundFigures& worstFrame =
      worstBy([](const RoundFigures& f) { return f.InReferences(f.worstFrameCpuMs); });
  const RoundFigures& worstFirst = worstBy(&RoundFigures::firstFrameCpuMs);
  const RoundFigures& worstLast =
      worstBy([](const RoundFigures& f) { return f.InReferences(f.lastFrameCpuMs); });
  const RoundFigures& worstP99 = worstBy([](const RoundFigures& f) { return f.InReferences(f.cpuP99Ms); });
  fmt::print("fight_p99_ms {:.3f}\n", worstBy(&RoundFigures::wallP99Ms).wallP99Ms);
  fmt::print("fight_cpu_p99_ms {:.3f} ({:.2f} references, {})\n", worstP99.cpuP99Ms,
             worstP99.InReferences(worstP99.cpuP99Ms), worstP99.name.View());
  fmt::print("fight_first_frame_cpu_ms {:.3f} ({})\n", worstFirst.firstFrameCpuMs, worstFirst.name.View());
  fmt::print("fight_last_frame_cpu_ms {:.3f} ({:.1f} references, {})\n", worstLast.lastFrameCpuMs,
             worstLast.InReferences(worstLast.lastFrameCpuMs), worstLast.name.View());
  fmt::print(
      "fight_worst_frame_cpu_ms {:.3f} ({:.1f} references, {} of {} fights), between the first and the "
      "last\n",
      worstFrame.worstFrameCpuMs, worstFrame.InReferences(worstFrame.worstFrameCpuMs), worstFrame.name.View(),
      fights.size());
  fmt::print("fight_allocating_frames_percent {:.1f}\n", worstBy([](const RoundFigures& f) {
                                                           return f.allocations.allocatingPercent;
                                                         }).allocations.allocatingPercent);
  fmt::print("fight_allocations_per_frame {:.2f}\n",
             worstBy([](const RoundFigures& f) { return f.allocations.perFrame; }).allocations.perFrame);
  fmt::print("fight_allocations_most {:.0f}\n",
             worstBy([](const RoundFigures& f) { return f.allocations.most; }).allocations.most);
  fmt::print("fight_draw_calls {:.0f}\n", worstBy(&RoundFigures::drawCalls).drawCalls);
  const RoundFigures& mostLetters = worstBy(&RoundFigures::lettersDrawn);
  fmt::print("fight_letters_drawn {:.0f} ({})\n", mostLetters.lettersDrawn, mostLetters.name.View());
}

void PrintOpening(const OpeningFigures& opening) {
  fmt::print(
      "opening {}{}: worst_frame_cpu_ms {:.3f} ({:.1f} references of {:.3f} ms) of {:.0f} frames, "
      "allocations {:.0f} in it, letters_drawn {:.0f}, files_read {:.0f}\n",
      opening.name.View(), opening.isBound ? "" : " (not bound)", opening.worstFrameCpuMs,
      opening.InReferences(), opening.referenceMs, opening.frames, opening.allocations, opening.lettersDrawn,
      opening.filesRead);
}

void PrintOnline(const GameFigures& game) {
  const RoundFigures& war = game.clanWar;
  fmt::print("clan_war_hits_frame_p99_ms {:.3f}\n", war.wallP99Ms);
  fmt::print("clan_war_hits_frame_cpu_p99_ms {:.3f} ({:.2f} references)\n", war.cpuP99Ms,
             war.InReferences(war.cpuP99Ms));
  fmt::print("clan_war_hit_and_answer_us {:.1f}\n", game.clanWarHitUs);
  PrintAllocations("clan_war_hits", war.allocations);
  const RoundFigures& coop = game.coop;
  fmt::print("coop_fight_frame_p99_ms {:.3f}\n", coop.wallP99Ms);
  fmt::print("coop_fight_frame_cpu_p99_ms {:.3f} ({:.2f} references)\n", coop.cpuP99Ms,
             coop.InReferences(coop.cpuP99Ms));
  fmt::print("coop_fight_most_enemies {:.0f}\n", game.coopMostEnemies);
  PrintAllocations("coop_fight", coop.allocations);
}

GameFigures& Shared() {
  static GameFigures* shared = [] {
    void* memory =
        mmap(nullptr, sizeof(GameFigures), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no shared memory for the bench's figures");
    return new (memory) GameFigures{};
  }();
  return *shared;
}

std::span<RoundFigures> FightsOf(GameFigures& game) {
  return std::span(game.fights).first(game.fightCount);
}

std::span<WorkFigures> SceneLoadsOf(GameFigures& game) {
  return std::span(game.sceneLoads).first(game.sceneCount);
}

// The fights and the scenes' loads are measured this many at a time, each in a process of its own, as when
// the fights' figures were kept: three measures of each take less time than one did one at a time, and a
// scene's load weighs as much in reference frames (LevelAssault's 480-550 beside sixteen busy loops, 530-610
// one at a time).
constexpr int kMeasuredAtOnce = 4;

// The measure whose figure is the median of the measures'.
template <class Figures, class Figure>
const Figures& MedianOf(const std::array<Figures, kMeasures>& measures, Figure figure) {
  std::array<const Figures*, kMeasures> sorted{};
  std::ranges::transform(measures, sorted.begin(), [](const Figures& measure) { return &measure; });
  std::ranges::sort(sorted, {}, [&](const Figures* measure) { return std::invoke(figure, *measure); });
  return *sorted[kMeasures / 2];
}

// The work of measure `measure` of a fight or of a scene's load, each named in its median's place; none for
// a name that is neither.
std::function<void()> MeasureOf(GameFigures& game, std::string_view part, int measure) {
  for (int i = 0; i < game.fightCount; ++i) {
    const RoundFigures& fight = game.fights[i];
    if (fight.name.View() != part) continue;
    RoundFigures& figures = game.fightMeasures[i][measure];
    figures = {.name = fight.name, .endsWithBoss = fight.endsWithBoss};
    return [&figures] { MeasureFight(figures); };
  }
  for (int i = 0; i < game.sceneCount; ++i) {
    const WorkFigures& load = game.sceneLoads[i];
    if (!part.starts_with(kLoadOf) || load.name.View() != part.substr(kLoadOf.size())) continue;
    WorkFigures& figures = game.loadMeasures[i][measure];
    figures = {.name = load.name};
    return [&figures] { MeasureSceneLoad(figures); };
  }
  return {};
}

std::span<OpeningFigures> OpeningsOf(GameFigures& game) {
  return std::span(game.openings).first(game.openingCount);
}

void AddOpenings(GameFigures& game) {
  static_assert(std::size(kOpenings) <= std::tuple_size_v<decltype(game.openings)>);
  game.openingCount = std::ssize(kOpenings);
  for (int i = 0; i < game.openingCount; ++i) {
    game.openings[i].name.Set(kOpenings[i].name);
    game.openings[i].isBound = kOpenings[i].isBound;
  }
}

// The work of measuring an opening, by its name; none for a name that is no opening's.
std::function<void()> OpeningMeasureOf(GameFigures& game, std::string_view part) {
  for (int i = 0; i < game.openingCount; ++i) {
    OpeningFigures& figures = game.openings[i];
    if (figures.name.View() != part) continue;
    figures = {.name = figures.name, .isBound = figures.isBound};
    return [&figures, i] { MeasureOpening(figures, kOpenings[i]); };
  }
  return {};
}

// Each opening once, in processes of their own, several at a time as the fights are.
void MeasureOpeningsInTurn(GameFigures& game, bool& isSound) {
  std::vector<std::function<void()>> works;
  for (const OpeningFigures& opening : OpeningsOf(game))
    works.push_back(OpeningMeasureOf(game, opening.name.View()));
  isSound &= InFreshProcesses(works, kMeasuredAtOnce);
}

// Each fight and each scene's load that has been measured takes its median measure.
void TakeMedians(GameFigures& game) {
  for (int i = 0; i < game.fightCount; ++i) {
    if (!game.fightMeasures[i][0].name.View().empty())
      game.fights[i] = MedianOf(game.fightMeasures[i], &RoundFigures::MedianInReferences);
  }
  for (int i = 0; i < game.sceneCount; ++i) {
    if (!game.loadMeasures[i][0].name.View().empty())
      game.sceneLoads[i] = MedianOf(game.loadMeasures[i], &WorkFigures::InReferences);
  }
}

// Every measure of each, all of them in turn.
void MeasureInTurn(GameFigures& game, const std::vector<std::string>& parts, bool& isSound) {
  std::vector<std::function<void()>> works;
  for (int measure = 0; measure < kMeasures; ++measure) {
    for (const std::string& part : parts)
      works.push_back(MeasureOf(game, part, measure));
  }
  isSound &= InFreshProcesses(works, kMeasuredAtOnce);
  TakeMedians(game);
}

// Measures the named part in fresh processes, into `game`: a fight, a scene's load or every fight as many
// times as at first; false for a name that is no part.
bool MeasurePart(GameFigures& game, std::string_view part, bool& isSound) {
  if (part == kStartUp) {
    isSound &= InFreshProcess([&] { MeasureStartUp(game.startup); });
    return true;
  }
  if (part == kClanWarRound) {
    isSound &= InFreshProcess([&] { MeasureClanWarHits(game.clanWar, game.clanWarHitUs); });
    return true;
  }
  if (part == kCoopRound) {
    isSound &= InFreshProcess([&] { MeasureCoopFight(game.coop, game.coopMostEnemies); });
    return true;
  }
  if (part == kAllFights) {
    std::vector<std::string> fights;
    for (const RoundFigures& fight : FightsOf(game))
      fights.emplace_back(fight.name.View());
    MeasureInTurn(game, fights, isSound);
    return true;
  }
  if (part == kAllLoads) {
    std::vector<std::string> loads;
    for (const WorkFigures& load : SceneLoadsOf(game))
      loads.push_back(fmt::format("{}{}", kLoadOf, load.name.View()));
    MeasureInTurn(game, loads, isSound);
    return true;
  }
  if (const std::function<void()> opening = OpeningMeasureOf(game, part)) {
    isSound &= InFreshProcess(opening);
    return true;
  }
  std::vector<std::function<void()>> works;
  for (int measure = 0; measure < kMeasures; ++measure) {
    works.push_back(MeasureOf(game, part, measure));
    if (!works.back()) return false;
  }
  isSound &= InFreshProcesses(works, kMeasuredAtOnce);
  TakeMedians(game);
  return true;
}

// Every scene that a player can reach.
std::vector<std::string> Scenes() {
  std::vector<std::string> scenes;
  for (const auto& [scene, file] : Library::SceneFiles()) {
    if (!file.starts_with("fixtures/") && !Library::IsAbstract(file)) scenes.push_back(scene);
  }
  return scenes;
}

// The scenes' loads to measure, named in `game`; false if there is no room for them.
bool AddSceneLoads(GameFigures& game, std::vector<std::string>& parts) {
  for (const std::string& scene : Scenes()) {
    if (game.sceneCount == std::ssize(game.sceneLoads)) {
      fmt::print("more scenes than room for their figures ({})\n", game.sceneLoads.size());
      return false;
    }
    game.sceneLoads[game.sceneCount++].name.Set(scene);
    parts.push_back(fmt::format("{}{}", kLoadOf, scene));
  }
  return true;
}

// The fights to measure, named in `game`; false if there is no room for them.
bool AddFights(GameFigures& game, std::vector<std::string>& parts) {
  const std::vector<RoundFigures> fights = Fights();
  if (fights.size() > game.fights.size()) {
    fmt::print("{} fights, and room for the figures of {}\n", fights.size(), game.fights.size());
    return false;
  }
  game.fightCount = static_cast<int>(fights.size());
  std::ranges::copy(fights, game.fights.begin());
  for (const RoundFigures& fight : fights)
    parts.emplace_back(fight.name.View());
  return true;
}

void PrintGame(GameFigures& game) {
  const std::span<RoundFigures> fights = FightsOf(game);
  for (const RoundFigures& fight : fights)
    PrintRound(fight);
  PrintMeasures(game);
  PrintWork("startup", game.startup);
  const WorkFigures& slowest =
      *std::ranges::max_element(SceneLoadsOf(game), {}, [](const WorkFigures& load) { return load.wallMs; });
  fmt::print("scene_load_ms {:.0f} ({})\n", slowest.wallMs, slowest.name.View());
  const WorkFigures& heaviest = *std::ranges::max_element(SceneLoadsOf(game), {}, &WorkFigures::InReferences);
  fmt::print("scene_load_cpu_ms {:.0f} ({:.0f} references of {:.3f} ms, {})\n", heaviest.cpuMs,
             heaviest.InReferences(), heaviest.referenceMs, heaviest.name.View());
  PrintFights(fights);
  for (const OpeningFigures& opening : OpeningsOf(game))
    PrintOpening(opening);
  PrintOnline(game);
  fmt::print("peak_mb {:.0f}\n", std::ranges::max_element(fights, {}, &RoundFigures::peakMb)->peakMb);
  fmt::print("texture_mb {:.0f}\n", TextureMbOf(game));
  fmt::print("scene_changes_growth_kb {:.0f}\n", game.growthKb);
}

}  // namespace

void Name::Set(std::string_view name) {
  text = {};
  std::ranges::copy(name | std::views::take(text.size() - 1), text.begin());
}

double TextureMbOf(const GameFigures& game) {
  double most = game.menuTextureMb;
  for (const RoundFigures& fight : std::span(game.fights).first(game.fightCount))
    Raise(most, fight.textureMb);
  return most;
}

bool MeasureGame(GameFigures& figures) {
  GameFigures& game = Shared();
  game = {};
  bool isSound = true;
  MeasurePart(game, kStartUp, isSound);
  std::vector<std::string> loads, fights;
  if (!AddSceneLoads(game, loads) || !AddFights(game, fights)) return false;
  MeasureInTurn(game, loads, isSound);
  MeasureInTurn(game, fights, isSound);
  AddOpenings(game);
  MeasureOpeningsInTurn(game, isSound);
  game.clanWar.name.Set(kClanWarRound);
  game.coop.name.Set(kCoopRound);
  MeasurePart(game, kClanWarRound, isSound);
  MeasurePart(game, kCoopRound, isSound);
  isSound &= InFreshProcess([&] { MeasureMenu("SelectLevel", WholeMap(), game.menuTextureMb); });
  isSound &= InFreshProcess([&] { MeasureMenu("Home", WholeHangar(), game.menuTextureMb); });
  isSound &= InFreshProcess([&] { MeasureSceneChanges(game.growthKb); });
  PrintGame(game);
  figures = game;
  return isSound;
}

bool MeasureFights(GameFigures& figures) {
  GameFigures& game = Shared();
  game = {};
  bool isSound = true;
  std::vector<std::string> parts;
  if (!AddFights(game, parts)) return false;
  MeasureInTurn(game, parts, isSound);
  for (const RoundFigures& fight : FightsOf(game))
    PrintRound(fight);
  PrintMeasures(game);
  figures = game;
  return isSound;
}

bool MeasureOpenings(GameFigures& figures) {
  GameFigures& game = Shared();
  game = {};
  bool isSound = true;
  AddOpenings(game);
  MeasureOpeningsInTurn(game, isSound);
  for (const OpeningFigures& opening : OpeningsOf(game))
    PrintOpening(opening);
  figures = game;
  return isSound;
}

bool MeasureLoads(GameFigures& figures) {
  GameFigures& game = Shared();
  game = {};
  bool isSound = true;
  std::vector<std::string> parts;
  if (!AddSceneLoads(game, parts)) return false;
  MeasureInTurn(game, parts, isSound);
  figures = game;
  return isSound;
}

// Of the campaign's levels, which are all the one battle scene and a dozen lines naming waves, only those
// that are fought are counted as loads: the 135 come to 140 billion of the cost, and counting all of them
// took a loaded machine's step past its time. Every other scene's load is counted.
std::vector<std::string> CountedParts() {
  std::vector<std::string> parts;
  std::set<std::string> fought;
  for (const RoundFigures& fight : Fights()) {
    parts.push_back(fmt::format("fight {}", fight.name.View()));
    fought.emplace(fight.name.View());
  }
  for (const std::string& scene : Scenes()) {
    if (Library::SceneFiles().at(scene).starts_with("levels/") && !fought.contains(scene)) continue;
    parts.push_back(fmt::format("load {}", scene));
  }
  return parts;
}

bool CountPart(std::string_view kind, std::string_view name) {
  const std::string part = fmt::format("{} {}", kind, name);
  const std::vector<std::string> parts = CountedParts();
  if (std::ranges::find(parts, part) == parts.end()) {
    fmt::print("there is no part {} to count\n", part);
    return false;
  }
  RoundFigures fight{};
  WorkFigures load{};
  isCounting = true;
  Guarded(nullptr, [&] {
    if (kind == "fight") {
      fight.name.Set(name);
      MeasureFight(fight);
    } else {
      load.name.Set(name);
      MeasureSceneLoad(load);
    }
  });
  return Log::TakeFaults().empty();
}

bool MeasureAgain(GameFigures& figures, std::string_view part) {
  GameFigures& game = Shared();
  game = figures;
  bool isSound = true;
  if (!MeasurePart(game, part, isSound)) {
    fmt::print("there is no part {} to measure\n", part);
    return false;
  }
  figures = game;
  return isSound;
}

}  // namespace bench
