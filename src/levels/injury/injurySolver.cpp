/*
 * Plays the injury level with finger movements, reading the scene to decide each one.
 * playInjuryRows waits for a row, chooses its option, waits for the phase to start and hands over
 * to playInjuryPhase, which picks one of four routines. Each routine is a drive loop that asks
 * nextWound what is left and ends when the next row opens or, after the fourth, the result page is
 * up. Progress is read from the scene, so a phase can be taken up halfway.
 */
#include "levels/injury/injurySolver.h"

#include <algorithm>
#include <sstream>

#include "levels/frame/solverSupport.h"
#include "levels/injury/levelInjury.h"

namespace curavel::autoplay {

using engine::DisplayObject;
using engine::Vec2;

namespace {

constexpr Vec2 kAside{880, 120};  // touches no wound, tray or tool

std::string injuryState(const SolverScene& sc) {
    std::ostringstream s;
    for (int i = 0; i < 5; ++i) {
        auto* w = sc.at("mcRana_" + std::to_string(i));
        if (!w || !w->visible()) continue;
        // Alpha goes in as whole hundredths, so a slow fade changes the signature and is not taken
        // for a stuck level.
        s << '/' << w->look() << int(w->at("mcSange").alpha() * 100) << w->at("mc0").visible()
          << w->at("mc1").visible() << w->at("mcRana").look() << w->at("mc").visible();
    }
    for (auto* n : {"mcVerif", "mcTutAc", "mcPlasture"})
        if (auto* o = sc.at(n)) s << '/' << o->visible() << int(o->alpha() * 100);
    if (auto* t = sc.at("mcTava")) s << '/' << int(t->x());
    if (auto* p = sc.at("mcPenseta")) s << '/' << p->at("mc").look();
    if (auto* a = sc.at("mcAc")) s << '/' << a->at("mc").look();
    return s.str();
}

struct Scene : SolverScene {
    // The state function captures this, so a Scene has to stay where it was built; a copy would go
    // on reading the original.
    explicit Scene(Driver& d) : SolverScene{d, "level_injury", {}} {
        state = [this] { return injuryState(*this); };
    }
    // The visit's wounds still to treat in this phase, first one first.
    DisplayObject* nextWound() const {
        int look = std::clamp(must("pers").look(), 1, 5);
        // Uses the level's own table, so the order matches the guided visit, where just one wound
        // at a time may be treated. Look 3 gives mcRana_4, then mcRana_2.
        for (int n : levelInjury::kWoundsByLook[std::size_t(look - 1)]) {
            auto& w = must("mcRana_" + std::to_string(n));
            // Look 2 marks a wound still to treat; the level sets it at the start of each phase
            // and goes to 1 when the wound is done.
            if (w.visible() && w.look() == 2) return &w;
        }
        return nullptr;
    }
    Vec2 hitOf(DisplayObject& o) const { return Driver::centre(o.at("hitMc")); }
    // Row 4 has no row after it, so its phase ends with the result page.
    bool phaseOver(int row) const { return row < 4 ? rowOpen(row + 1) : resultUp(); }
};

bool tweezers(Scene& sc, std::string& where) {
    auto& d = sc.d;
    auto& penseta = sc.must("mcPenseta");
    return drive(
        d, [&] { return sc.phaseOver(1); },
        [&] {
            // At look 2 the tweezers hold a splinter, which has to reach the tray before another
            // can be pulled.
            if (penseta.at("mc").look() == 2)
                d.moveTo(Driver::centre(sc.must("mcTava")));
            else if (auto* w = sc.nextWound())
                d.moveTo(sc.hitOf(*w));
            else
                d.ticks(1);
        },
        [&] { return sc.signature(); }, "tweezers", where);
}

bool cotton(Scene& sc, std::string& where) {
    auto& d = sc.d;
    DisplayObject* target = nullptr;
    // Above full alpha, so the first reading counts as a drop.
    double lastAlpha = 2;
    int still = 0;
    return drive(
        d, [&] { return sc.phaseOver(2); },
        [&] {
            auto* w = sc.nextWound();
            if (!w) {
                d.ticks(1);
                return;
            }
            // A new wipe starts only after the cotton has left every wound.
            double a = w->at("mcSange").alpha();
            still = a < lastAlpha ? 0 : still + 1;
            // The level ignores cotton that has rested on a wound since the last one was cleaned.
            // A new target, or a sixth step in a row without a drop in alpha, therefore sends the
            // cotton aside first to break contact.
            if (w != target || still > 5) {
                d.moveTo(kAside);
                still = 0;
            }
            target = w;
            lastAlpha = a;
            d.moveTo(sc.hitOf(*w));
        },
        [&] { return sc.signature(); }, "cotton", where);
}

bool needle(Scene& sc, std::string& where) {
    auto& d = sc.d;
    auto& tut = sc.must("mcTutAc");
    return drive(
        d, [&] { return sc.phaseOver(3); },
        [&] {
            auto* w = sc.nextWound();
            if (!w) {
                d.ticks(1);
            } else if (!tut.visible()) {
                d.moveTo(sc.hitOf(*w));
            } else {
                // Hold the finger on the wound until its stitches are done.
                Vec2 at = Driver::centre(*w);
                d.pressAt(at);
                // If this runs out, the release makes the level show mcTutAc again, and the next
                // step presses anew with the finished stitches kept.
                d.waitFor([&] { return w->look() == 1; }, 20000);
                d.releaseAt(at);
            }
        },
        [&] { return sc.signature(); }, "needle", where);
}

bool plasters(Scene& sc, std::string& where) {
    auto& d = sc.d;
    return drive(
        d, [&] { return sc.phaseOver(4); },
        [&] {
            auto* w = sc.nextWound();
            auto& first = sc.must("btP_10");
            // Waits until the first plaster button is usable and no plaster is being carried,
            // since the level ignores a press during a drag.
            if (!w || first.look() != 2 || sc.at("mcPlasture")->visible()) {
                d.ticks(1);
                return;
            }
            Vec2 from = Driver::centre(first);
            d.pressAt(from);
            d.glide(from, sc.hitOf(*w), 30);
            // Gives the level's per-tick hit test a run with the plaster on the wound; releasing
            // before a hit would count as a miss.
            d.ticks(1);
            d.releaseAt(sc.hitOf(*w));
        },
        [&] { return sc.signature(); }, "plasters", where);
}

}  // namespace

bool playInjuryPhase(Driver& d, int row, std::string& where) {
    Scene sc{d};
    return row == 1   ? tweezers(sc, where)
           : row == 2 ? cotton(sc, where)
           : row == 3 ? needle(sc, where)
                      : plasters(sc, where);
}

bool playInjuryRows(Driver& d, const std::vector<int>& options, int rows, std::string& where) {
    Scene sc{d};
    for (int row = 1; row <= rows; ++row) {
        // Rows without an entry take option 0: with options {2} and four rows, row 1 gets 2 and
        // the others 0.
        int option = row - 1 < int(options.size()) ? options[std::size_t(row - 1)] : 0;
        if (!sc.wait([&] { return sc.rowOpen(row); }, "waiting for row " + std::to_string(row), where))
            return false;
        if (!sc.choose(row, option, where)) return false;
        // The level shows look row + 1 when the phase begins. Acting earlier could read wound
        // looks left from the phase before.
        if (!sc.wait([&] { return sc.look() == row + 1; }, "starting phase " + std::to_string(row), where))
            return false;
        if (!playInjuryPhase(d, row, where)) return false;
    }
    return true;
}

bool playInjuryToResult(Driver& d, const std::vector<int>& options, std::string& where) {
    Scene sc{d};
    // Phase 4 already ends on the result page, so this wait normally returns at once.
    return playInjuryRows(d, options, 4, where) &&
           sc.wait([&] { return sc.resultUp(); }, "waiting for the result page", where);
}

bool playInjury(Driver& d, const std::vector<int>& options, std::string& where) {
    Scene sc{d};
    return playInjuryToResult(d, options, where) && sc.finish(where);
}

}  // namespace curavel::autoplay
