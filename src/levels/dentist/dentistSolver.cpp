#include "levels/dentist/dentistSolver.h"

#include <sstream>

#include "levels/frame/solverSteps.h"

namespace curavel::autoplay {

using engine::DisplayObject;
using engine::Vec2;

namespace {

const std::string kScene = "level_dentist";

struct Mouth {
    Driver& d;
    DisplayObject& at(const std::string& name) {
        auto* o = d.find(kScene + "/" + name);
        if (!o) throw std::runtime_error("dentist solver: no " + kScene + "/" + name);
        return *o;
    }
    DisplayObject& tooth(int i) { return at("dinte_" + std::to_string(i)); }
    // The first tooth showing `look` (and, for look 3, still in or out of its gap).
    DisplayObject* first(int look, bool pulled = false) {
        for (int i = 0; i < 12; ++i) {
            auto& t = tooth(i);
            if (t.look() == look && (look != 3 || t.at("mc").visible() != pulled)) return &t;
        }
        return nullptr;
    }
    std::string signature() {
        std::ostringstream s;
        for (int i = 0; i < 12; ++i) {
            auto& mc = tooth(i).at("mc");
            s << tooth(i).look() << mc.visible() << int(mc.alpha() * 100) << ',';
        }
        auto& cleste = at("mcCleste");
        s << '/' << int(at("mcTava").x()) << '/' << cleste.at("mc").alpha() << cleste.at("mcBun").alpha();
        s << '/' << at("baraScor").look() << at("mcInd").look() << at("mcInd").visible();
        s << '/' << (d.find("popUpBuy") != nullptr) << (d.find("popUpCoins") != nullptr)
          << (d.find("popUpShare") != nullptr);
        return s.str();
    }
    bool phaseOver(int row) { return row < 4 ? rowOpen(d, kScene, row + 1) : d.find("popUpShare") != nullptr; }
};

// Brush, drill or scraper: rests on the first tooth with the problem until it is clean.
bool fadePhase(Driver& d, Mouth& m, int row, int look, std::string& where) {
    return drive(
        d, [&] { return m.phaseOver(row); },
        [&] {
            if (auto* t = m.first(look))
                d.moveTo(Driver::centre(t->at("mc")));
            else
                d.ticks(1);
        },
        [&] { return m.signature(); }, "treating teeth of look " + std::to_string(look), where);
}

// Pliers: grip a bad tooth, leave it on the tray, take the new one into the same gap.
bool pullPhase(Driver& d, Mouth& m, std::string& where) {
    auto& cleste = m.at("mcCleste");
    return drive(
        d, [&] { return m.phaseOver(3); },
        [&] {
            DisplayObject* target = nullptr;
            if (cleste.at("mcBun").alpha() > 0)
                target = m.first(3, true);
            else if (cleste.at("mc").alpha() > 0)
                target = &m.at("mcTava");
            else
                target = m.first(3, false);
            if (!target) {
                d.ticks(1);
                return;
            }
            auto* grip = target->child("hitMc");
            d.moveTo(Driver::centre(grip ? *grip : *target));
        },
        [&] { return m.signature(); }, "pulling teeth", where);
}

}  // namespace

bool playDentistRow(Driver& d, int row, int option, std::string& where) {
    Mouth m{d};
    auto sig = [&] { return m.signature(); };
    if (!waitUntil(
            d, [&] { return rowOpen(d, kScene, row); }, sig, "waiting for row " + std::to_string(row), where))
        return false;
    return chooseOption(d, kScene, row, option, sig, where) && finishDentistPhase(d, row, where);
}

bool finishDentistPhase(Driver& d, int row, std::string& where) {
    Mouth m{d};
    return row == 3 ? pullPhase(d, m, where) : fadePhase(d, m, row, row, where);
}

bool playDentistToResult(Driver& d, const std::vector<int>& options, std::string& where) {
    for (int row = 1; row <= 4; ++row) {
        int option = row - 1 < int(options.size()) ? options[std::size_t(row - 1)] : 0;
        if (!playDentistRow(d, row, option, where)) return false;
    }
    Mouth m{d};
    return waitUntil(
        d, [&] { return d.find("popUpShare/bt_cont") != nullptr; }, [&] { return m.signature(); },
        "waiting for the result page", where);
}

bool playDentist(Driver& d, const std::vector<int>& options, std::string& where) {
    if (!playDentistToResult(d, options, where)) return false;
    d.tapAt(Driver::centre(*d.find("popUpShare/bt_cont")));
    return true;
}

}  // namespace curavel::autoplay
