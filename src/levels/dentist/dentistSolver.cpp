/*
 * Plays the dentist level by moving the pointer alone, taking each decision from the frames,
 * visibility and alpha that the scene shows. A row is waited for, chosen and then treated by one
 * of two loops: pullPhase for row 3, fadePhase for the rest. Both loops look at the scene afresh
 * on each step and store no progress of their own, so treatment can be picked up in the middle of
 * a phase.
 */
#include "levels/dentist/dentistSolver.h"

#include <sstream>

#include "levels/frame/solverSupport.h"

namespace curavel::autoplay {

using engine::DisplayObject;

namespace {

struct Mouth : SolverScene {
    explicit Mouth(Driver& d) : SolverScene{d, "level_dentist", {}} {
        state = [this] { return teethState(); };
    }
    DisplayObject& tooth(int i) const { return must("dinte_" + std::to_string(i)); }
    // The first tooth showing `look`; for look 3, one still in its place or one pulled.
    DisplayObject* first(int look, bool pulled = false) const {
        // A pulled tooth keeps look 3 until its gap is filled, and just its "mc" part is hidden,
        // so the visibility of "mc" tells a gap from a bad tooth still in place.
        for (int i = 0; i < 12; ++i) {
            auto& t = tooth(i);
            if (t.look() == look && (look != 3 || t.at("mc").visible() != pulled)) return &t;
        }
        return nullptr;
    }
    std::string teethState() const {
        std::ostringstream s;
        for (int i = 0; i < 12; ++i) {
            // Alpha is written as a whole percentage, so a fade in progress changes the text: 0.5
            // gives 50.
            auto& mc = tooth(i).at("mc");
            s << tooth(i).look() << mc.visible() << int(mc.alpha() * 100) << ',';
        }
        auto& cleste = must("mcCleste");
        s << '/' << int(must("mcTava").x()) << '/' << cleste.at("mc").alpha() << cleste.at("mcBun").alpha();
        s << '/' << must("mcInd").look() << must("mcInd").visible();
        return s.str();
    }
    // Row 4 has no row after it, so the result page marks its end.
    bool phaseOver(int row) const { return row < 4 ? rowOpen(row + 1) : resultUp(); }
};

// Brush, drill or scraper: rests on the first tooth with the problem until it is clean.
bool fadePhase(Mouth& m, int row, std::string& where) {
    auto& d = m.d;
    return drive(
        d, [&] { return m.phaseOver(row); },
        [&] {
            // Row numbers equal the looks they treat. A cleaned tooth changes to look 5, so the
            // next step finds the next tooth; with none left, time must still pass for the phase
            // to close.
            if (auto* t = m.first(row))
                d.moveTo(Driver::centre(t->at("mc")));
            else
                d.ticks(1);
        },
        [&] { return m.signature(); }, "treating the teeth of row " + std::to_string(row), where);
}

// Pliers: grip a bad tooth, leave it on the tray, take the new one into the same gap.
bool pullPhase(Mouth& m, std::string& where) {
    auto& d = m.d;
    auto& cleste = m.must("mcCleste");
    return drive(
        d, [&] { return m.phaseOver(3); },
        [&] {
            DisplayObject* target = nullptr;
            // What the pliers hold tells the stage: a new tooth goes to the gap, a bad one to the
            // tray, and empty pliers go to the next bad tooth.
            if (cleste.at("mcBun").alpha() > 0)
                target = m.first(3, true);
            else if (cleste.at("mc").alpha() > 0)
                target = &m.must("mcTava");
            else
                target = m.first(3, false);
            if (!target) {
                d.ticks(1);
                return;
            }
            // The level tests a tooth by its "hitMc" part but the tray as a whole, hence the
            // fallback.
            auto* grip = target->child("hitMc");
            d.moveTo(Driver::centre(grip ? *grip : *target));
        },
        [&] { return m.signature(); }, "pulling teeth", where);
}

}  // namespace

bool playDentistRow(Driver& d, int row, int option, std::string& where) {
    Mouth m(d);
    return m.wait([&] { return m.rowOpen(row); }, "waiting for row " + std::to_string(row), where) &&
           m.choose(row, option, where) && finishDentistPhase(d, row, where);
}

bool finishDentistPhase(Driver& d, int row, std::string& where) {
    Mouth m(d);
    return row == 3 ? pullPhase(m, where) : fadePhase(m, row, where);
}

bool playDentistToResult(Driver& d, const std::vector<int>& options, std::string& where) {
    for (int row = 1; row <= 4; ++row) {
        // Rows beyond the end of the list take option 0: with two options given, row 3 has index 2
        // and falls back.
        int option = row - 1 < int(options.size()) ? options[std::size_t(row - 1)] : 0;
        if (!playDentistRow(d, row, option, where)) return false;
    }
    Mouth m(d);
    return m.wait([&] { return m.resultUp(); }, "waiting for the result page", where);
}

bool playDentist(Driver& d, const std::vector<int>& options, std::string& where) {
    Mouth m(d);
    return playDentistToResult(d, options, where) && m.finish(where);
}

}  // namespace curavel::autoplay
