/*
 * Checks the running game against a set of rules and returns a line for each breach found. A check
 * looks at the save record, the chairs and the live screens, then lists the reachable controls,
 * names the screen from that list, and judges the shop button by that name, so these last three
 * steps must keep their order. Findings gather in broken_, which check hands over and empties.
 * Lookups, tap points and paths are cached against the tree's counts, so looking again at an
 * unchanged tree costs little.
 */
#include "shell/autoplay/invariants.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/guarded.h"
#include "engine/platform/screen.h"
#include "game/StartCuravel.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "shell/Session.h"

namespace curavel::autoplay {

using namespace engine;

// The climb ends at the object with no parent, whose own visibility isn't tested. If that isn't
// the stage, the branch is detached and the answer is false.
bool onStage(const DisplayObject& o, const DisplayObject& stage) {
    const DisplayObject* p = &o;
    for (; p->parent(); p = p->parent())
        if (!p->present() || !p->visible() || p->alpha() <= 0) return false;
    return p == &stage;
}

// Starting from the current count keeps faults dropped before this object existed out of its first
// check.
Invariants::Invariants(Session& game, Driver& d) : game_(game), d_(d), faultsBefore_(droppedFaults()) {}

// The prefix ends in a slash, so with a root at a/b the path a/b/c becomes c, while a/bc and the
// root's own path stay whole.
std::string Invariants::shortPath(const DisplayObject& o) const {
    std::string path = o.path();
    if (auto* root = game_.shell() ? game_.shell()->gameRoot() : nullptr) {
        std::string prefix = root->path() + "/";
        if (path.rfind(prefix, 0) == 0) path.erase(0, prefix.size());
    }
    return path;
}

std::vector<std::string> Invariants::check() {
    auto fail = [&](const std::string& what) { broken_.push_back(what); };
    if (droppedFaults() != faultsBefore_) {
        fail("a handler's fault was dropped (its line is on stderr)");
        faultsBefore_ = droppedFaults();
    }
    auto& stage = d_.rt().stage();
    auto* title = game_.shell() ? game_.shell()->title() : nullptr;
    auto& var = game_.game().var();
    // Reading the lists copies them: only when the record moved.
    if (auto& save = var.saveDataObject; save && save->record().revision() != recordSeen_) {
        // recordSeen_ starts at the largest value, so the first check reads the record. A breach
        // that stays is reported again only when the record's revision moves.
        recordSeen_ = save->record().revision();
        if (save->i("punctaj") < 0) fail("coins below 0: " + std::to_string(save->i("punctaj")));
        std::string lengths;
        std::set<std::size_t> sizes;
        for (auto* list : {"task1", "task2", "banTask", "nrElTask", "arrTipTask"}) {
            auto v = save->value(list);
            sizes.insert(v.size());
            lengths += std::string(" ") + list + "=" + std::to_string(v.size());
        }
        // Equal lengths collapse in the set: 5, 5, 5, 5 and 4 leave two sizes and fail, five equal
        // ones leave one.
        if (sizes.size() > 1) fail("the task lists are not parallel:" + lengths);
    }
    // A chair is taken exactly when the lobby shows its customer, except the one chair a
    // customer is walking to.
    static const std::string kChairs[] = {"lobbyMc/clientS_0", "lobbyMc/clientS_1", "lobbyMc/clientS_2",
                                           "lobbyMc/clientS_3", "lobbyMc/clientS_4"};
    static const std::string kLobby = "lobbyMc", kWalker = "lobbyMc/clientVenit", kShop = "btShop";
    auto* lobbyMc = found(kLobby);
    if (title && title->lobby() && lobbyMc && onStage(*lobbyMc, stage)) {
        int takenUnseen = 0;
        for (int i = 0; i < 5; ++i) {
            auto* chair = found(kChairs[std::size_t(i)]);
            bool taken = var._arrLocuriScaune[std::size_t(i)] != 0;
            bool shown = chair && onStage(*chair, stage);
            if (shown && !taken) fail("chair " + std::to_string(i) + " shows a customer but is free");
            if (taken && !shown) ++takenUnseen;
        }
        auto* walker = found(kWalker);
        int walking = walker && walker->visible() && walker->alpha() > 0 ? 1 : 0;
        // With two chairs taken and one customer shown, one is unseen: allowed while the walker is
        // visible, a breach otherwise.
        if (takenUnseen > walking) fail(std::to_string(takenUnseen) + " chairs taken with nobody on them");
    }
    for (auto* s : d_.rt().screens()) {
        auto t = s->scope().token();
        bool known = std::any_of(seenScreens_.begin(), seenScreens_.end(),
                                 [&](auto& k) { return sameOwner(k.second, t); });
        // The type name is stored now because the screen can't be asked for it once it is gone.
        if (!known) seenScreens_.emplace_back(typeid(*s).name(), t);
    }
    // A dead token is dropped whether or not work was left, so a gone screen is reported at most
    // once.
    std::erase_if(seenScreens_, [&](auto& k) {
        if (alive(k.second)) return false;
        if (auto n = d_.rt().liveWork(k.second))
            fail(std::to_string(n) + " timers, tweens or listeners of a gone screen (" + k.first + ") still live");
        return true;
    });
    lookAtControls();
    screen_ = screenOnShow();
    // The shop button is away only while the shop or what was chosen in it is: in the lobby
    // with nothing over it, a few animations' time at most.
    auto* lobby = title ? title->lobby() : nullptr;
    auto* shopButton = found(kShop);
    bool shopAway = lobby && !lobby->tutorialRunning() && !lobby->slotsBlinking() && screen_ == "lobbyMc" &&
                    shopButton && !shopButton->visible();
    auto now = d_.rt().clock().ticks();
    if (!shopAway) {
        shopAwaySince_ = -1;
    } else if (shopAwaySince_ < 0) {
        shopAwaySince_ = now;
    } else if (now - shopAwaySince_ > 30 * Clock::kTicksPerSecond) {
        // Resetting the start lets a lasting absence be reported again after another 30 s instead
        // of at each check.
        fail("the shop button has been away for 30 s with no shop on show");
        shopAwaySince_ = -1;
    }
    return std::exchange(broken_, {});
}

void Invariants::lookAtControls() {
    auto& in = d_.rt().input();
    auto& stage = d_.rt().stage();
    std::vector<const Reached*> now;
    bool same = true;
    for (auto* o : in.pressable()) {
        if (!onStage(*o, stage)) continue;
        auto& r = reached(*o);
        if (!r.point) continue;
        // The size test guards the index. Entries of lastLook_ are compared by address and never
        // read through, since the map may have erased them. The loop goes on after a mismatch, as
        // the new list must be complete.
        same = same && now.size() < lastLook_.size() && lastLook_[now.size()] == &r && !r.fresh;
        r.fresh = false;
        now.push_back(&r);
    }
    // The same controls at the same points as the last look: the same list.
    if (same && now.size() == lastLook_.size()) return;
    lastLook_ = now;
    std::vector<Control> out;
    out.reserve(now.size());
    for (auto* r : now) out.push_back({r->object, r->path, *r->point});
    // The same order whatever the hash map's: a seed replays exactly.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.path < b.path; });
    controls_ = std::move(out);
}

DisplayObject* Invariants::found(const std::string& path) {
    auto& f = found_[path];
    // A miss is cached too, as an empty handle, and the path is searched again only after the
    // paths or the shell change.
    if (f.at != pathRevision() || f.shell != game_.shell()) {
        auto* o = d_.find(path);
        f = {o ? o->handle() : DisplayHandle{}, pathRevision(), game_.shell()};
    }
    return f.object.lock().get();
}

Invariants::Reached& Invariants::reached(DisplayObject& o) {
    auto& r = reached_[&o];
    // The map is keyed by address, which a new object can reuse after the old one is destroyed;
    // the handle tells them apart.
    if (r.object.lock().get() != &o) {
        // The entry in hand is spared from the purge because its own handle may be expired and r
        // is written just below.
        if (reached_.size() > 256)
            std::erase_if(reached_, [&](auto& kv) { return kv.second.object.expired() && &kv.second != &r; });
        r = Reached{};
        r.object = o.handle();
    }
    if (auto now = reachOf(o); r.at != now) r.at = now, r.point = d_.reachable(o), r.fresh = true;
    if (r.pathAt != pathRevision()) r.pathAt = pathRevision(), r.path = shortPath(o), r.fresh = true;
    return r;
}

std::string Invariants::screenOnShow() {
    auto& stage = d_.rt().stage();
    auto* root = game_.shell() ? game_.shell()->gameRoot() : nullptr;
    if (!root || !onStage(*root, stage)) return "loading";
    auto* title = game_.shell()->title();
    DisplayObject* base = nullptr;
    if (title)
        for (auto& c : title->root().children())
            if (!c->presentIn().empty() && onStage(*c, stage)) {
                base = c.get();
                break;
            }
    std::string name = base ? base->name() : "?";
    auto holds = [&](DisplayObject& v) {
        return [&v](const Control& c) {
            auto o = c.object.lock();
            return o && v.contains(*o);
        };
    };
    std::vector<DisplayObject*> over;
    for (auto* s : d_.rt().screens())
        for (auto& v : s->adopted()) {
            if (!onStage(*v, stage) || v->contains(*root) || (base && v->name() == base->name())) continue;
            // Views with no reachable control are left out. This also keeps an empty control list
            // from passing the all_of test below and teaching a false pop-up.
            if (std::none_of(controls_.begin(), controls_.end(), holds(*v))) continue;
            over.push_back(v.get());
        }
    std::sort(over.begin(), over.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    std::string popUps;
    for (auto* v : over) {
        name += " + " + v->name();
        // Two pop-ups open together each hold only part of the controls, so neither passes this
        // test then. They are recognised by names learned earlier, when each was alone.
        if (std::all_of(controls_.begin(), controls_.end(), holds(*v))) popUps_.insert(v->name());
        if (popUps_.count(v->name())) popUps += (popUps.empty() ? "" : ", ") + v->name();
    }
    // The names are joined with a comma, so finding one means at least two pop-ups are up.
    if (popUps.find(',') != std::string::npos) broken_.push_back("pop-ups at once: " + popUps);
    return name;
}

}  // namespace curavel::autoplay
