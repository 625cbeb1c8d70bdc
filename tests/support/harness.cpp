#include "harness.h"

#include <unistd.h>

#include <stdexcept>

#include "game/StartCuravel.h"
#include "levels/bones/bonesSolver.h"
#include "levels/stations.h"
#include "lobby/Curavel.h"
#include "shell/Main.h"

namespace curavel::testing {

using namespace engine;

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "curavel-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions opts) {
    if (opts.recordDir) {
        recordDir_ = *opts.recordDir;
    } else {
        ownRecordDir_ = std::make_unique<TempDir>();
        recordDir_ = ownRecordDir_->path();
    }
    RuntimeOptions ro;
    ro.assets = opts.assets;
    ro.seed = opts.seed;
    ro.audioDevice = false;
    for (auto& [k, v] : opts.settings) ro.settings.set(k, v);
    rt_ = std::make_unique<Runtime>(ro, platform_);
    driver_ = std::make_unique<autoplay::Driver>(*rt_, [this](const std::string& p) { return find(p); });
    rt_->clock().setEpochMs(opts.epochMs);
    rt_->clock().setUtcDayOfMonth(opts.utcDay);
    // Most checks read the tree, not pixels: skipping pictures keeps each game light.
    if (opts.draw) rt_->attachRenderer(platform_.renderer());
    rt_->audio().loadLibrary(ro.assets / "sounds");
    session_ = std::make_unique<Session>(*rt_, recordDir_);
    if (opts.start) session_->start();
}

Harness::~Harness() {
    driver_.reset();
    session_.reset();
    rt_.reset();
}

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
    if (b.empty()) throw std::runtime_error("harness: '" + path + "' draws nothing to press");
    return b.centre();
}

void Harness::pressAt(Vec2 p) {
    rt_->input().pointerMove(p);
    rt_->input().pointerDown(p);
    rt_->tick();
}

void Harness::moveTo(Vec2 p) {
    rt_->input().pointerMove(p);
    rt_->tick();
}

void Harness::releaseAt(Vec2 p) {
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

void Harness::drag(Vec2 from, const std::vector<Vec2>& points, int ticksPerStep) {
    pressAt(from);
    for (auto& p : points) {
        rt_->input().pointerMove(p);
        ticks(ticksPerStep);
    }
    releaseAt(points.empty() ? from : points.back());
}

void Harness::ticks(int n) {
    for (int i = 0; i < n; ++i) rt_->tick();
}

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

std::string Harness::text(const std::string& path) {
    auto* t = obj(path).text();
    if (!t) throw std::runtime_error("harness: '" + path + "' has no text");
    return t->value;
}

std::unique_ptr<Harness> playOnRecord(const TempDir& dir, const std::function<void(engine::Record&)>& prepare,
                                      std::optional<int> utcDay, HarnessOptions o) {
    if (prepare) {
        engine::Record r(dir.path() / "VuradEzizoz.db");
        prepare(r);
        r.commit();
    }
    o.recordDir = dir.path();
    o.utcDay = utcDay;
    auto h = std::make_unique<Harness>(o);
    h->finishLoading();
    h->tap("bt_play");
    h->ticks(2);
    return h;
}

std::string chairPath(int chair) { return "lobbyMc/clientS_" + std::to_string(chair); }

int seatedCount(Harness& h) {
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (auto* c = h.find(chairPath(i)); c && c->visible()) ++n;
    return n;
}

int firstSeated(Harness& h) {
    for (int i = 0; i < 5; ++i)
        if (auto* c = h.find(chairPath(i)); c && c->visible()) return i;
    return -1;
}

bool waitSeated(Harness& h, int n, std::int64_t maxMs) {
    return h.waitFor([&] { return seatedCount(h) >= n; }, maxMs);
}

bool bonesToResult(Harness& h, std::string& where) {
    auto* title = h.shell()->title();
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
    return autoplay::playBonesToResult(h.driver(), std::vector<int>(std::size_t(bones.rows), 0), where);
}

bool backToLobby(Harness& h, double r) {
    h.rt().rng().clearScript();
    for (int i = 0; i < 40; ++i) h.script({r});
    h.tap("popUpShare/bt_cont");
    bool ok = h.waitFor([&] { return h.exists("adDemo") || (h.exists("lobbyMc/ban_1") && h.visible("lobbyMc/ban_1")); },
                        20000);
    if (!h.exists("adDemo")) h.rt().rng().clearScript();
    return ok;
}

bool collectCoin(Harness& h, int station) {
    std::string coin = "lobbyMc/ban_" + std::to_string(station);
    if (!h.waitFor([&] { return h.exists(coin) && h.visible(coin) && !h.obj(coin).playing(); }, 20000)) return false;
    h.ticks(1);
    h.tap(coin);
    auto* title = h.shell()->title();
    return h.waitFor([&] { return title->lobby() && title->lobby()->lobbyEnabled(); }, 20000);
}

}  // namespace curavel::testing
