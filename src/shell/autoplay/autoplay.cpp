#include "shell/autoplay/autoplay.h"

#include <cstdio>
#include <optional>

#include "game/StartCuravel.h"
#include "levels/stations.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "reusables/shopTables.h"
#include "screens/shop/shopClass.h"
#include "shell/Main.h"
#include "shell/Session.h"
#include "shell/autoplay/invariants.h"

namespace curavel::autoplay {

using namespace engine;

namespace {

// Nothing to do for this long (simulated) means the game is stuck.
constexpr std::int64_t kStuckMs = 120000;
// Every so many treated customers, Settings is opened during the walk to the station, and
// the task list is looked at.
constexpr int kSettingsEvery = 7;
constexpr int kTaskListEvery = 4;
// In a run of the whole game: the more-games screen every so many customers, and the
// question to leave every so many levels (a child taps the house, or Back, then stays).
constexpr int kMoreGamesEvery = 11;
constexpr int kLeaveEvery = 5;
constexpr std::int64_t kDayMs = 24 * 3600 * 1000;
// Runs at least this long reach the tasks, the ambulances and the wheel.
constexpr int kLongRun = 20;
// A new record's first coins go to the tools and decorations the first tasks ask for; the
// first station level comes later (seed 1 buys none in its first 20 customers).
constexpr int kStationRun = 50;
// The wheel gives cards on about one spin in eight: this many days make missing them
// all unlikely enough (about 1 in 80) to call a run without one broken.
constexpr int kScratchDays = 30;

struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A pop-up a child meets, and what she does about it: taps `answer`, presses Back (kBack),
// or waits for it to go by itself (null). `foreign`: not one the shopping itself opens.
constexpr const char* kBack = "Back";
struct PopUp {
    const char* kind;
    const char* path;
    const char* answer;
    bool foreign = true;
};
const PopUp kPopUps[] = {
    {"interstitial", "adDemo", "adDemo/btClose"},
    {"rating", "ratingDialog", "ratingDialog/btLater"},
    {"gate", "grownUpGate", kBack},
    {"promotion", "interstitialaAs", "interstitialaAs/bt_exit"},
    {"moregames", "moregamesVornAs", "moregamesVornAs/bt_close"},
    {"settings", "settingsClass", "settingsClass/popSettings/btX"},
    {"tasks", "taskMc", "taskMc/btX"},
    {"spin", "spinMc", "spinMc/btX"},
    {"scratch", "scratchMc", "scratchMc/btX"},
    {"leave", "popUpLeave", "popUpLeave/bt_back"},
    {"plate", "mcPlaca", kBack, false},
    {"delete", "popDelete", kBack, false},
    {"levelup", "animLevelUp", nullptr},
};

class Player {
public:
    Player(Session& game, Driver& d, Summary& s, const Limits& limits, int customers)
        : game_(game), d_(d), s_(s), limits_(limits), shop_(limits.shop), total_(customers) {}

    void run(int customers) {
        waitFor([&] { return title() != nullptr; }, "loading never finished");
        d_.ticks(2);
        while (s_.customers < customers) {
            auto before = d_.rt().clock().ticks();
            step();
            if (d_.rt().clock().ticks() == before) d_.tick();  // time always goes on
        }
    }

private:
    StartCuravel* title() { return game_.shell() ? game_.shell()->title() : nullptr; }
    Curavel* lobby() { return title() ? title()->lobby() : nullptr; }
    bool onShow(const std::string& path) {
        auto* o = d_.find(path);
        return o && o->present() && o->visible();
    }
    bool tapIfThere(const std::string& path) {
        auto* o = d_.find(path);
        if (!o) return false;
        auto p = d_.reachable(*o);
        if (!p) return false;
        d_.tapAt(*p);
        return true;
    }
    void tap(const std::string& path, const std::string& why) {
        if (!tapIfThere(path)) {
            std::string what = why;
            if (auto* o = d_.find(path)) {
                auto c = Driver::centre(*o);
                auto* hit = d_.rt().input().hitTest(c);
                what += " (at " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)) + ": " +
                        (hit ? hit->path() : std::string("nothing")) + ")";
            }
            throw Stuck(what);
        }
    }

    // Counts the pop-ups that came up since the last look and answers the first one that
    // asks for an answer (only foreign ones while shopping); true when one is on show.
    bool answerPopUps(bool shopping = false) {
        bool any = false;
        for (auto& p : kPopUps) {
            if (shopping && !p.foreign) continue;
            bool up = onShow(p.path);
            if (up && !shown_[p.kind]) ++s_.popUps[p.kind];
            shown_[p.kind] = up;
            if (!up) continue;
            any = true;
            // The promotion's picture is on its way: a child waits for it.
            if (std::string(p.kind) == "promotion") {
                if (onShow("interstitialaAs/fer_wait")) return true;
                if (d_.find("interstitialaAs/mc/picture") && !shown_["promotion picture"]) ++s_.promotions;
                shown_["promotion picture"] = true;
            }
            // The guided game's plate only accepts.
            if (p.answer == kBack && std::string(p.kind) == "plate" && tutorial() &&
                tapIfThere("mcPlaca/but_v"))
                return true;
            if (p.answer == kBack) {
                d_.back();
                d_.tick();
                return true;
            }
            if (p.answer && tapIfThere(p.answer)) return true;
        }
        if (!onShow("interstitialaAs")) shown_["promotion picture"] = false;
        // A decoration someone else chose waits for its slot: put it in the first blinking
        // slot in reach (the plate then asks, and is answered above).
        if (!shopping && lobby() && lobby()->slotsBlinking()) {
            if (!shown_["placing"]) ++s_.popUps["placing"];
            shown_["placing"] = true;
            // The guided game's arrow shows which slot.
            if (auto* t = lobby()->tutorialTarget())
                if (auto p = d_.reachable(*t)) {
                    d_.tapAt(*p);
                    return true;
                }
            for (const char* group : {"f_", "s_", "t_"})
                for (int i = 0; i < 24; ++i) {
                    auto* slot = d_.find(std::string("lobbyMc/") + group + std::to_string(i));
                    if (!slot || !slot->handCursor()) continue;
                    if (auto p = d_.reachable(*slot)) {
                        d_.tapAt(*p);
                        return true;
                    }
                }
            d_.pinch(0.5, {512, 300});
            d_.tick();
            return true;
        }
        shown_["placing"] = false;
        // The shop left open by someone else: Back puts it away, as a child would.
        bool shopUp = !shopping && lobby() && lobby()->shopOpen();
        if (shopUp && !shown_["shop"]) ++s_.popUps["shop"];
        shown_["shop"] = shopUp;
        if (shopUp && tutorial()) return chooseInTutorialShop();
        if (shopUp) {
            d_.back();
            d_.tick();
            return true;
        }
        return any;
    }

    // Ticks until `pred` holds, answering pop-ups on the way; Stuck with `why` after kStuckMs.
    template <class Pred>
    void waitFor(Pred pred, const std::string& why, bool answering = true) {
        std::int64_t until = d_.rt().clock().nowMs() + kStuckMs;
        while (true) {
            bool popUp = answering && answerPopUps();
            if (!popUp && pred()) return;
            if (d_.rt().clock().nowMs() >= until) throw Stuck(why);
            d_.tick();
        }
    }

    int waitingChair() {
        for (int i = 0; i < 5; ++i) {
            auto* c = d_.find("lobbyMc/clientS_" + std::to_string(i));
            if (c && c->visible() && c->alpha() > 0) return i;
        }
        return -1;
    }

    // The station that treats `need`, or -1 when none can: locked, not built or no solver.
    int stationFor(int need) {
        int s = need - 1;
        if (s < 0 || s > 4 || !stationBuilt(s) || !stations()[std::size_t(s)].solve) return -1;
        return unlocked(s) ? s : -1;
    }
    bool unlocked(int s) {
        auto* o = d_.find(std::string("lobbyMc/") + stations()[std::size_t(s)].lobbyName);
        return o && o->look() > 1;
    }

    // One customer further from wherever the game stands: the title, a level under way,
    // a coin to collect, or a lobby waiting for a choice.
    void step() {
        if (!lobby() && !title()->level()) {
            waitFor([] { return true; }, "title: a pop-up never closed");
            tap("bt_play", "title: no Play button");
            waitFor([&] { return lobby() != nullptr; }, "title: the lobby never came");
            return;
        }
        if (!s_.offered.seen && lobby()) noteOffered();
        if (title()->level()) {
            // The root shows the level's scene: looks 3 to 7 are the stations in order.
            int station = title()->root().look() - 3;
            waitFor([] { return true; }, "level: a pop-up over the level never closed");
            askToLeave();
            playLevel(station);
            collectCoin(station);
            paid();
            return;
        }
        if (int station = coinWaiting(); station >= 0) {
            collectCoin(station);
            paid();
            return;
        }
        if (tutorial()) return followTutorial();
        if (lobby()->lobbyEnabled() && miniGamesOffered(d_)) {
            std::string where;
            if (!playMiniGames(d_, s_.used, where)) throw Stuck(where);
            return;
        }
        lookAtTasks();
        lookAtMoreGames();
        oneCustomer();
    }

    bool tutorial() { return lobby() && lobby()->tutorialRunning(); }

    void noteOffered() {
        auto& o = s_.offered;
        auto& save = *game_.game().var().saveDataObject;
        o.seen = true;
        o.spin = save.i("spin") > 0;
        o.scratch = save.i("scratch") > 0;
        o.newRecord = tutorial();
    }

    // The guided first game: a child taps what its arrow shows; a waiting customer and the
    // coin are played as always.
    void followTutorial() {
        if (answerPopUps()) return;
        if (waitingChair() >= 0 && lobby()->lobbyEnabled()) return oneCustomer();
        auto* target = lobby()->tutorialTarget();
        if (!target || target->name().rfind("clientS_", 0) == 0) return;
        if (auto p = d_.reachable(*target)) d_.tapAt(*p);
    }
    // The guided shop opens on one list with its arrow at the first entry, the one to take.
    bool chooseInTutorialShop() {
        auto* shop = lobby()->shop();
        if (!shop || !shop->enabled()) return true;
        tapIfThere("mcShop/scrollMc/" + shop->pane().content()->name() + "/bt_0");
        return true;
    }

    // Now and then the task list, opened and closed again as a child peeks at it.
    void lookAtTasks() {
        if (s_.customers % kTaskListEvery != 1 || lookedAt_ == s_.customers) return;
        if (!lobby()->lobbyEnabled() || !onShow("mcTask")) return;
        lookedAt_ = s_.customers;
        tap("mcTask", "lobby: cannot tap the task bar");
        waitFor([&] { return !onShow("taskMc"); }, "lobby: the task list never closed");
    }

    // Now and then in a long run, the more-games screen, opened from the lobby and closed.
    void lookAtMoreGames() {
        if (!limits_.wholeGame || s_.customers % kMoreGamesEvery != kMoreGamesEvery - 1 ||
            lookedAtMore_ == s_.customers || !lobby()->lobbyEnabled())
            return;
        lookedAtMore_ = s_.customers;
        if (!bringIntoView("lobbyMc/btMore") || !tapIfThere("lobbyMc/btMore")) return;
        d_.tick();
        if (onShow("moregamesVornAs")) ++s_.moreGames;
        waitFor([&] { return !onShow("moregamesVornAs"); }, "lobby: the more-games screen never closed");
    }

    // Now and then in a long run the question to leave a level, with the house button or
    // Back in turn; the child stays (the pop-up's answer).
    void askToLeave() {
        int started = title()->levelsStarted();
        if (!limits_.wholeGame || started % kLeaveEvery != 0 || askedToLeave_ == started) return;
        askedToLeave_ = started;
        if ((started / kLeaveEvery) % 2 == 0 || !tapIfThere("levelHud/btHome")) d_.back();
        d_.tick();
        waitFor([&] { return !onShow("popUpLeave"); }, "level: the question to leave never closed");
    }

    // The game's date on a day, as the run goes: D days spread evenly over N customers.
    void moveDate() {
        while (limits_.wholeGame && s_.days < limits_.days &&
               s_.customers >= std::int64_t(s_.days + 1) * total_ / (limits_.days + 1)) {
            auto& c = d_.rt().clock();
            c.setEpochMs(c.wallMs() - c.nowMs() + kDayMs);
            ++s_.days;
        }
    }

    // A customer paid: then the shop, with what was earned.
    void paid() {
        ++s_.customers;
        moveDate();
        if (lobby() && lobby()->urgentaComing())
            waitFor([&] { return !lobby() || !lobby()->urgentaComing(); }, "lobby: the ambulance icon never stopped",
                    false);
        if (ambulanceToTake()) takeAmbulance();
        // A trip out started by someone else's tap ends before the shop can open.
        waitFor([&] { return !lobby() || !lobby()->ambulanceAway(); }, "lobby: the view never came home", false);
        // The guided game has its own shopping, step by step.
        if (!shop_ || tutorial()) return;
        std::string where;
        if (!goShopping(game_, d_, s_.bought, where, [&] { return answerPopUps(true); })) throw Stuck(where);
    }

    int coinWaiting() {
        for (int s = 0; s < 5; ++s) {
            auto* c = d_.find("lobbyMc/ban_" + std::to_string(s));
            if (c && c->visible() && (c->playing() || c->look() > 1)) return s;
        }
        return -1;
    }

    // Zooms the view out, as a child pinches, while a lobby object is out of reach.
    bool bringIntoView(const std::string& path) {
        for (int tries = 0; tries < 6; ++tries) {
            auto* o = d_.find(path);
            if (!o) return false;
            if (d_.reachable(*o)) return true;
            d_.pinch(0.5, {512, 300});
            d_.ticks(1);
        }
        return false;
    }

    void oneCustomer() {
        int chair = -1;
        waitFor(
            [&] {
                if (title()->level() || coinWaiting() >= 0 || ambulanceToTake()) return true;
                if (!lobby() || !lobby()->lobbyEnabled()) return false;
                chair = waitingChair();
                return chair >= 0;
            },
            "lobby: no customer sat down");
        if (title()->level() || coinWaiting() >= 0) return;  // input from elsewhere got there first
        if (ambulanceToTake()) return takeAmbulance();
        std::string base = "lobbyMc/clientS_" + std::to_string(chair);
        // In the guided game choosing her takes the view to her station, where it stays.
        if (!(tutorial() && lobby()->clientAles() == chair)) {
            bringIntoView(base + "/hit");
            tap(base + "/hit", "lobby: cannot tap " + base);
        }
        int need = d_.find(base + "/bula")->look();
        int station = stationFor(need);
        if (station < 0) return loseOne(need);
        int levelsBefore = title()->levelsStarted();
        bringIntoView("lobbyMc/loc_" + std::to_string(station));
        tap("lobbyMc/loc_" + std::to_string(station), "lobby: cannot tap station " + std::to_string(station));
        if (levelsBefore % kSettingsEvery == kSettingsEvery / 2)
            tap("bt_settings", "lobby: no Settings button");
        // No answering here: Settings opened on the way stays over the level, and is closed there.
        waitFor([&] { return title()->levelsStarted() > levelsBefore && title()->level(); },
                std::string("lobby: the ") + stations()[std::size_t(station)].scene + " level never started",
                false);
        d_.ticks(2);
    }

    // The solver chooses each row's first tool, which every child owns from the start. One
    // the record prices instead, beyond the coins there are, is damage: said as such, not
    // met later in the level as a lack of coins.
    void checkFirstTools(int station) {
        auto& save = *game_.game().var().saveDataObject;
        auto& line = stations()[std::size_t(station)];
        auto& given = game_.game().shop().data().at("_arrPretItems").at(std::size_t(station));
        auto stored = save.value("_arrPretItems").at(std::size_t(station));
        for (int row = 1; row <= line.rows; ++row) {
            auto i = std::size_t(3 * (row - 1));
            if (i >= given.size() || given[i] != "owned" || stored.at(i) == "owned") continue;
            if (!stored.at(i).is_number() || stored.at(i).get<long>() <= save.i("punctaj")) continue;
            throw Stuck(std::string(line.scene) + " level: bt_" + std::to_string(row) +
                        "0, owned by every child from the start, is priced " + stored.at(i).dump() +
                        " in the record (a damaged price), more than the " +
                        std::to_string(save.i("punctaj")) + " coins there are");
        }
    }

    // The first tool of each row, but one tool bought when the task asks for the dentist's
    // items: the cheapest the coins reach, in its row.
    std::vector<int> toolsFor(int station) {
        auto& line = stations()[std::size_t(station)];
        std::vector<int> tools(std::size_t(line.rows), 0);
        auto& save = *game_.game().var().saveDataObject;
        if (station != 0 || !save.b("taskBol") || save.s("tipTask") != "Dentist") return tools;
        auto prices = save.value("_arrPretItems").at(0);
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < prices.size() && i < std::size_t(3 * line.rows); ++i)
            if (prices[i].is_number() && prices[i].get<long>() <= save.i("punctaj") &&
                (!best || prices[i].get<long>() < prices[*best].get<long>()))
                best = i;
        if (best) tools[*best / 3] = int(*best % 3);
        return tools;
    }

    void playLevel(int station) {
        auto& line = stations()[std::size_t(station)];
        checkFirstTools(station);
        std::string where;
        if (!line.solve(d_, toolsFor(station), where))
            throw Stuck(std::string(line.scene) + " level: " + where);
    }

    void collectCoin(int station) {
        std::string coin = "lobbyMc/ban_" + std::to_string(station);
        waitFor(
            [&] {
                auto* c = d_.find(coin);
                return lobby() && c && c->visible() && !c->playing() && c->look() > 1;
            },
            "lobby: the coin never came");
        d_.ticks(2);
        tap(coin, "lobby: cannot tap the coin");
        waitFor([&] { return lobby() && lobby()->lobbyEnabled(); }, "lobby: the reward never ended");
    }

    // A child takes most emergencies, but one in three goes by while she is busy with the
    // customers (a customer sent withdraws it).
    bool ambulanceToTake() {
        return lobby() && lobby()->urgentaOnOffer() && lobby()->lobbyEnabled() && (s_.customers / 3) % 3 != 2;
    }

    void takeAmbulance() {
        tap("icon_ambulanta", "lobby: cannot tap the ambulance icon");
        waitFor([&] { return d_.find("lobbyMc/mcAmb1/mcUrg")->visible(); }, "lobby: the view never reached the ambulance");
        tap("lobbyMc/mcAmb1", "lobby: cannot tap the ambulance");
        waitFor([&] { return d_.find("mcBanutAmb")->look() == 2; }, "lobby: the ambulance's coin never came");
        tap("mcBanutAmb", "lobby: cannot tap the ambulance's coin");
        ++s_.ambulances;
    }

    // Nobody can treat this customer: send her to another unlocked station, where she is lost.
    void loseOne(int need) {
        int other = -1;
        for (int s = 0; s < 5 && other < 0; ++s)
            if (s != need - 1 && unlocked(s)) other = s;
        if (other < 0) throw Stuck("lobby: every station is locked, nobody can be treated");
        tap("lobbyMc/loc_" + std::to_string(other), "lobby: cannot tap station " + std::to_string(other));
        waitFor([&] { return lobby() && lobby()->lobbyEnabled(); },
                "lobby: a lost customer never let the lobby go on");
        ++s_.lost;
    }

    Session& game_;
    Driver& d_;
    Summary& s_;
    const Limits& limits_;
    bool shop_;
    int total_;
    int lookedAt_ = -1, lookedAtMore_ = -1, askedToLeave_ = -1;
    std::map<std::string, bool> shown_;
};

}  // namespace

Summary play(Session& game, Driver& d, int customers, const Limits& limits) {
    Summary s;
    bool completing = false;
    std::optional<Invariants> invariants;
    if (limits.wholeGame) invariants.emplace(game, d);
    d.watch([&] {
        // What the network brings comes in real time: the game's clock goes no faster than
        // a tick's real time while a request is under way.
        if (d.rt().net().running() > 0) d.rt().net().wait(1000 / Clock::kTicksPerSecond);
        if (invariants)
            for (auto& broken : invariants->check()) {
                s.verdict = Verdict::Broken;
                throw Driver::Interrupted("tick " + std::to_string(d.rt().clock().ticks()) + ": " + broken);
            }
        auto* title = game.shell() ? game.shell()->title() : nullptr;
        bool now = title && title->lobby() && title->lobby()->completingTask();
        if (now && !completing) ++s.tasks;
        completing = now;
        if (limits.afterTick) limits.afterTick();
        if (limits.stop && limits.stop()) {
            s.verdict = Verdict::Stopped;
            throw Driver::Interrupted("stopped");
        }
        if (d.rt().clock().nowSeconds() > limits.maxSeconds) {
            s.verdict = Verdict::OutOfTime;
            throw Driver::Interrupted("out of time");
        }
    });
    Player p(game, d, s, limits, customers);
    try {
        p.run(customers);
    } catch (const Stuck& e) {
        s.verdict = Verdict::Stuck;
        s.where = e.what();
    } catch (const Driver::Interrupted& e) {
        s.where = e.what();
    }
    d.watch({});
    if (auto& save = game.game().var().saveDataObject) {
        s.coins = save->i("punctaj");
        s.xp = save->i("xp");
        s.level = save->i("level");
    }
    s.seconds = d.rt().clock().nowSeconds();
    if (auto& save = game.game().var().saveDataObject)
        for (int i = 0; i < 5; ++i) s.stationLevels[std::size_t(i)] = int(save->at("levelStation", std::size_t(i)));
    if (s.verdict == Verdict::Done)
        if (auto missed = unreached(s, asked(customers, limits, s.offered)); !missed.empty()) {
            s.verdict = Verdict::Unreached;
            for (auto& m : missed) s.where += (s.where.empty() ? "" : ", ") + m;
        }
    return s;
}

std::string summaryLine(const Summary& s) {
    char head[160];
    std::snprintf(head, sizeof head,
                  "autoplay: customers=%d coins=%ld xp=%ld level=%ld seconds=%.1f popups=", s.customers,
                  s.coins, s.xp, s.level, s.seconds);
    std::string line = head, kinds, levels;
    for (int l : s.stationLevels) levels += (levels.empty() ? "" : ",") + std::to_string(l);
    for (auto& [kind, n] : s.popUps) kinds += (kinds.empty() ? "" : ",") + kind + ":" + std::to_string(n);
    return line + (kinds.empty() ? "none" : kinds) + " lost=" + std::to_string(s.lost) +
           " tasks=" + std::to_string(s.tasks) + " spins=" + std::to_string(s.used.spins) +
           " scratches=" + std::to_string(s.used.scratches) + " ambulances=" + std::to_string(s.ambulances) +
           " stations=" + std::to_string(s.bought.stationLevels) + " promotions=" + std::to_string(s.promotions) +
           " moregames=" + std::to_string(s.moreGames) + " days=" + std::to_string(s.days) + " stations_at=" + levels;
}

std::vector<std::string> asked(int customers, const Limits& limits, const Summary::Offered& offered) {
    if (!limits.wholeGame) return {};
    std::vector<std::string> a;
    bool longRun = customers >= kLongRun;
    if (longRun) a.push_back("ambulances");
    // Any other record may be saving for a level beyond the run's coins, or on a task it
    // cannot do yet.
    if (longRun && offered.newRecord) a.push_back("tasks");
    if (customers >= kStationRun && offered.newRecord) a.push_back("stations");
    // Each new day brings a spin; the wheel brings cards now and then.
    if (longRun && (limits.days > 0 || offered.spin)) a.push_back("spins");
    if (longRun && (limits.days >= kScratchDays || offered.scratch)) a.push_back("scratches");
    if (limits.server && customers >= kMoreGamesEvery) a.push_back("moregames");
    if (limits.server) a.push_back("promotions");
    return a;
}

std::vector<std::string> unreached(const Summary& s, const std::vector<std::string>& asked) {
    const std::map<std::string, int> counts = {
        {"stations", s.bought.stationLevels}, {"tasks", s.tasks},          {"ambulances", s.ambulances},
        {"spins", s.used.spins},              {"scratches", s.used.scratches}, {"promotions", s.promotions},
        {"moregames", s.moreGames}};
    std::vector<std::string> out;
    for (auto& a : asked)
        if (counts.at(a) == 0) out.push_back(a);
    return out;
}

}  // namespace curavel::autoplay
