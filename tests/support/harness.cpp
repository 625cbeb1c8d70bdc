/*
 * Runs the game inside the test process and plays it through its input, one tick at a time. The
 * Harness owns the runtime, the driver and the session on a record folder; its methods look
 * objects up by path, turn them into points and send presses there, ticking so that the game takes
 * each one in. The free functions build on that: they prepare a record before the game opens it,
 * play on to a lobby or a level, and follow what the game shows. Waits are measured on the game's
 * clock, not in real time.
 */
#include "harness.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <stdexcept>

#include "game/StartCuravel.h"
#include "levels/bones/bonesSolver.h"
#include "levels/stations.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "reusables/hintOnShow.h"
#include "shell/Main.h"

namespace curavel::testing {

using namespace engine;

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& under) {
    // mkdtemp() writes the unique name into the string itself, so two tests under the same folder
    // get separate ones.
    std::string tmpl = (under / "curavel-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// A folder passed in is used as it stands, so a test can play on from an earlier record. Only a
// fresh folder of the harness's own is moved past the tutorial. The fault count is taken before
// anything runs, because the destructor compares against it.
Harness::Harness(HarnessOptions opts) : faultsAtStart_(engine::droppedFaults()) {
    if (opts.recordDir) {
        recordDir_ = *opts.recordDir;
    } else {
        ownRecordDir_ = std::make_unique<TempDir>();
        recordDir_ = ownRecordDir_->path();
        if (!opts.tutorial) pastTheTutorial(recordDir_);
    }
    RuntimeOptions ro;
    ro.assets = opts.assets;
    ro.seed = opts.seed;
    ro.audioDevice = false;
    for (auto& [k, v] : opts.settings) ro.settings.set(k, v);
    rt_ = std::make_unique<Runtime>(ro, opts.platform ? *opts.platform : platform_);
    driver_ = std::make_unique<autoplay::Driver>(*rt_, [this](const std::string& p) { return find(p); });
    // The clock is set before the session starts, so the game's first look at the time or the day
    // already finds the test's values.
    rt_->clock().setEpochMs(opts.epochMs);
    rt_->clock().setUtcDayOfMonth(opts.utcDay);
    // Most checks read the tree, not pixels: skipping pictures keeps each game light.
    if (opts.platform)
        rt_->attachRenderer(opts.renderer);
    else if (opts.draw)
        rt_->attachRenderer(platform_.renderer());
    rt_->audio().loadLibrary(ro.assets / "sounds");
    session_ = std::make_unique<Session>(*rt_, recordDir_);
    if (opts.start) session_->start();
}

Harness::~Harness() {
    // The driver and the session were built on the runtime, so they go before it. The faults are
    // compared only after all three are gone, which also counts those dropped during the teardown.
    driver_.reset();
    session_.reset();
    rt_.reset();
    // The game goes on past a fault in a handler; a test must not.
    if (engine::droppedFaults() != faultsAtStart_)
        ADD_FAILURE() << engine::droppedFaults() - faultsAtStart_ << " fault(s) dropped by the loop, told on stderr";
}

// A path below the game's root wins over the same path on the stage. Before the shell or its root
// exists, only the stage is searched. Gives null when neither has it, where obj() throws.
DisplayObject* Harness::find(const std::string& path) {
    if (shell() && shell()->gameRoot())
        if (auto* o = shell()->gameRoot()->find(path)) return o;
    return rt_->stage().find(path);
}

DisplayObject& Harness::obj(const std::string& path) {
    if (auto* o = find(path)) return *o;
    throw std::runtime_error("harness: no object at '" + path + "'");
}

Vec2 Harness::centre(const std::string& path) {
    Rect b = obj(path).boundsOnStage();
    // An object without an area has no point to press; throwing here names the path instead of
    // letting a press land somewhere meaningless.
    if (b.empty()) throw std::runtime_error("harness: '" + path + "' draws nothing to press");
    return b.centre();
}

void Harness::settle() {
    while (rt_->loading()) rt_->tick();
}

void Harness::pressAt(Vec2 p) {
    // Loading is ticked away first, so the press meets a game that has finished loading. The tick
    // at the end lets the game handle it before the caller checks anything.
    settle();
    rt_->input().pointerMove(p);
    rt_->input().pointerDown(p);
    rt_->tick();
}

void Harness::moveTo(Vec2 p) {
    settle();
    rt_->input().pointerMove(p);
    rt_->tick();
}

void Harness::releaseAt(Vec2 p) {
    settle();
    rt_->input().pointerUp(p);
    rt_->tick();
}

void Harness::tapAt(Vec2 p) {
    pressAt(p);
    releaseAt(p);
}

void Harness::press(const std::string& path) { pressAt(centre(path)); }
void Harness::release(const std::string& path) { releaseAt(centre(path)); }
void Harness::tap(const std::string& path) { tapAt(centre(path)); }

// The pointer stays down across all points and is released at the last one, or at `from` when
// there are none. Two points with ticksPerStep 3 take 1 + 2 * 3 + 1 = 8 ticks, loading aside.
void Harness::drag(Vec2 from, const std::vector<Vec2>& points, int ticksPerStep) {
    pressAt(from);
    for (auto& p : points) {
        rt_->input().pointerMove(p);
        ticks(ticksPerStep);
    }
    releaseAt(points.empty() ? from : points.back());
}

void Harness::saveScreenshot(const std::string& name) {
    std::filesystem::create_directories("screenshots");
    SDL_Surface* s = rt_->snapshot();
    if (!s) throw std::runtime_error("harness: no picture to save (draw is off)");
    std::set<Uint32> colours;
    auto* px = static_cast<Uint32*>(s->pixels);
    // Every 97th pixel is enough to judge variety: a picture of 1000 by 100 gives 1031 samples, of
    // which more than 200 must differ in colour.
    for (int i = 0; i < s->w * s->h; i += 97) colours.insert(px[i]);
    bool saved = IMG_SavePNG(s, ("screenshots/" + name + ".png").c_str()) == 0;
    SDL_FreeSurface(s);
    if (!saved) throw std::runtime_error("harness: cannot write screenshots/" + name + ".png");
    // A whole, varied picture, not an empty stage.
    EXPECT_GT(colours.size(), 200u) << name << " looks empty";
}

void Harness::ticks(int n) {
    // Ticks of the game's time: loading ticks in between do not count.
    for (int i = 0; i < n; ++i) {
        // Settling comes before each tick, not once before the loop, since a tick may itself start
        // a load.
        settle();
        rt_->tick();
    }
}

bool Harness::watchFor(const std::function<bool()>& pred, std::int64_t maxMs) {
    // `stir` starts 20 s in the past so that the first turn already moves the pointer. After that
    // it is moved to where it already is every 20 s, so a long watch never goes without input for
    // longer. Waiting 90 s stirs at about 0, 20, 40, 60 and 80 s.
    std::int64_t until = rt_->clock().nowMs() + maxMs, stir = rt_->clock().nowMs() - 20000;
    while (!pred()) {
        if (rt_->clock().nowMs() >= until) return false;
        if (rt_->clock().nowMs() - stir >= 20000) {
            rt_->input().pointerMove(rt_->input().pointer());
            stir = rt_->clock().nowMs();
        }
        rt_->tick();
    }
    return true;
}

// Sends no input while it waits, unlike watchFor(), so it suits things that come up when the
// player does nothing. The condition is tested before the deadline, so one that comes true on the
// last tick still counts.
bool Harness::waitFor(const std::function<bool()>& pred, std::int64_t maxMs) {
    std::int64_t until = rt_->clock().nowMs() + maxMs;
    while (!pred()) {
        if (rt_->clock().nowMs() >= until) return false;
        rt_->tick();
    }
    return true;
}

void Harness::finishLoading() {
    if (!waitFor([&] { return shell() && shell()->loaded(); }, 60000))
        throw std::runtime_error("harness: the game did not finish loading");
    ticks(2);
}

// The keys come from the asset record.json, plus two tables added by hand. A key without a stored
// value appears as null, so two snapshots have the same keys and can be compared directly.
nlohmann::json Harness::recordSnapshot() {
    auto* save = game().var().saveDataObject.get();
    if (!save) throw std::runtime_error("harness: no save record open yet");
    std::ifstream in(rt_->assets() / "data" / "record.json");
    auto groups = nlohmann::json::parse(in).at("groups");
    nlohmann::json all = nlohmann::json::object();
    for (auto& g : groups)
        for (auto& [key, v] : g.at("keys").items()) all[key] = save->raw(key).value_or(nullptr);
    for (auto* table : {"_arrPretDec", "_arrPretItems"}) all[table] = save->raw(table).value_or(nullptr);
    return all;
}

// Returns what the input layer answered to Back; the tick afterwards lets its effect show before
// the caller looks.
bool Harness::back() {
    bool answered = rt_->input().back();
    rt_->tick();
    return answered;
}

std::string Harness::text(const std::string& path) {
    auto* t = obj(path).text();
    if (!t) throw std::runtime_error("harness: '" + path + "' has no text");
    return t->value;
}

namespace {
// Past the title into the lobby, on a record prepared before the first Play.
std::unique_ptr<Harness> playOn(const TempDir& dir, const std::function<void(engine::Record&)>& prepare,
                                HarnessOptions o) {
    // Without `prepare`, a record already in the folder is left untouched, which lets a second
    // visit continue the first. The block also ends the life of `r`, so the changes are committed
    // and the record closed before the harness opens the same file.
    if (prepare || !std::filesystem::exists(dir.path() / "VuradEzizoz.db")) {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        // Past the guided first game unless `prepare` asks for it; a record already played
        // on keeps what it has.
        if (!r.has("punctaj")) {
            r.set("_firstBol", false);
            r.set("pasTutorial", 4);
        }
        if (prepare) prepare(r);
        r.commit();
    }
    o.recordDir = dir.path();
    auto h = std::make_unique<Harness>(o);
    h->finishLoading();
    h->tap("bt_play");
    h->ticks(2);
    return h;
}
}  // namespace

void pastTheTutorial(const std::filesystem::path& dir) {
    engine::Record r(dir / "VuradEzizoz.db");
    r.set("_firstBol", false);
    r.set("pasTutorial", 4);
    r.commit();
}

// Starts from the game's own task lists and replaces only entry 0 of four of them, so the lists
// keep their length. Every list is then stored under its own name. An empty type sets nrTask to 0,
// any other sets it to 3.
void currentTask(engine::Record& r, const std::string& type, long count) {
    std::ifstream in(std::filesystem::path(CURAVEL_DEFAULT_ASSETS) / "data" / "tasks.json");
    auto lists = nlohmann::json::parse(in);
    lists["task1"][0] = "Task ";
    lists["task2"][0] = " " + type;
    lists["nrElTask"][0] = count;
    lists["arrTipTask"][0] = type;
    for (auto& [key, list] : lists.items()) r.set(key, list);
    r.set("nrTask", type.empty() ? 0 : 3);
    r.set("nrTaskComplete", 0);
}

std::unique_ptr<Harness> playOnRecord(const TempDir& dir, const std::function<void(engine::Record&)>& prepare,
                                      std::optional<int> utcDay, HarnessOptions o) {
    o.utcDay = utcDay;
    return playOn(dir, prepare, o);
}

std::unique_ptr<Harness> visitStation(const TempDir& dir, int station, int look,
                                      const std::function<void(engine::Record&)>& prepare, bool draw) {
    StationVisit v;
    v.station = station;
    v.look = look;
    v.prepare = prepare;
    v.draw = draw;
    return visitStation(dir, v);
}

std::unique_ptr<Harness> visitStation(const TempDir& dir, const StationVisit& v) {
    HarnessOptions o;
    o.draw = v.draw;
    o.seed = v.seed;
    auto h = playOn(
        dir,
        [&](engine::Record& r) {
            // Only the wanted station is at level 1: station 3 gives 0, 0, 0, 1, 0. The caller's
            // `prepare` runs after this and may overwrite it.
            nlohmann::json levels = {0, 0, 0, 0, 0};
            levels[std::size_t(v.station)] = 1;
            r.set("levelStation", levels);
            if (v.prepare) v.prepare(r);
        },
        o);
    // The first five customers come in five different looks.
    std::string chair;
    // Look 0 accepts any customer. When several chairs match, the highest numbered one is taken,
    // as the loop does not stop at the first.
    bool seated = h->watchFor(
        [&] {
            for (int i = 0; i < 5; ++i) {
                auto c = "lobbyMc/clientS_" + std::to_string(i);
                if (h->visible(c) && (v.look == 0 || h->look(c) == v.look)) chair = c;
            }
            return !chair.empty();
        },
        90000);
    if (!seated)
        throw std::runtime_error("harness: no customer of look " + std::to_string(v.look) + " sat down");
    h->tap(chair + "/hit");
    // The draws are scripted after the customer has been tapped, so nothing the lobby drew while
    // waiting can use them up before the station is chosen.
    for (double r : v.levelDraws) h->rt().rng().script(r);
    h->tap("lobbyMc/loc_" + std::to_string(v.station));
    if (!h->waitFor([&] { return h->shell()->title()->level() != nullptr; }, 20000))
        throw std::runtime_error("harness: the level of station " + std::to_string(v.station) +
                                 " never started");
    h->ticks(2);
    return h;
}

// The hint's text is the name of the gesture and the positions of its children are the points of
// the path, in order. No object or an empty text means that no hint is on show.
std::optional<ShownHint> shownHint(Harness& h) {
    auto* tree = h.rt().stage().child("hintGesture");
    if (!tree || !tree->text() || tree->text()->value.empty()) return std::nullopt;
    ShownHint s{tree->text()->value, {}};
    for (auto& p : tree->children()) s.path.push_back({p->x(), p->y()});
    return s;
}

// The hint is copied when it appears, and `before` runs between that and the gesture, so the
// gesture follows the copied path even if `before` changes the screen. A drag over three points is
// one press, two glides and one release. Any gesture other than "drag" and "hold" is played as a
// tap. True means the gesture was made, not that the game accepted it.
bool followHint(Harness& h, std::string& what, std::optional<ShownHint>* performed, std::int64_t maxMs,
                const std::function<void()>& before) {
    std::optional<ShownHint> hint;
    if (!h.waitFor([&] { return (hint = shownHint(h)).has_value(); }, maxMs)) {
        what = "no hint came up";
        return false;
    }
    if (performed) *performed = hint;
    if (before) before();
    auto& d = h.driver();
    auto& path = hint->path;
    if (hint->gesture == "drag") {
        d.pressAt(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) d.glide(path[i - 1], path[i], 8);
        d.ticks(2);
        d.releaseAt(path.back());
    } else if (hint->gesture == "hold") {
        // Held until what it asks for is done, as a child holds on while something happens.
        d.pressAt(path.front());
        d.ticks(165);
        d.releaseAt(path.front());
    } else {
        d.tapAt(path.front());
    }
    return true;
}

std::string chairPath(int chair) { return "lobbyMc/clientS_" + std::to_string(chair); }

int seatedCount(Harness& h) {
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (auto* c = h.find(chairPath(i)); c && c->visible()) ++n;
    return n;
}

// The lowest numbered visible customer, or -1 when all five chairs are empty, so check it before
// building a path from it.
int firstSeated(Harness& h) {
    for (int i = 0; i < 5; ++i)
        if (auto* c = h.find(chairPath(i)); c && c->visible()) return i;
    return -1;
}

bool waitSeated(Harness& h, int n, std::int64_t maxMs) {
    return h.watchFor([&] { return seatedCount(h) >= n; }, maxMs);
}

bool bonesToResult(Harness& h, std::string& where) {
    auto* title = h.shell()->title();
    // Both conditions are needed: a customer can be visible while the lobby does not yet take
    // input, and the tap below would then be lost.
    if (!h.waitFor([&] { return title->lobby() && title->lobby()->lobbyEnabled() && firstSeated(h) >= 0; },
                   120000)) {
        where = "no customer sat down in a lobby that takes input";
        return false;
    }
    h.tap(chairPath(firstSeated(h)) + "/hit");
    h.tap("lobbyMc/loc_1");
    if (!h.waitFor([&] { return h.exists("level_bones/bt_0"); }, 20000)) {
        where = "the bones level never started";
        return false;
    }
    auto& bones = stations()[1];
    // Passes one zero for each row of the bones station, so the list follows the station table if
    // its number of rows changes.
    return autoplay::playBonesToResult(h.driver(), std::vector<int>(std::size_t(bones.rows), 0), where);
}

// Forty draws of `r` replace whatever was scripted, so chance on the way back is decided by the
// caller. If the way ends at adDemo, the remaining draws stay scripted for what follows; otherwise
// they are cleared so that later play is random again.
bool backToLobby(Harness& h, double r) {
    h.rt().rng().clearScript();
    for (int i = 0; i < 40; ++i) h.script({r});
    h.tap("popUpShare/bt_cont");
    bool ok = h.waitFor(
        [&] { return h.exists("adDemo") || (h.exists("lobbyMc/ban_1") && h.visible("lobbyMc/ban_1")); },
        20000);
    if (!h.exists("adDemo")) h.rt().rng().clearScript();
    return ok;
}

bool collectCoin(Harness& h, int station) {
    std::string coin = "lobbyMc/ban_" + std::to_string(station);
    // Visible is not enough: the coin's animation must also have stopped before it is tapped.
    // Success then means the lobby takes input again.
    if (!h.waitFor([&] { return h.exists(coin) && h.visible(coin) && !h.obj(coin).playing(); }, 20000))
        return false;
    h.ticks(1);
    h.tap(coin);
    auto* title = h.shell()->title();
    return h.waitFor([&] { return title->lobby() && title->lobby()->lobbyEnabled(); }, 20000);
}

std::unique_ptr<Harness> visitAfterTheGuide(const TempDir& dir, int station) {
    StationVisit visit;
    visit.station = station;
    // All five stations get the value 2 here, so the same record serves whichever station is
    // visited.
    visit.prepare = [](engine::Record& r) { r.set("firstStatie", nlohmann::json({2, 2, 2, 2, 2})); };
    return visitStation(dir, visit);
}

}  // namespace curavel::testing
