/*
 * Plays the eye level through taps, presses and drags, reading the scene to decide each one.
 * playEyeRow waits for a row and chooses its option, then playEyePhase waits for the phase to show
 * and hands over to one of four loops. Each loop gives drive an end condition, a small step and
 * the scene's signature. A step starts from what is on screen at that moment, so input that the
 * level did not take is tried again on a later step.
 */
#include "levels/eye/eyeSolver.h"

#include <sstream>

#include "levels/frame/solverSupport.h"

namespace curavel::autoplay {

using engine::DisplayObject;
using engine::Vec2;

namespace {

std::string indexed(const std::string& prefix, int i) { return prefix + std::to_string(i); }
// Follows the level's naming in pairs: lens 5 gives "btL_31".
std::string lensButton(int b) { return "btL_" + std::to_string(1 + b / 2) + std::to_string(b % 2); }
std::string glassesButton(int g) { return "btO_" + std::to_string(1 + g / 2) + std::to_string(g % 2); }

SolverScene eyeScene(Driver& d) {
    SolverScene sc{d, "level_eye", {}};
    // The lambda holds the driver and not the local scene, so it stays valid when the scene is
    // returned. Objects are looked up on each call and left out when absent.
    sc.state = [&d] {
        std::ostringstream s;
        auto at = [&](const std::string& n) { return d.find("level_eye/" + n); };
        for (auto* n :
             {"iconDeget", "bt_0", "bt_1", "bt_2", "btV_0", "btV_1", "btV_2", "mcLentila", "mcOchelari"})
            if (auto* o = at(n)) s << o->look() << ',';
        for (int n = 0; n < 2; ++n) {
            // Turning a bottle over changes its rotation from 0 to 180, and a falling drop changes
            // the frame of its "mc", so both show in the text.
            if (auto* b = at(indexed("mcSticla_", n)))
                s << b->visible() << int(b->rotation()) << b->at("mc").look();
            if (auto* t = at(indexed("locS_", n) + "/txtPic")) s << t->text()->value << ',';
        }
        for (int i = 0; i < 3; ++i) {
            if (auto* slot = at(indexed("mcAparat/mcLentila_", i))) s << slot->look();
            if (auto* v = at(indexed("mcHarta/mc", i + 1) + "/mcVer")) s << v->look() << int(v->alpha());
        }
        if (auto* a = at("mcAparat")) s << ',' << int(a->y());
        if (auto* g = at("mcOchelari")) s << ',' << int(g->alpha());
        return s.str();
    };
    return sc;
}

void press(Driver& d, Vec2 p) {
    d.pressAt(p);
    d.releaseAt(p);
}

bool sightTest(const SolverScene& sc, std::string& where) {
    auto& hand = sc.must("iconDeget");
    return drive(
        sc.d, [&] { return sc.rowOpen(2); },
        [&] {
            for (int b = 0; b < 3; ++b) {
                auto& button = sc.must(indexed("bt_", b));
                // Hand and buttons use the number itself as their frame, and the three buttons
                // show different numbers, so at most one matches.
                if (button.look() == hand.look()) {
                    sc.d.tapAt(Driver::centre(button));
                    break;
                }
            }
            // Time has to pass on each step, also when no button matches, for the sounds and the
            // next question to come.
            sc.d.ticks(1);
        },
        [&] { return sc.signature(); }, "sight test", where);
}

bool drops(const SolverScene& sc, std::string& where) {
    return drive(
        sc.d, [&] { return sc.rowOpen(3); },
        [&] {
            for (int n = 0; n < 2; ++n) {
                auto& b = sc.must(indexed("mcSticla_", n));
                // A bottle still in its place has rotation 0; the level turns it to 180 when it is
                // taken.
                if (!b.visible() || b.rotation() == 0) continue;
                // Held over its eye: one drop at a time.
                if (b.at("mc").look() == 1) press(sc.d, Driver::centre(sc.must(indexed("pers/hitMc_", n))));
                // While "mc" is away from frame 1 a drop is still falling, and this tick lets it
                // finish before the next press.
                sc.d.ticks(1);
                return;
            }
            // No bottle is held, so the first one left is taken. Going from 0 to 1 also suits a
            // guided visit, which offers them in that order.
            for (int n = 0; n < 2; ++n) {
                auto& b = sc.must(indexed("mcSticla_", n));
                if (!b.visible()) continue;
                press(sc.d, Driver::centre(b));
                return;
            }
            sc.d.ticks(1);
        },
        [&] { return sc.signature(); }, "eye drops", where);
}

bool lenses(const SolverScene& sc, std::string& where) {
    auto& lens = sc.must("mcLentila");
    return drive(
        sc.d, [&] { return sc.rowOpen(4); },
        [&] {
            for (int i = 0; i < 3; ++i) {
                // The chart's frame is one above the button index: frame 3 wants button 2, and its
                // slot is right at frame 4.
                int wanted = sc.must(indexed("mcHarta/mc", i + 1)).look() - 1;
                auto& slot = sc.must(indexed("mcAparat/mcLentila_", i));
                auto* button = sc.at(lensButton(wanted));
                // Slots that are already right are passed over, which fills them in the order a
                // guided visit asks for. A missing button is passed over too, as the level removes
                // the buttons when the phase ends.
                if (slot.look() == wanted + 2 || !button) continue;
                Vec2 from = Driver::centre(*button);
                sc.d.pressAt(from);
                // The lens takes this frame as soon as a press is accepted, so any other frame
                // means that nothing was picked up.
                if (lens.look() != wanted + 2) {
                    // The device is still on its way: the buttons do not take presses yet.
                    sc.d.releaseAt(from);
                    sc.d.ticks(1);
                    return;
                }
                // The level tests the slot's "hitMc" part, so the drag ends at its centre and not
                // at the slot's.
                Vec2 to = Driver::centre(slot.at("hitMc"));
                sc.d.glide(from, to, 40);
                sc.d.releaseAt(to);
                return;
            }
            sc.d.ticks(1);
        },
        [&] { return sc.signature(); }, "lenses", where);
}

bool glasses(const SolverScene& sc, std::string& where) {
    auto& on = sc.must("mcOchelari");
    return drive(
        sc.d, [&] { return sc.resultUp(); },
        [&] {
            // The level raises this alpha to 1 with the first pair it accepts; from then on Ready
            // takes taps.
            if (on.alpha() < 1) {
                // The dearest glasses owned; a first visit takes only the first pair.
                for (int g = 5; g >= 0; --g)
                    if (sc.must(glassesButton(g)).look() == 2) {
                        sc.d.tapAt(Driver::centre(sc.must(glassesButton(g))));
                        break;
                    }
                // A guided visit ignores the other buttons, which leaves the alpha below 1 after
                // the first tap, so button 0 is tried in the same step.
                if (on.alpha() < 1) sc.d.tapAt(Driver::centre(sc.must(glassesButton(0))));
                return;
            }
            // Ready lies outside the eye scene, so it is looked up through the driver. Repeated
            // taps do no harm, because the level drops its handler after the first.
            if (auto* ready = sc.d.find("levelHud/plReady")) sc.d.tapAt(Driver::centre(*ready));
            sc.d.ticks(1);
        },
        [&] { return sc.signature(); }, "glasses", where);
}

}  // namespace

bool playEyePhase(Driver& d, int row, std::string& where) {
    auto sc = eyeScene(d);
    // The scene's frame runs one ahead of the row: row 1 plays on frame 2. Waiting for it keeps a
    // loop from acting on the choice page.
    if (!sc.wait([&] { return sc.look() == row + 1; }, "starting phase " + std::to_string(row), where))
        return false;
    switch (row) {
        case 1:
            return sightTest(sc, where);
        case 2:
            return drops(sc, where);
        case 3:
            return lenses(sc, where);
        default:
            return glasses(sc, where);
    }
}

bool playEyeRow(Driver& d, int row, int option, std::string& where) {
    auto sc = eyeScene(d);
    // Each part runs after the one before has succeeded, so a failure stops the row there.
    return sc.wait([&] { return sc.rowOpen(row); }, "waiting for row " + std::to_string(row), where) &&
           sc.choose(row, option, where) && playEyePhase(d, row, where);
}

bool playEye(Driver& d, const std::vector<int>& options, std::string& where) {
    for (int row = 1; row <= 4; ++row) {
        // A list shorter than four leaves the later rows on option 0: with one option given, row 2
        // has index 1 and falls back.
        int option = row - 1 < int(options.size()) ? options[std::size_t(row - 1)] : 0;
        if (!playEyeRow(d, row, option, where)) return false;
    }
    return eyeScene(d).finish(where);
}

}  // namespace curavel::autoplay
