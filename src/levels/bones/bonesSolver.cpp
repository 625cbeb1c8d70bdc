#include "levels/bones/bonesSolver.h"

#include <cmath>
#include <sstream>

namespace curavel::autoplay {

using engine::DisplayObject;
using engine::Vec2;

namespace {

constexpr std::int64_t kStuckMs = 120000;
constexpr Vec2 kAside{880, 120};  // touches no wound, tray or cast

std::string scenePath(const std::string& name) { return "level_bones/" + name; }

// Steps the game while `step` acts; fails when `done` is not reached and the state that
// `signature` reads does not change for kStuckMs.
bool drive(Driver& d, const std::function<bool()>& done, const std::function<void()>& step,
           const std::function<std::string()>& signature, const std::string& what, std::string& where) {
    std::string last = signature();
    std::int64_t since = d.rt().clock().nowMs();
    while (!done()) {
        step();
        std::string now = signature();
        if (now != last) {
            last = now;
            since = d.rt().clock().nowMs();
        } else if (d.rt().clock().nowMs() - since >= kStuckMs) {
            where = what + " (state " + now + ")";
            return false;
        }
    }
    return true;
}

struct Scene {
    Driver& d;
    DisplayObject* at(const std::string& name) { return d.find(scenePath(name)); }
    DisplayObject& must(const std::string& name) {
        auto* o = at(name);
        if (!o) throw std::runtime_error("bones solver: no " + scenePath(name));
        return *o;
    }
    int look() {
        auto* s = d.find("level_bones");
        return s ? s->look() : 0;
    }
    Vec2 hitCentre(const std::string& name) {
        auto& o = must(name);
        if (auto* h = o.child("hitMc")) return Driver::centre(*h);
        return Driver::centre(o);
    }
    // What changes while the level moves on.
    std::string signature() {
        std::ostringstream s;
        s << look();
        if (auto* bar = at("baraScor")) s << '/' << bar->look();
        for (int i = 0; i < 6; ++i)
            if (auto* w = at("mcRana_" + std::to_string(i)))
                s << '/' << w->visible() << w->look() << int(w->at("mcSange").alpha() * 100);
        for (int i = 0; i < 6; ++i)
            if (auto* p = at("mcDrag_" + std::to_string(i))) s << '/' << p->visible();
        for (auto* n : {"mcVerif", "mcRola", "mcOase"})
            if (auto* o = at(n)) s << '/' << o->visible() << int(o->alpha() * 100) << o->look();
        if (auto* r = at("mcRola")) s << '/' << r->children().front()->look();
        if (auto* b = at("mcBandaj")) s << '/' << int(b->alpha() * 100) << b->at("mc").look();
        if (auto* g = at("mcGhips")) s << '/' << int(g->alpha() * 100);
        if (auto* t = at("mcTava")) s << '/' << int(t->x());
        s << '/' << (d.find("popUpBuy") != nullptr) << (d.find("popUpCoins") != nullptr)
          << (d.find("popUpShare") != nullptr);
        return s.str();
    }
};

bool waitState(Driver& d, Scene& sc, const std::function<bool()>& pred, const std::string& what,
               std::string& where) {
    return drive(
        d, pred, [&] { d.ticks(1); }, [&] { return sc.signature(); }, what, where);
}

bool rowOpen(Scene& sc, int row) {
    auto* b = sc.at("bt_" + std::to_string(row) + "0");
    return b && b->visible() && b->alpha() == 1;
}

// The check mark has just come up.
bool checking(Scene& sc) {
    auto& m = sc.must("mcVerif");
    return m.visible() && m.alpha() >= 1;
}

// The phase of `row` has closed: the next row is open, or the result page is up.
bool phaseOver(Scene& sc, int row) {
    return row < 4 ? rowOpen(sc, row + 1) : sc.d.find("popUpShare") != nullptr;
}

// Presses the option, buying it first when it is not owned.
bool choose(Driver& d, Scene& sc, int row, int option, std::string& where) {
    std::string name = "bt_" + std::to_string(row) + std::to_string(option);
    auto& b = sc.must(name);
    if (b.look() == 1) {
        d.pressAt(Driver::centre(b));
        d.releaseAt(Driver::centre(b));
        if (!waitState(
                d, sc, [&] { return d.find("popUpBuy/bt_0") != nullptr; }, "purchase pop-up for " + name,
                where))
            return false;
        d.tapAt(Driver::centre(*d.find("popUpBuy/bt_0")));
        if (!waitState(
                d, sc, [&] { return d.find("popUpCoins") || (!d.find("popUpBuy") && b.look() == 2); },
                "buying " + name, where))
            return false;
        if (d.find("popUpCoins")) {
            where = "not enough coins for " + name;
            return false;
        }
    }
    d.pressAt(Driver::centre(b));
    d.releaseAt(Driver::centre(b));
    return true;
}

DisplayObject* firstWound(Scene& sc, int look) {
    for (int i = 0; i < 6; ++i) {
        auto* w = sc.at("mcRana_" + std::to_string(i));
        if (w && w->visible() && w->look() == look) return w;
    }
    return nullptr;
}

bool tweezers(Driver& d, Scene& sc, std::string& where) {
    auto& penseta = sc.must("mcPenseta");
    return drive(
        d, [&] { return phaseOver(sc, 1); },
        [&] {
            if (penseta.at("mc").look() == 2) {
                d.moveTo(Driver::centre(sc.must("mcTava")));
            } else if (auto* w = firstWound(sc, 1)) {
                d.moveTo(Driver::centre(w->at("hitMc")));
            } else {
                d.ticks(1);
            }
        },
        [&] { return sc.signature(); }, "tweezers", where);
}

bool cotton(Driver& d, Scene& sc, std::string& where) {
    DisplayObject* target = nullptr;
    double lastAlpha = 2;
    int still = 0;
    return drive(
        d, [&] { return phaseOver(sc, 2); },
        [&] {
            auto* w = firstWound(sc, 2);
            if (!w) {
                d.ticks(1);
                return;
            }
            double a = w->at("mcSange").alpha();
            if (w != target || still > 5) {
                // Lift off first: a new wipe starts only after the cotton left every wound.
                d.moveTo(kAside);
                d.moveTo(Driver::centre(w->at("hitMc")));
                target = w;
                still = 0;
            } else {
                d.moveTo(Driver::centre(w->at("hitMc")));
                still = a < lastAlpha ? 0 : still + 1;
            }
            lastAlpha = a;
        },
        [&] { return sc.signature(); }, "cotton", where);
}

bool bandage(Driver& d, Scene& sc, std::string& where) {
    auto& rola = sc.must("mcRola");
    return drive(
        d, [&] { return phaseOver(sc, 3) || checking(sc); },
        [&] {
            if (!rola.visible() || rola.children().front()->look() != 1) {
                d.ticks(1);
                return;
            }
            // The option's roll picture, wherever the track slid it.
            Vec2 p = Driver::centre(rola.children().front()->at("roll_" + std::to_string(rola.look())));
            double s = rola.scaleX() < 0 ? -1 : 1;
            d.pressAt(p);
            for (int k = 1; k <= 6; ++k) d.moveTo({p.x + s * 15 * k, p.y + s * 15 * k});
            d.releaseAt({p.x + s * 90, p.y + s * 90});
        },
        [&] { return sc.signature(); }, "bandage", where);
}

bool plaster(Driver& d, Scene& sc, std::string& where) {
    auto& cast = sc.must("mcGhips");
    int n = 0;
    return drive(
        d, [&] { return phaseOver(sc, 4) || checking(sc); },
        [&] {
            auto b = cast.at("hitMc").boundsOnStage();
            double half = std::max(56.0, b.h / 2 - 4);
            Vec2 c = b.centre();
            d.moveTo({c.x, c.y + ((n++ % 2) ? half : -half)});
        },
        [&] { return sc.signature(); }, "plaster", where);
}

bool xrayReady(Scene& sc) {
    auto* b = sc.at("bt_0");
    return sc.look() == 1 && b && b->visible() && b->alpha() == 1;
}

bool treat(Driver& d, Scene& sc, int row, std::string& where) {
    return row == 1   ? tweezers(d, sc, where)
           : row == 2 ? cotton(d, sc, where)
           : row == 3 ? bandage(d, sc, where)
                      : plaster(d, sc, where);
}

bool choosePhase(Driver& d, Scene& sc, int row, const std::vector<int>& options, std::string& where) {
    int option = row - 1 < int(options.size()) ? options[std::size_t(row - 1)] : 0;
    return choose(d, sc, row, option, where) &&
           waitState(
               d, sc, [&] { return sc.look() == row + 2; }, "starting phase " + std::to_string(row), where) &&
           treat(d, sc, row, where);
}

// Each X-ray piece to its slot, until the first row opens.
bool xrayPieces(Driver& d, Scene& sc, std::string& where) {
    return drive(
        d, [&] { return rowOpen(sc, 1); },
        [&] {
            for (int k = 0; k < 6; ++k) {
                auto& piece = sc.must("mcDrag_" + std::to_string(k));
                if (!piece.visible()) continue;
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

}  // namespace

bool playBonesXray(Driver& d, std::string& where) {
    Scene sc{d};
    if (!waitState(d, sc, [&] { return xrayReady(sc); }, "waiting for the X-ray button", where)) return false;
    auto& bt = sc.must("bt_0");
    d.pressAt(Driver::centre(bt));
    d.releaseAt(Driver::centre(bt));
    if (!waitState(
            d, sc, [&] { return sc.must("mcDrag_0").visible(); }, "X-ray reveal", where))
        return false;
    return xrayPieces(d, sc, where);
}

bool playBonesRows(Driver& d, const std::vector<int>& options, std::string& where) {
    Scene sc{d};
    for (int row = 1; row <= 4; ++row) {
        if (!waitState(
                d, sc, [&] { return rowOpen(sc, row); }, "waiting for row " + std::to_string(row), where))
            return false;
        if (!choosePhase(d, sc, row, options, where)) return false;
    }
    return true;
}

bool playBonesToResult(Driver& d, const std::vector<int>& options, std::string& where) {
    Scene sc{d};
    return playBonesXray(d, where) && playBonesRows(d, options, where) &&
           waitState(
               d, sc, [&] { return d.find("popUpShare/bt_cont") != nullptr; }, "waiting for the result page",
               where);
}

bool playBones(Driver& d, const std::vector<int>& options, std::string& where) {
    Scene sc{d};
    bool done = false, ok = true;
    // One step from wherever the level stands, as the screen shows it.
    auto act = [&] {
        if (auto* cont = d.find("popUpShare/bt_cont")) {
            d.tapAt(Driver::centre(*cont));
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
        if (sc.look() == 2) {
            ok = xrayPieces(d, sc, where);
            return;
        }
        for (int row = 1; row <= 4; ++row)
            if (rowOpen(sc, row)) {
                ok = choosePhase(d, sc, row, options, where);
                return;
            }
        if (sc.look() >= 3 && sc.look() <= 6) {
            ok = treat(d, sc, sc.look() - 2, where);
            return;
        }
    };
    // Every step lets time go on, also one that found its part already done (a check mark
    // still fading, say).
    auto step = [&] {
        auto before = d.rt().clock().ticks();
        act();
        if (d.rt().clock().ticks() == before) d.ticks(1);
    };
    return drive(d, [&] { return done || !ok; }, step, [&] { return sc.signature(); }, "the bones level", where) &&
           ok;
}

}  // namespace curavel::autoplay
