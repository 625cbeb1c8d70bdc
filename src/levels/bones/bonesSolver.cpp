/*
 * Plays the bones level through pointer input, reading the scene's looks, visibility and alpha to
 * decide the next move. Each phase is a drive loop with an end test, one step to repeat and a
 * signature of the scene that shows whether anything still moves. playBonesPhase picks the loop
 * for a phase, playBonesRows chooses an option before each one, and playBonesToResult chains the
 * X-ray and the four rows in fixed order. playBones instead looks at the screen before every step,
 * so it can take over in the middle of the level.
 */
#include "levels/bones/bonesSolver.h"

#include <cmath>
#include <sstream>

#include "levels/frame/solverSupport.h"

namespace curavel::autoplay {

using engine::DisplayObject;
using engine::Vec2;

namespace {

// Parking the cotton here breaks contact, which cotton() needs before it can begin another wipe.
constexpr Vec2 kAside{880, 120};  // touches no wound, tray or cast

// What changes while the bones level moves on.
std::string bonesState(const SolverScene& sc) {
    // Alpha goes in as whole percent, so a fade from 0.50 to 0.49 counts as progress while a
    // change of less than a percent may not show. Parts that are absent add nothing to the string.
    std::ostringstream s;
    for (int i = 0; i < 6; ++i)
        if (auto* w = sc.at("mcRana_" + std::to_string(i)))
            s << '/' << w->visible() << w->look() << int(w->at("mcSange").alpha() * 100);
    for (int i = 0; i < 6; ++i)
        if (auto* p = sc.at("mcDrag_" + std::to_string(i))) s << '/' << p->visible();
    for (auto* n : {"mcVerif", "mcRola", "mcOase"})
        if (auto* o = sc.at(n)) s << '/' << o->visible() << int(o->alpha() * 100) << o->look();
    if (auto* r = sc.at("mcRola")) s << '/' << r->children().front()->look();
    if (auto* b = sc.at("mcBandaj")) s << '/' << int(b->alpha() * 100) << b->at("mc").look();
    if (auto* g = sc.at("mcGhips")) s << '/' << int(g->alpha() * 100);
    if (auto* t = sc.at("mcTava")) s << '/' << int(t->x());
    return s.str();
}

struct Scene : SolverScene {
    // The state callback captures this, so a Scene has to stay where it was built; the callers
    // keep it as a local and pass it by reference.
    explicit Scene(Driver& d) : SolverScene{d, "level_bones", {}} {
        state = [this] { return bonesState(*this); };
    }
};

// The phase of `row` has closed: the next row is open, or the result page is up.
bool phaseOver(Scene& sc, int row) { return row < 4 ? sc.rowOpen(row + 1) : sc.resultUp(); }

DisplayObject* firstWound(Scene& sc, int look) {
    // Wound looks follow the level's own steps: 1 still holds its splinter, 2 is bleeding, 3 is
    // cleaned. The result is null when no visible wound has the wanted look, and callers then let
    // time pass.
    for (int i = 0; i < 6; ++i) {
        auto* w = sc.at("mcRana_" + std::to_string(i));
        if (w && w->visible() && w->look() == look) return w;
    }
    return nullptr;
}

bool tweezers(Driver& d, Scene& sc, std::string& where) {
    auto& penseta = sc.must("mcPenseta");
    return liftFinger(d, drive(
                             d, [&] { return phaseOver(sc, 1); },
                             [&] {
                                 holdTool(d, penseta);
                                 // Look 2 of the tweezers means a splinter is held, so the tray
                                 // comes next. The level returns them to look 1 at the tray, which
                                 // sends the following step to the next wound.
                                 if (penseta.at("mc").look() == 2) {
                                     d.moveTo(Driver::centre(sc.must("mcTava")));
                                 } else if (auto* w = firstWound(sc, 1)) {
                                     d.moveTo(Driver::centre(w->at("hitMc")));
                                 } else {
                                     d.ticks(1);
                                 }
                             },
                             [&] { return sc.signature(); }, "tweezers", where));
}

bool cotton(Driver& d, Scene& sc, std::string& where) {
    DisplayObject* target = nullptr;
    double lastAlpha = 2;
    int still = 0;
    auto& vata = sc.must("mcVata");
    return liftFinger(d, drive(
                             d, [&] { return phaseOver(sc, 2); },
                             [&] {
                                 auto* w = firstWound(sc, 2);
                                 if (!w) {
                                     d.ticks(1);
                                     return;
                                 }
                                 holdTool(d, vata);
                                 double a = w->at("mcSange").alpha();
                                 // A new wound, or a wipe that has stalled, needs a fresh
                                 // approach. The count reaches 6 after six steps without a drop in
                                 // alpha, and the step after that lifts off and touches the wound
                                 // again.
                                 if (w != target || still > 5) {
                                     // Lift off first: a new wipe starts only after the cotton left every
                                     // wound.
                                     d.moveTo(kAside);
                                     d.moveTo(Driver::centre(w->at("hitMc")));
                                     target = w;
                                     still = 0;
                                 } else {
                                     d.moveTo(Driver::centre(w->at("hitMc")));
                                     // The alpha was read before this move, so it is compared with
                                     // the reading of the previous step. One drop is enough to set
                                     // the count back to 0.
                                     still = a < lastAlpha ? 0 : still + 1;
                                 }
                                 lastAlpha = a;
                             },
                             [&] { return sc.signature(); }, "cotton", where));
}

bool bandage(Driver& d, Scene& sc, std::string& where) {
    auto& rola = sc.must("mcRola");
    return drive(
        d, [&] { return phaseOver(sc, 3) || sc.checking(); },
        [&] {
            // The roll returns to look 1 only when its pass has played out; until then it cannot
            // be dragged, so the step just waits.
            if (!rola.visible() || rola.children().front()->look() != 1) {
                d.ticks(1);
                return;
            }
            // The option's roll picture, wherever the track slid it.
            Vec2 p = Driver::centre(rola.children().front()->at("roll_" + std::to_string(rola.look())));
            // The level turns the roll to scale -1 for passes that go left and up, so the sign of
            // scaleX gives the direction of the drag.
            double s = rola.scaleX() < 0 ? -1 : 1;
            d.pressAt(p);
            // Moves of 15 on both axes clear the level's step of more than 10. Starting at look 1,
            // five counted steps reach look 6 and complete the pass; failing that, the release 90
            // away exceeds the 50 that upBandaj asks for.
            for (int k = 1; k <= 6; ++k) d.moveTo({p.x + s * 15 * k, p.y + s * 15 * k});
            d.releaseAt({p.x + s * 90, p.y + s * 90});
        },
        [&] { return sc.signature(); }, "bandage", where);
}

bool plaster(Driver& d, Scene& sc, std::string& where) {
    auto& cast = sc.must("mcGhips");
    auto& brush = sc.must("mcPensula");
    int n = 0;
    return liftFinger(d, drive(
                             d, [&] { return phaseOver(sc, 4) || sc.checking(); },
                             [&] {
                                 holdTool(d, brush);
                                 auto b = cast.at("hitMc").boundsOnStage();
                                 // The two ends must lie more than 100 apart vertically for the
                                 // level to count a stroke, and 56 each way gives 112. A hit area
                                 // 200 high gives 96 each way, 4 inside its edges, so the brush
                                 // keeps contact.
                                 double half = std::max(56.0, b.h / 2 - 4);
                                 Vec2 c = b.centre();
                                 // The parity of n alternates the ends, starting above the centre,
                                 // so each move after the first crosses the cast.
                                 d.moveTo({c.x, c.y + ((n++ % 2) ? half : -half)});
                             },
                             [&] { return sc.signature(); }, "plaster", where));
}

}  // namespace

bool playBonesPhase(Driver& d, int phase, std::string& where) {
    Scene sc{d};
    if (phase == 0) {
        // The pieces come up with the X-ray (some may be in place already).
        auto piecesUp = [&] {
            for (int k = 0; k < 6; ++k)
                if (sc.must("mcDrag_" + std::to_string(k)).visible()) return true;
            // With all pieces already placed none will show again, so an open row 1 also ends the
            // wait.
            return sc.rowOpen(1);
        };
        if (!sc.wait(piecesUp, "X-ray reveal", where)) return false;
        return drive(
            d, [&] { return sc.rowOpen(1); },
            [&] {
                // One piece is placed per step and the loop starts again from the first visible
                // one, so a piece that missed its slot is simply tried again.
                for (int k = 0; k < 6; ++k) {
                    auto& piece = sc.must("mcDrag_" + std::to_string(k));
                    if (!piece.visible()) continue;
                    // The level puts a piece on the look one above its slot index, so a piece at
                    // look 8 belongs to mcOs_7.
                    auto& slot = sc.must("mcOs_" + std::to_string(piece.look() - 1));
                    Vec2 from = Driver::centre(piece.at("hitMc"));
                    d.pressAt(from);
                    d.glide(from, Driver::centre(slot), 40);
                    d.releaseAt(Driver::centre(slot));
                    return;
                }
                d.ticks(1);
            },
            [&] { return sc.signature(); }, "X-ray pieces", where);
    }
    // startPhase sets the scene to look phase + 2, for example look 4 for the cotton. Waiting for
    // it keeps the tools from being used before the phase is set up.
    if (!sc.wait([&] { return sc.look() == phase + 2; }, "starting phase " + std::to_string(phase), where))
        return false;
    return phase == 1   ? tweezers(d, sc, where)
           : phase == 2 ? cotton(d, sc, where)
           : phase == 3 ? bandage(d, sc, where)
                        : plaster(d, sc, where);
}

static bool xrayReady(const Scene& sc) {
    // The button counts only at full alpha, so one that is still fading in is not pressed.
    auto* b = sc.at("bt_0");
    return sc.look() == 1 && b && b->visible() && b->alpha() == 1;
}

bool playBonesXray(Driver& d, std::string& where) {
    Scene sc{d};
    if (!sc.wait([&] { return xrayReady(sc); }, "waiting for the X-ray button", where)) return false;
    auto& bt = sc.must("bt_0");
    d.pressAt(Driver::centre(bt));
    d.releaseAt(Driver::centre(bt));
    return playBonesPhase(d, 0, where);
}

bool playBonesRows(Driver& d, const std::vector<int>& options, std::string& where) {
    Scene sc{d};
    for (int row = 1; row <= 4; ++row) {
        // Rows count from 1 and options from 0. A list shorter than four leaves the remaining rows
        // on option 0.
        int option = row - 1 < int(options.size()) ? options[std::size_t(row - 1)] : 0;
        if (!sc.wait([&] { return sc.rowOpen(row); }, "waiting for row " + std::to_string(row), where))
            return false;
        if (!sc.choose(row, option, where) || !playBonesPhase(d, row, where)) return false;
    }
    return true;
}

bool playBonesToResult(Driver& d, const std::vector<int>& options, std::string& where) {
    Scene sc{d};
    // Stops at the result page without leaving it, unlike playBones, which also calls finish. The
    // && chain keeps the first failure's text in where.
    return playBonesXray(d, where) && playBonesRows(d, options, where) &&
           sc.wait([&] { return sc.resultUp(); }, "waiting for the result page", where);
}

bool playBones(Driver& d, const std::vector<int>& options, std::string& where) {
    Scene sc{d};
    bool done = false, ok = true;
    auto option = [&](int row) { return row - 1 < int(options.size()) ? options[std::size_t(row - 1)] : 0; };
    // One step from wherever the level stands, as the screen shows it.
    auto act = [&] {
        // The order of these tests matters: the result page ends the run, and a pop-up is closed
        // before anything beneath it is tried.
        if (sc.resultUp()) {
            ok = sc.finish(where);
            done = true;
            return;
        }
        // A purchase pop-up the solver did not open itself: closed without buying.
        for (auto* close : {"popUpBuy/bt_1", "popUpCoins/bt_1"})
            if (auto* b = d.find(close)) {
                d.tapAt(Driver::centre(*b));
                return;
            }
        if (xrayReady(sc)) {
            ok = playBonesXray(d, where);
            return;
        }
        // Look 2 is the X-ray phase already under way, so its button is not pressed again.
        if (sc.look() == 2) {
            ok = playBonesPhase(d, 0, where);
            return;
        }
        for (int row = 1; row <= 4; ++row)
            if (sc.rowOpen(row)) {
                ok = sc.choose(row, option(row), where) && playBonesPhase(d, row, where);
                return;
            }
        // Looks 3 to 6 map to phases 1 to 4. They are tested after the rows, so an open row gets
        // its choice before a phase is resumed.
        if (sc.look() >= 3 && sc.look() <= 6) ok = playBonesPhase(d, sc.look() - 2, where);
    };
    // Every step lets time go on, also one that found its part already done (a check mark
    // still fading, say).
    auto step = [&] {
        auto before = d.rt().clock().ticks();
        act();
        // An act that used no time would otherwise repeat on the same tick, and nothing it waits
        // for could come about.
        if (d.rt().clock().ticks() == before) d.ticks(1);
    };
    // drive also ends with success when a step has failed, so ok is needed to tell a finished
    // level from a failed one.
    return drive(d, [&] { return done || !ok; }, step, [&] { return sc.signature(); }, "the bones level", where) &&
           ok;
}

}  // namespace curavel::autoplay
