#include "bench/game.h"

#include <fmt/core.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <numeric>
#include <ranges>
#include <span>

#include "bench/allocations.h"
#include "bench/cpu_time.h"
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

// The worst of each, over everything that was played.
using Worst = GameFigures;

void Raise(double& worst, double value) {
  worst = std::max(worst, value);
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each frame's cost twice: by the wall clock, which a busy machine stretches by the slices that it gives to
// other threads, and as this thread's own CPU time, which it leaves alone; and its allocations.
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
    work();
    const auto wallEnd = std::chrono::steady_clock::now();
    cpu.push_back(ThreadCpuMs() - cpuStart);
    allocations.push_back(AllocationCount() - allocationsBefore);
    wall.push_back(std::chrono::duration<double, std::milli>(wallEnd - wallStart).count());
  }

  size_t Count() const { return wall.size(); }
  double WallP99() const { return P99(wall); }
  double CpuP99() const { return P99(cpu); }
  double CpuWorst() const { return std::ranges::max(cpu); }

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

// So that nothing is cached from an earlier measurement.
bool InFreshProcess(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    Guarded(nullptr, work);
    _exit(Log::TakeFaults().empty() ? 0 : 1);
  }
  int status = 1;
  waitpid(child, &status, 0);
  return status == 0;
}

// Builds draw lists, and adds up the pages that a painter would hold for them.
class Canvas {
 public:
  size_t Draw() {
    DrawScene(list);
    return list.Batches().size();
  }

  void CountPages(Worst& worst) {
    for (const DrawList::Batch& batch : list.Batches()) {
      if (!batch.texture || !pages.insert(batch.texture).second) continue;
      bytes += 4.0 * batch.texture->Width() * batch.texture->Height();
    }
    Raise(worst.textureMb, bytes / kBytesInMegabyte);
  }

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

void MeasureStartUp(Worst& worst) {
  Session session({});
  const double working = Milliseconds([&] {
    StartAtHome(session);
    TakePicture();
  });
  Raise(worst.startupMs, working + Time::Now(TimeKind::Real) * 1000);
}

void MeasureSceneLoad(const std::string& scene, Worst& worst) {
  Session session({});
  session.ApplySave(drive::NamedSave("veteran"));
  session.Start();
  Raise(worst.sceneLoadMs, Milliseconds([&] { ChangeScene(session, scene); }));
}

void UseSkills(Session& session) {
  for (const char* button : {"shipButton", "wingButton"}) {
    if (const std::optional<Vec2> point = drive::TapPointOf(button)) session.Tap(*point);
  }
}

// The heaviest fights, and every level or scene that ends with a boss (the clan war's boss scenes among
// them), by name.
std::vector<FightFigures> Fights() {
  std::map<std::string, bool> endsWithBoss;
  for (const char* level : kHeaviestFights)
    endsWithBoss[level] = false;
  for (const auto& [scene, file] : Library::SceneFiles()) {
    if (file.starts_with("fixtures/") || Library::IsAbstract(file)) continue;
    const std::optional<std::string> text = ReadFile(Folders::Content() + "/" + file + ".yaml");
    if (text && text->find(kBossWaves) != std::string::npos) endsWithBoss[scene] = true;
  }
  std::vector<FightFigures> fights;
  for (const auto& [level, boss] : endsWithBoss) {
    FightFigures& fight = fights.emplace_back(FightFigures{.endsWithBoss = boss});
    // Level names are short; one that is not is cut rather than overrun.
    std::ranges::copy(level | std::views::take(fight.level.size() - 1), fight.level.begin());
  }
  return fights;
}

void MeasureFight(FightFigures& fight, Worst& worst) {
  const std::string scene(fight.Level());
  constexpr int kFramesBetweenSkills = 10 * Time::kFramesPerSecond;
  Session session({});
  drive::EnterLevel(session, scene, {.difficulty = "Hell", .loadout = "max"});
  session.pilot.mode = drive::Pilot::Mode::on;
  Canvas canvas;
  FrameTimes times;
  while (!korvane::IsLevelFinished() && times.Count() < FrameTimes::kMostFrames) {
    session.pilot.Steer();
    times.Time([&] {
      session.Game().Step();
      Raise(worst.fightDrawCalls, canvas.Draw());
    });
    canvas.CountPages(worst);
    if (times.Count() % kFramesBetweenSkills == 0) UseSkills(session);
  }
  Raise(worst.fightP99Ms, times.WallP99());
  Raise(worst.fightCpuP99Ms, times.CpuP99());
  fight.worstFrameCpuMs = times.CpuWorst();
  fight.allocations = times.CountAllocations();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Raise(worst.peakMb, usage.ru_maxrss / 1024.0);
}

// A clan-war boss round: 60 hits a second, each reported, and each answered with the hit points left, which
// reach every enabled enemy.
void MeasureClanWarHits(Worst& worst) {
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
  FrameTimes frames;
  double hitsMs = 0;
  int64_t remain = 1000000000;
  // The server's answer, built once and changed in place, so that the round counts the game's allocations.
  Value answer = *ParseJson(R"({"damageRemain":0,"damageAmount":100})");
  for (int frame = 0; frame < 10 * Time::kFramesPerSecond; ++frame) {
    frames.Time([&] {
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
  Raise(worst.clanWarFrameP99Ms, frames.WallP99());
  Raise(worst.clanWarFrameCpuP99Ms, frames.CpuP99());
  Raise(worst.clanWarHitUs, hitsMs * 1000 / count);
  worst.clanWarAllocations = frames.CountAllocations();
}

// A 2v2 fight in the match's own scene, once its room has started and the team waves come: the own ship's
// packets go out as it flies and fights, and the teammate's come in every frame, its move, hits on three
// enemies, a kill now and then, the lives and the scores, and the screen takes them.
void MeasureCoopFight(Worst& worst) {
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
  FrameTimes frames;
  for (int frame = 0; frame < 20 * Time::kFramesPerSecond && !korvane::IsLevelFinished(); ++frame) {
    session.pilot.Steer();
    Raise(worst.coopMostEnemies, static_cast<double>(alive.size()));
    frames.Time([&] {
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
  Raise(worst.coopFrameP99Ms, frames.WallP99());
  Raise(worst.coopFrameCpuP99Ms, frames.CpuP99());
  worst.coopAllocations = frames.CountAllocations();
  // The figures count only for a real fight.
  if (sent == 0 || frames.Count() < 10 * Time::kFramesPerSecond || worst.coopMostEnemies == 0)
    throw drive::Failure(fmt::format("the 2v2 fight sent {} bytes in {} frames against at most {} enemies",
                                     sent, frames.Count(), worst.coopMostEnemies));
}

// Plays a script a line at a time, all in one scene, and draws after each.
void MeasureMenu(const std::string& scene, const std::vector<std::string>& lines, Worst& worst) {
  drive::Script script({});
  StartAtHome(script.session);
  ChangeScene(script.session, scene);
  Canvas canvas;
  for (const std::string& line : lines) {
    script.Play(line + "\nwait 0.5", scene);
    canvas.Draw();
    canvas.CountPages(worst);
  }
}

void MeasureSceneChanges(Worst& worst) {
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
  worst.growthKb = (heapAfter(50) - warm) / 1024;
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

}  // namespace

bool MeasureGame(GameFigures& figures) {
  void* shared = mmap(nullptr, sizeof(Worst), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return false;
  Worst& worst = *new (shared) Worst{};

  bool isSound = InFreshProcess([&] { MeasureStartUp(worst); });
  for (const auto& [scene, file] : Library::SceneFiles()) {
    if (file.starts_with("fixtures/") || Library::IsAbstract(file)) continue;
    isSound &= InFreshProcess([&] { MeasureSceneLoad(scene, worst); });
  }
  const std::vector<FightFigures> fights = Fights();
  if (fights.size() > worst.fights.size()) {
    fmt::print("{} fights, and room for the figures of {}\n", fights.size(), worst.fights.size());
    return false;
  }
  worst.fightCount = static_cast<int>(fights.size());
  std::ranges::copy(fights, worst.fights.begin());
  const std::span<FightFigures> measured = std::span(worst.fights).first(fights.size());
  for (FightFigures& fight : measured)
    isSound &= InFreshProcess([&] { MeasureFight(fight, worst); });
  const FightFigures* worstFrame = &measured.front();
  for (const FightFigures& fight : measured) {
    fmt::print(
        "fight {} {}: worst_frame_cpu_ms {:.3f}, allocating_frames_percent {:.1f}, "
        "allocations_per_frame {:.2f}, allocations_most {:.0f}\n",
        fight.Level(), fight.endsWithBoss ? "(boss)" : "(heavy)", fight.worstFrameCpuMs,
        fight.allocations.allocatingPercent, fight.allocations.perFrame, fight.allocations.most);
    if (fight.worstFrameCpuMs > worstFrame->worstFrameCpuMs) worstFrame = &fight;
    Raise(worst.fightWorstFrameCpuMs, fight.worstFrameCpuMs);
    Raise(worst.fightAllocatingPercent, fight.allocations.allocatingPercent);
    Raise(worst.fightAllocationsPerFrame, fight.allocations.perFrame);
    Raise(worst.fightAllocationsMost, fight.allocations.most);
  }
  isSound &= InFreshProcess([&] { MeasureClanWarHits(worst); });
  isSound &= InFreshProcess([&] { MeasureCoopFight(worst); });
  isSound &= InFreshProcess([&] { MeasureMenu("SelectLevel", WholeMap(), worst); });
  isSound &= InFreshProcess([&] { MeasureMenu("Home", WholeHangar(), worst); });
  isSound &= InFreshProcess([&] { MeasureSceneChanges(worst); });

  fmt::print("startup_ms {:.0f}\n", worst.startupMs);
  fmt::print("scene_load_ms {:.0f}\n", worst.sceneLoadMs);
  fmt::print("fight_p99_ms {:.3f}\n", worst.fightP99Ms);
  fmt::print("fight_cpu_p99_ms {:.3f}\n", worst.fightCpuP99Ms);
  fmt::print("fight_worst_frame_cpu_ms {:.3f} ({} of {} fights)\n", worst.fightWorstFrameCpuMs,
             worstFrame->Level(), fights.size());
  fmt::print("fight_allocating_frames_percent {:.1f}\n", worst.fightAllocatingPercent);
  fmt::print("fight_allocations_per_frame {:.2f}\n", worst.fightAllocationsPerFrame);
  fmt::print("fight_allocations_most {:.0f}\n", worst.fightAllocationsMost);
  fmt::print("fight_draw_calls {:.0f}\n", worst.fightDrawCalls);
  fmt::print("clan_war_hits_frame_p99_ms {:.3f}\n", worst.clanWarFrameP99Ms);
  fmt::print("clan_war_hits_frame_cpu_p99_ms {:.3f}\n", worst.clanWarFrameCpuP99Ms);
  fmt::print("clan_war_hit_and_answer_us {:.1f}\n", worst.clanWarHitUs);
  PrintAllocations("clan_war_hits", worst.clanWarAllocations);
  fmt::print("coop_fight_frame_p99_ms {:.3f}\n", worst.coopFrameP99Ms);
  fmt::print("coop_fight_frame_cpu_p99_ms {:.3f}\n", worst.coopFrameCpuP99Ms);
  fmt::print("coop_fight_most_enemies {:.0f}\n", worst.coopMostEnemies);
  PrintAllocations("coop_fight", worst.coopAllocations);
  fmt::print("peak_mb {:.0f}\n", worst.peakMb);
  fmt::print("texture_mb {:.0f}\n", worst.textureMb);
  fmt::print("scene_changes_growth_kb {:.0f}\n", worst.growthKb);
  figures = worst;
  return isSound;
}

}  // namespace bench
