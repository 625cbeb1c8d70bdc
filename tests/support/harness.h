#pragma once
// Drives the whole game headless through the input a child gives.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/platform/headless.h"
#include "engine/platform/runtime.h"
#include "engine/store/record.h"
#include "levels/frame/driver.h"
#include "reusables/Game.h"
#include "shell/Session.h"

namespace curavel::testing {

// A folder under the system's temp dir that goes away with the object.
class TempDir {
public:
    TempDir();
    explicit TempDir(const std::filesystem::path& under);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct HarnessOptions {
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> recordDir;  // default: a fresh temp folder
    // A fresh temp folder's record starts past the guided first game, unless this is set.
    bool tutorial = false;
    std::optional<int> utcDay;
    std::int64_t epochMs = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
    bool start = true;                         // put the shell on the stage
    bool draw = false;                         // rasterise and draw frames (for pictures)
    std::filesystem::path assets = CURAVEL_DEFAULT_ASSETS;
    std::map<std::string, std::string> settings;  // as a settings file would give them
    // Another platform to play on (a real window), drawing with its renderer.
    engine::Platform* platform = nullptr;
    SDL_Renderer* renderer = nullptr;
};

class Harness {
public:
    explicit Harness(HarnessOptions opts = {});
    ~Harness();

    engine::Runtime& rt() { return *rt_; }
    Game& game() { return session_->game(); }
    Session& session() { return *session_; }
    Main* shell() { return session_->shell(); }
    engine::HeadlessPlatform& platform() { return platform_; }
    // The same input, for the levels' solvers and the autoplay.
    autoplay::Driver& driver() { return *driver_; }
    const std::filesystem::path& recordDir() const { return recordDir_; }

    // Objects by instance path, from the game's root first, then from the stage.
    engine::DisplayObject* find(const std::string& path);
    engine::DisplayObject& obj(const std::string& path);
    bool exists(const std::string& path) { return find(path) != nullptr; }
    engine::Vec2 centre(const std::string& path);

    // Input at an object's centre (or a stage point); each step runs one tick, after what
    // is shown has loaded (a player taps what they see).
    void press(const std::string& path);
    void release(const std::string& path);
    void tap(const std::string& path);
    void pressAt(engine::Vec2 p);
    void moveTo(engine::Vec2 p);
    void releaseAt(engine::Vec2 p);
    void tapAt(engine::Vec2 p);
    // Press at `from`, move through `points` (ticksPerStep ticks each), release at the end.
    void drag(engine::Vec2 from, const std::vector<engine::Vec2>& points, int ticksPerStep = 1);

    void advance(std::int64_t ms) { rt_->advanceMs(ms); }
    // `n` ticks of the game's time, however many loading ticks come between.
    void ticks(int n);
    // Ticks until nothing is loading.
    void settle();
    // Ticks until `pred` holds; false if it did not within `maxMs`.
    bool waitFor(const std::function<bool()>& pred, std::int64_t maxMs = 20000);
    // The same with a child looking on: the pointer stirs every 20 s without pressing, so
    // the game never rests meanwhile (a child left alone for a minute lets it rest).
    bool watchFor(const std::function<bool()>& pred, std::int64_t maxMs = 20000);
    void watch(std::int64_t ms) {
        watchFor([] { return false; }, ms);
    }
    // Writes what the stage shows to screenshots/<name>.png (under the test's working folder)
    // and checks that it is a whole picture; needs HarnessOptions::draw.
    void saveScreenshot(const std::string& name);
    void script(std::initializer_list<double> draws) { rt_->rng().script(draws); }
    // Ticks until the shell has loaded the game and the title is up.
    void finishLoading();

    // Every key of the save record as it stands (absent keys as null), to compare whole.
    nlohmann::json recordSnapshot();
    // Back, as Escape or the phone's Back key gives it, then one tick.
    bool back();

    int look(const std::string& path) { return obj(path).look(); }
    std::string text(const std::string& path);
    double alpha(const std::string& path) { return obj(path).alpha(); }
    bool visible(const std::string& path) { return obj(path).visible(); }

private:
    std::uint64_t faultsAtStart_;
    std::unique_ptr<TempDir> ownRecordDir_;
    std::filesystem::path recordDir_;
    engine::HeadlessPlatform platform_;
    std::unique_ptr<engine::Runtime> rt_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<autoplay::Driver> driver_;
};

// A game on a save record prepared before the first Play, past the title and into the
// lobby. A new record starts past the guided first game (its own tests set `_firstBol`).
// `dir` holds the record and must outlive the harness.
std::unique_ptr<Harness> playOnRecord(const TempDir& dir,
                                      const std::function<void(engine::Record&)>& prepare = {},
                                      std::optional<int> utcDay = {}, HarnessOptions o = {});

// A record in `dir` that starts past the guided first game, for runs of the binary.
void pastTheTutorial(const std::filesystem::path& dir);

// The hint on show as the tree has it: "tap", "hold" or "drag" and its stage points.
struct ShownHint {
    std::string gesture;
    std::vector<engine::Vec2> path;
};
std::optional<ShownHint> shownHint(Harness& h);
// Waits up to `maxMs` for a hint and performs exactly the gesture it shows, as a child copies
// it; false with `what` when none came. `performed` gets what was done.
// `before` runs once the hint is up, just before the gesture.
bool followHint(Harness& h, std::string& what, std::optional<ShownHint>* performed = nullptr,
                std::int64_t maxMs = 15000, const std::function<void()>& before = {});

// A record whose current task (the chain's first) is of `type` with `count` to reach, the rest
// of the chain as it starts; "" spends the allowance, so that no task is tracked.
void currentTask(engine::Record& r, const std::string& type, long count = 1);

// The lobby as a child sees it.
std::string chairPath(int chair);
int seatedCount(Harness& h);
int firstSeated(Harness& h);
// Waits until `n` customers sit on chairs.
bool waitSeated(Harness& h, int n, std::int64_t maxMs = 120000);

// One customer treated at the bones station, as a child plays it: tap the first seated
// customer and the station, play the level with the station table's solver (owned options)
// up to its result page. False with `where` when it got stuck.
bool bonesToResult(Harness& h, std::string& where);
// Taps Continue on the result page with the next draws all `r` until the lobby has graded
// the customer (its shuffle, the needs, the grade, the coin's look and the extra customers
// all read `r`), and waits for the coin; an interstitial on the way is left open.
bool backToLobby(Harness& h, double r);
// Waits for the coin over the station, taps it and waits until the lobby takes input.
bool collectCoin(Harness& h, int station = 1);

// A game in the lobby with only `station` open, that sends the first seated customer of
// look `look` (any look for 0) there; returns once the level's scene is up. `draw` keeps
// pictures for screenshots.
std::unique_ptr<Harness> visitStation(const TempDir& dir, int station, int look = 0,
                                      const std::function<void(engine::Record&)>& prepare = {},
                                      bool draw = false);

// The same visit with more of it chosen: the game's seed, and the numbers the level draws
// first when it starts (scripted just as the customer is sent).
struct StationVisit {
    int station = 0;
    int look = 0;
    std::function<void(engine::Record&)> prepare;
    bool draw = false;
    std::uint64_t seed = 1;
    std::vector<double> levelDraws;
};
std::unique_ptr<Harness> visitStation(const TempDir& dir, const StationVisit& visit);
// A visit to a station whose guided first visits are done: every row and tool is free.
std::unique_ptr<Harness> visitAfterTheGuide(const TempDir& dir, int station);

}  // namespace curavel::testing
