/*
 * Plays the flu level with simulated touches, one row after another: it waits for the row to open,
 * chooses an option and then loops until the next row opens or the result page is up. Each loop
 * gives `drive` an end test, one small step, a signature of the scene and a name for the stuck
 * state. The steps read the scene afresh each time and carry almost nothing over, so a phase can
 * be taken up halfway.
 */
#include "levels/flu/fluSolver.h"

#include <sstream>

#include "levels/frame/solverSupport.h"

namespace curavel::autoplay {

using engine::DisplayObject;
using engine::Vec2;

namespace {

// What changes while the level moves on (not where the tools are carried).
std::string fluState(const SolverScene& sc) {
    std::ostringstream s;
    auto add = [&](const char* name) {
        // An object that is absent adds nothing. Alpha is cut to whole percents, so 0.456 is
        // written as 45 and a slow fade still shows up as change.
        if (auto* o = sc.at(name)) s << '/' << o->visible() << o->look() << int(o->alpha() * 100);
    };
    for (int i = 0; i < 3; ++i) add(("locS_" + std::to_string(i)).c_str());
    for (int i = 0; i < 4; ++i) add(("locI_" + std::to_string(i)).c_str());
    for (auto* n : {"mcSeringaTrage/mc", "mcSeringaImpinge/mc", "mcSeringaImpinge", "mcTermometru/mcMask",
                    "mcSticla_0", "mcSticla_1", "mcSticla_0/mc", "mcSticla_1/mc", "animSwipe", "mcStetoscop"})
        add(n);
    // The ice pack phase changes little but this mask, which slides from -150 to 0; without it the
    // filling bar would look like a standstill.
    if (auto* m = sc.at("baraLoad/mcMask")) s << '/' << int(m->x());
    for (int i = 0; i < 2; ++i)
        if (auto* t = sc.at("mcPast/locS_" + std::to_string(i) + "/txtPast"); t && t->text())
            s << '/' << t->text()->value;
    return s.str();
}

SolverScene fluScene(Driver& d) {
    SolverScene sc{d, "level_flu", {}};
    // The lambda holds the driver and not `sc`, which is a local about to be returned. The driver
    // must outlive the scene built here.
    sc.state = [&d] { return fluState(SolverScene{d, "level_flu", {}}); };
    return sc;
}

Vec2 centreOf(DisplayObject& o) { return Driver::centre(o); }

// Moves the finger, which carries `tool` by its origin, until the tool's tip is on `target`.
void bringTip(Driver& d, DisplayObject& tool, DisplayObject& target) {
    // The offset from tip to finger stays the same while the tool is carried, so it is added to
    // the target. With the finger at (100, 100), the tip at (90, 130) and the target at (200,
    // 300), the finger glides to (210, 270).
    Vec2 finger = d.rt().input().pointer();
    Vec2 tip = centreOf(tool.at("hitMc"));
    Vec2 goal = centreOf(target);
    d.glide(finger, {goal.x + finger.x - tip.x, goal.y + finger.y - tip.y});
}

// A swipe through p_0 .. p_4 of `syringe`, released at the end.
void swipe(Driver& d, DisplayObject& syringe) {
    Vec2 from = centreOf(syringe.at("p_0"));
    d.pressAt(from);
    // Each point is looked up just before its leg, and the finger stays down through all of them,
    // so the level sees one unbroken swipe.
    for (int i = 1; i < 5; ++i) {
        Vec2 to = centreOf(syringe.at("p_" + std::to_string(i)));
        d.glide(from, to, 8);
        from = to;
    }
    d.releaseAt(from);
}

bool visibleLook(DisplayObject* o, int look) { return o && o->visible() && o->look() == look; }

bool carryTo(Driver& d, const SolverScene& sc, const char* tool, const char* target, int nextRow,
             std::string& where) {
    // No press is needed, because the level itself puts the tool on the finger when the phase
    // starts. Once it takes the tool off again at the target, the step just lets time pass until
    // the next row opens.
    return drive(
        d, [&] { return sc.rowOpen(nextRow); },
        [&] {
            auto& t = sc.must(tool);
            if (d.rt().input().dragging() == &t)
                bringTip(d, t, sc.must(target));
            else
                d.ticks(1);
        },
        [&] { return sc.signature(); }, std::string("carrying ") + tool, where);
}

bool stethoscope(Driver& d, const SolverScene& sc, std::string& where) {
    return drive(
        d, [&] { return sc.rowOpen(4); },
        [&] {
            DisplayObject* next = nullptr;
            bool listening = false;
            // Look 1 is a spot still to be heard and look 2 one being heard, during which the
            // solver waits. Taking the lowest open spot also fits a guided visit, which accepts
            // them in the order 0, 1, 2.
            for (int i = 0; i < 3; ++i) {
                auto* s = sc.at("locS_" + std::to_string(i));
                listening = listening || visibleLook(s, 2);
                if (visibleLook(s, 1) && !next) next = s;
            }
            if (listening || !next) {
                d.ticks(1);
                return;
            }
            // Picks it up wherever it lies (or holds it on where it is carried), then to the spot.
            auto& st = sc.must("mcStetoscop");
            d.pressAt(centreOf(st.at("hitMc")));
            bringTip(d, st, *next);
            // The finger is not lifted here, since the level puts the stethoscope down as soon as
            // it finds the finger up.
            d.ticks(3);
        },
        [&] { return sc.signature(); }, "stethoscope", where);
}

bool syringes(Driver& d, const SolverScene& sc, std::string& where) {
    int tries = 0;
    return drive(
        d, [&] { return sc.rowOpen(5); },
        [&] {
            auto& trage = sc.must("mcSeringaTrage");
            auto& impinge = sc.must("mcSeringaImpinge");
            if (trage.visible()) {
                if (trage.at("mc").look() == 1)
                    swipe(d, trage);
                else
                    d.ticks(1);
                return;
            }
            // Any look but 1 means the plunger is still moving from a swipe, so there is nothing
            // to do yet.
            if (!impinge.visible() || impinge.at("mc").look() != 1) {
                d.ticks(1);
                return;
            }
            // The hint shows once the syringe sits on a spot, which is when the level waits for
            // the swipe.
            if (sc.must("animSwipe").visible()) {
                swipe(d, impinge);
                return;
            }
            if (d.rt().input().dragging() != &impinge) {
                d.ticks(1);
                return;
            }
            // Each still-open spot in turn: a first visit takes only the one it shows.
            std::vector<DisplayObject*> open;
            for (int i = 0; i < 4; ++i)
                if (auto* s = sc.at("locI_" + std::to_string(i)); visibleLook(s, 1)) open.push_back(s);
            if (open.empty()) {
                d.ticks(1);
                return;
            }
            // A guided visit accepts just one of the open spots, so the tries go round them: with
            // two open, tries 0, 1 and 2 go to the first, the second and the first again.
            bringTip(d, impinge, *open[std::size_t(tries++) % open.size()]);
            d.ticks(2);
        },
        [&] { return sc.signature(); }, "syringes", where);
}

bool pills(Driver& d, const SolverScene& sc, std::string& where) {
    auto& give = sc.must("giveSticla");
    return drive(
        d, [&] { return sc.resultUp(); },
        [&] {
            for (int i = 0; i < 2; ++i) {
                auto& b = sc.must("mcSticla_" + std::to_string(i));
                // The chosen bottle is the one standing exactly on the marker. The exact
                // comparison works because the level copies the marker's own coordinates to the
                // bottle.
                if (!b.visible() || b.x() != give.x() || b.y() != give.y()) continue;
                if (b.at("mc").look() == 1)
                    d.tapAt(centreOf(sc.must("gura")));
                else
                    d.ticks(1);
                return;
            }
            // No bottle is at the mouth, so the first visible one is tapped. Emptied bottles are
            // hidden, and going from 0 up suits the order of a guided visit.
            for (int i = 0; i < 2; ++i) {
                auto& b = sc.must("mcSticla_" + std::to_string(i));
                if (!b.visible()) continue;
                d.tapAt(centreOf(b));
                d.ticks(2);
                return;
            }
            d.ticks(1);
        },
        [&] { return sc.signature(); }, "pills", where);
}

}  // namespace

bool playFluPhase(Driver& d, int row, std::string& where) {
    auto sc = fluScene(d);
    switch (row) {
        case 1:
            return carryTo(d, sc, "mcTermometru", "pers/hitMc", 2, where);
        case 2:
            return carryTo(d, sc, "mcGheata", "pers/hit2Mc", 3, where);
        case 3:
            return stethoscope(d, sc, where);
        case 4:
            return syringes(d, sc, where);
        default:
            return pills(d, sc, where);
    }
}

bool playFluRow(Driver& d, int row, int option, std::string& where) {
    auto sc = fluScene(d);
    if (!sc.wait([&] { return sc.rowOpen(row); }, "waiting for row " + std::to_string(row), where))
        return false;
    return sc.choose(row, option, where) && playFluPhase(d, row, where);
}

bool playFluToResult(Driver& d, const std::vector<int>& options, std::string& where) {
    for (int row = 1; row <= 5; ++row) {
        // A row without an entry gets option 0: with options {2, 1}, rows 3 to 5 are played with
        // option 0.
        int option = row - 1 < int(options.size()) ? options[std::size_t(row - 1)] : 0;
        if (!playFluRow(d, row, option, where)) return false;
    }
    return true;
}

bool playFlu(Driver& d, const std::vector<int>& options, std::string& where) {
    return playFluToResult(d, options, where) && fluScene(d).finish(where);
}

}  // namespace curavel::autoplay
