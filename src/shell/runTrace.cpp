/*
 * Appends a line to the trace file whenever a save, a visible value or a watched moment changes,
 * each headed by the tick number. A tick-end hook calls atTickEnd(), which first commits a dirty
 * record and then compares moments() and shown() with what the previous pass left in the object.
 * It therefore does more than watch: while a trace is on, it performs saves itself.
 */
#include "shell/runTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "game/StartCuravel.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "screens/scratch/scratchGameClass.h"
#include "screens/spin/spinGameClass.h"
#include "shell/Main.h"
#include "shell/Session.h"

namespace curavel {

using engine::DisplayObject;
using nlohmann::json;

namespace {

// This order is also the order of values in the "furnishings" array of a shown line.
const char* const kFurnishings[5] = {"receptie", "scaune", "usa", "podea", "pereti"};
const char* const kSlotPrefix[3] = {"f_", "s_", "t_"};
// Slot counts matching the prefixes above: f_0 to f_23, s_0 to s_6 and t_0 to t_11.
constexpr int kSlots[3] = {24, 7, 12};

// Accepts null, so the result of a find can be passed straight in.
bool onShow(const DisplayObject* o) { return o && o->present() && o->visible(); }

// The number a text field starts with, or null.
json numberIn(const DisplayObject* o) {
    if (!o || !o->text()) return nullptr;
    const std::string& s = o->text()->value;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // "45%" gives 45, while a text with no leading number gives null. errno was cleared first
    // because strtol sets it only on overflow.
    if (end == s.c_str() || errno) return nullptr;
    return v;
}

}  // namespace

RunTrace::RunTrace(engine::Runtime& rt, Session& game, const std::filesystem::path& file)
    : rt_(rt), game_(game) {
    // O_APPEND keeps the lines already in the file and puts each write at its end.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    // Registered before the game's own save at the tick's end, so this one saves first.
    rt_.onTickEnd(scope_, [this] { atTickEnd(); });
}

RunTrace::~RunTrace() {
    // The hook goes first, so no tick's end can write to a closed descriptor.
    scope_.cancelAll();
    ::close(fd_);
}

// One write a line, straight to the file: a kill right after it still finds it there.
void RunTrace::write(const std::string& kind, const std::string& what) {
    std::string line = std::to_string(rt_.clock().ticks()) + " " + kind + (what.empty() ? "" : " " + what) + "\n";
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        // A write may take just part of the line, so the loop goes on with the rest. An
        // interrupted call is repeated; another error drops the remainder without ending the run.
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= std::size_t(n);
    }
}

void RunTrace::atTickEnd() {
    auto& save = game_.game().var().saveDataObject;
    if (save && save->record().persistent() && save->record().dirty()) {
        // The keys are written out before the commit, so a kill in between leaves a "save" line
        // with no "saved" after it.
        json keys = json::object();
        for (auto& k : save->record().pendingKeys()) keys[k] = *save->record().get(k);
        // Compact form keeps the record on one line, and the replace handler stops invalid UTF-8
        // from throwing.
        write("save", keys.dump(-1, ' ', false, json::error_handler_t::replace));
        save->commitIfDirty();
        // A record still dirty after its commit was not saved.
        write(save->record().dirty() ? "unsaved" : "saved", "");
    }
    moments();
    json now = shown();
    if (now != lastShown_) write("shown", now.dump());
    lastShown_ = std::move(now);
}

// What the screen shows of the record. The lobby's scene only while it is at rest: a
// preview in the shop or on the plate shows what is not bought yet, by design.
json RunTrace::shown() {
    json out = json::object();
    auto& var = game_.game().var();
    if (auto counter = var._mcPunctaj.lock(); counter && onShow(counter.get()))
        if (auto c = numberIn(counter->descendant("txtPunctaj")); !c.is_null()) out["coins"] = c;
    auto* title = game_.shell() ? game_.shell()->title() : nullptr;
    Curavel* lobby = title ? title->lobby() : nullptr;
    // Away from a resting lobby only the coins, if readable, are reported, so leaving it shortens
    // the next shown line.
    if (!lobby || !lobby->lobbyEnabled() || lobby->shopOpen() || lobby->slotsBlinking() ||
        onShow(title->root().find("mcPlaca")))
        return out;
    auto& root = title->root();
    if (auto* bar = root.find("mcBar"); onShow(bar)) {
        if (auto l = numberIn(bar->descendant("txtLevel")); !l.is_null()) out["level"] = l;
        if (auto x = numberIn(bar->descendant("txtProcent")); !x.is_null()) out["xp"] = x;
    }
    for (auto [name, key] : {std::pair{"btSpin", "spins"}, std::pair{"btScratch", "scratches"}})
        if (auto* b = root.find(name); onShow(b)) {
            auto* badge = b->find("bula");
            // No visible badge means 0; a badge whose text holds no number gives null.
            out[key] = onShow(badge) ? numberIn(badge->descendant("txtN")) : json(0);
        }
    auto& scene = lobby->lobby();
    json stations = json::array(), furnishings = json::array(), decorations = json::array();
    for (int i = 0; i < 5; ++i) {
        // Stations are written one lower than their look, so a look of 1 becomes 0; furnishings
        // and decorations are written as they are.
        stations.push_back(scene.at(Curavel::stationName(i)).look() - 1);
        furnishings.push_back(scene.at(kFurnishings[i]).look());
    }
    for (int g = 0; g < 3; ++g) {
        json group = json::array();
        for (int s = 0; s < kSlots[g]; ++s) group.push_back(scene.at(kSlotPrefix[g] + std::to_string(s)).look());
        decorations.push_back(std::move(group));
    }
    out["stations"] = std::move(stations);
    out["furnishings"] = std::move(furnishings);
    out["decorations"] = std::move(decorations);
    return out;
}

void RunTrace::moments() {
    auto* title = game_.shell() ? game_.shell()->title() : nullptr;
    Curavel* lobby = title ? title->lobby() : nullptr;
    // A dynamic_cast of null or of another mini-game gives null, so at most the matching pointer
    // is set.
    auto* spin = lobby ? dynamic_cast<spinGameClass*>(lobby->miniGame()) : nullptr;
    auto* card = lobby ? dynamic_cast<scratchGameClass*>(lobby->miniGame()) : nullptr;
    // The stretch in which a prize is already settled but the win pop-up is not there yet.
    const bool roll = spin && !spin->enabled() && spin->prize() >= 0 && !spin->view().find("popUpWin");
    const std::pair<const char*, bool> now[] = {
        {"roll", roll},
        {"scratch", card && card->inPlay()},
        {"confirm", title && onShow(title->root().find("mcPlaca"))},
        {"levelup", title && title->root().find("animLevelUp") != nullptr},
        {"task", lobby && lobby->completingTask()},
    };
    for (auto [kind, on] : now) {
        // Only a change is written: a roll that begins gives "moment roll", and its finish gives
        // "end roll".
        bool& was = under_[kind];
        if (on != was) write(on ? "moment" : "end", kind);
        was = on;
    }
    // A customer is paid once her XP has been shown.
    bool fin = game_.game().var()._finLevel;
    // Fires once as the flag falls from true to false, and has no matching "end" line.
    if (finLevel_ && !fin && lobby) write("moment", "paid");
    finLevel_ = fin;
}

}  // namespace curavel
