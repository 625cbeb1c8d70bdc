#include "lobby/Curavel.h"

#include "levels/stations.h"
#include "lobby/animClienti.h"
#include "lobby/tasks/taskBarClass.h"
#include "lobby/xpBar.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/idleHint.h"
#include "reusables/lobbyCounters.h"
#include "reusables/needRule.h"
#include "reusables/shopTables.h"
#include "reusables/shuffleArrayClass.h"
#include "screens/promotion/interstitialaAs.h"
#include "screens/shop/shopClass.h"

namespace curavel {

using namespace engine;

namespace {
const char* const kFurnishings[5] = {"receptie", "scaune", "usa", "podea", "pereti"};
const char* const kSlotPrefix[3] = {"f_", "s_", "t_"};
}  // namespace

Curavel::Curavel(Game& game, DisplayObject& root, const LobbyData& data)
    : Screen(game.rt()),
      game_(game),
      root_(root),
      data_(data),
      walks_(data.walks),
      actionChannel_(*this, game.var()),
      clientChannel_(*this, game.var()),
      ambulanceChannel_(*this, game.var()) {}

Curavel::~Curavel() {
    hint_.reset();
    closeMoreGames();
    disableLobby();
    disableElem();
    rt().input().stopDrag();
}

void Curavel::addStage() { updateStage(); }

const char* Curavel::stationName(int station) {
    return stations()[static_cast<std::size_t>(station)].lobbyName;
}

DisplayObject& Curavel::text(DisplayObject& in, const char* name) {
    if (auto* t = in.descendant(name)) return *t;
    return in.at(name);  // throws naming what is missing
}

DisplayObject& Curavel::chair(int i) { return lobbyMc_->at("clientS_" + std::to_string(i)); }

DisplayObject& Curavel::slot(int group, int index) {
    return lobbyMc_->at(kSlotPrefix[group] + std::to_string(index));
}

void Curavel::ensureScene() {
    // A level removes the scene; every visit starts from a fresh copy of it.
    if (auto* existing = root_.child("lobbyMc")) {
        lobbyMc_ = existing->self();
    } else {
        lobbyMc_ = rt().layouts().build("lobby_scene");
        lobbyMc_->setName("lobbyMc");
        lobbyMc_->setPresentIn({2});
        std::size_t at = root_.children().size();
        if (auto* hud = root_.child("mcPunctaj")) at = root_.indexOf(*hud);
        root_.addChildAt(lobbyMc_, at);
    }
    auto& walks = walks_;
    camera_.w = walks.w;
    camera_.h = walks.h;
}

std::vector<int> Curavel::unlockedNeeds() {
    // From the record, not the looks: a station previewed in the shop is not open yet.
    auto& save = *game_.var().saveDataObject;
    std::vector<int> u;
    for (int i = 0; i < 5; ++i)
        if (stationBuilt(i) && save.at("levelStation", static_cast<std::size_t>(i)) > 0) u.push_back(i + 1);
    return u;
}

int Curavel::drawNeed() {
    auto& var = game_.var();
    // The guided game always sends the customer to the first open station.
    if (tutorialRunning() && !_arrStatiiDeblocate.empty()) {
        var._actiuneS = 0;
        return _arrStatiiDeblocate.front();
    }
    Need n = needRule(_arrStatiiDeblocate, _clientRamas, var._actiuneS, rt().rng());
    var._actiuneS = n.position;
    return n.need;
}

// Every visit rebuilds the lobby from the record and the process-wide values, then either
// pays the customer just treated or starts the arrivals.
void Curavel::updateStage() {
    fromLevel_ = game_.var()._modul == "level";
    ensureScene();
    fromTitle_ = game_.var()._modul == "main";
    startVisit();
    restoreRecord();
    restoreFurnishings();
    restoreStations();
    // The customers who waited through the level, and the one who left it.
    seatTreatedAgain();
    restoreChairs();
    lobbyMc_->at("clientGo").setVisible(false);
    lobbyMc_->at("clientVenit").setAlpha(0);
    restoreDecorations();
    showCoins();
    homeView();
    hint_ = std::make_unique<idleHint>(
        rt(), game_.hint(), rootObj("mcHand"), [this] { return nextHint(); },
        [this] {
            // A hand over a station or a customer would have the child tap that instead.
            std::vector<DisplayObject*> places;
            for (int i = 0; i < 5; ++i) {
                places.push_back(&lobbyMc_->at(stationName(i)));
                places.push_back(&chair(i).at("hit"));
            }
            return places;
        });
    restWhenIdle(kRestAfterIdleMs);
    wireSettings();
    if (game_.var()._finLevel) {
        // The controls stay off until the reward sequence has run.
        rewardStart();
        return;
    }
    openForArrivals();
}

// Module, arrival looks, and nothing left over from a previous visit on show.
void Curavel::startVisit() {
    auto& var = game_.var();
    var._modul = "main";
    shuffleArray(var._arrOrdineClienti, rt().rng());
    for (auto& list : var._arrElemente1Lobby) list.clear();
    for (auto* name : {"mcPlaca", "popDelete", "mcSag"})
        if (auto* o = root_.child(name)) o->setVisible(false);
    restAmbulanceHud();
    for (auto* name : {"pesteMore", "mcSageata"})
        if (auto* o = lobbyMc_->child(name)) o->setVisible(false);
    lobbyMc_->setMouseChildren(true);
    // No shop is open as a visit starts, whatever the last one left.
    rootObj("btShop").setVisible(true);
    lookButtons();
    restoreTaskBars();
}

// The record's key groups, the XP bar, and the daily reset of spins and scratch cards.
void Curavel::restoreRecord() {
    auto& save = *game_.var().saveDataObject;
    int today = rt().clock().utcDayOfMonth();
    save.createMissingGroups(today);
    auto& bar = rootObj("mcBar");
    long xp = save.i("xp");
    text(bar, "txtProcent").setText(xpText(xp));
    text(bar, "txtLevel").setText(std::to_string(save.i("level")));
    bar.gotoAndStop(static_cast<int>(std::clamp(xp, 1L, kXpPerLevel)));
    if (save.i("day") != today) {
        save.set("day", today);
        save.set("spin", 1);
        save.set("scratch", 0);
    }
    refreshBadges();
}

void Curavel::restoreFurnishings() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    var._arrElemente2Lobby.clear();
    for (int i = 0; i < 5; ++i) {
        auto& f = lobbyMc_->at(kFurnishings[i]);
        f.gotoAndStop(static_cast<int>(save.at("arrValElem2", static_cast<std::size_t>(i))));
        var._arrElemente2Lobby.push_back(f.handle());
    }
}

void Curavel::restoreStations() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    var._arrStatiiLobby.clear();
    for (int i = 0; i < 5; ++i) {
        auto& s = lobbyMc_->at(stationName(i));
        // A station whose level is not built stays locked whatever the record holds.
        int level =
            stationBuilt(i) ? static_cast<int>(save.at("levelStation", static_cast<std::size_t>(i))) : 0;
        s.gotoAndStop(level + 1);
        stationX_[std::size_t(i)] = s.x();
        s.setMouseEnabled(false);
        s.setMouseChildren(false);
        var._arrStatiiLobby.push_back(s.handle());
        lobbyMc_->at("ban_" + std::to_string(i)).setVisible(false);
    }
    _arrStatiiDeblocate = unlockedNeeds();
}

// The decoration slots: bought ones show their look, empty ones are there but unseen.
void Curavel::restoreDecorations() {
    auto& var = game_.var();
    auto arrValElem = var.saveDataObject->value("arrValElem");
    for (std::size_t g = 0; g < 3; ++g)
        for (int s = 0; s < _nrElemSc[g]; ++s) {
            auto& slot = lobbyMc_->at(kSlotPrefix[g] + std::to_string(s));
            int look = arrValElem[g][static_cast<std::size_t>(s)].get<int>();
            slot.gotoAndStop(look);
            slot.setVisible(true);
            settleSlot(slot);
            if (auto* del = slot.child("mcDel")) del->setVisible(false);
            var._arrElemente1Lobby[g].push_back(slot.handle());
        }
}

void Curavel::showCoins() {
    auto& var = game_.var();
    var._mcPunctaj = rootObj("mcPunctaj").handle();
    text(rootObj("mcPunctaj"), "txtPunctaj").setText(std::to_string(var.saveDataObject->i("punctaj")));
}

// Settings is not one of the lobby's controls: wired once a visit and never switched off.
void Curavel::wireSettings() {
    auto& settingsButton = rootObj("bt_settings");
    on(settingsButton, PointerKind::Tap, [this](const PointerEvent&) { settingsGames(); });
    settingsButton.setHandCursor(true);
}

void Curavel::openForArrivals() {
    auto& save = *game_.var().saveDataObject;
    // The shop's tables exist from the first visit on.
    shopClass::prepareTables(game_, tutorialRunning());
    // The guided game starts over when it was left in its first step, and is given up when
    // it was left later; a level left before its end goes back to the step it belongs to.
    if (tutorialRunning() && (tutorialStep() == 0 || fromLevel_)) {
        loadTutorial();
        return;
    }
    save.set("_firstBol", false);
    if (save.i("nrTask") > 0)
        setTask();
    else
        save.set("taskBol", false);
    goClient();
    if (fromTitle_) loadInterWe();
    enableLobby();
    enableElem();
}

// A customer whose level was left before its end sits down again, on her own chair if
// nobody took it meanwhile; a finished treatment keeps nobody.
void Curavel::seatTreatedAgain() {
    auto& var = game_.var();
    int own = var._scaunTratat;
    var._scaunTratat = -1;
    if (var._finLevel || own < 0 || own > 4) return;
    int c = var._arrLocuriScaune[std::size_t(own)] == 0 ? own : -1;
    for (int i = 0; i < 5 && c < 0; ++i)
        if (var._arrLocuriScaune[std::size_t(i)] == 0) c = i;
    if (c < 0) return;
    var._arrLocuriScaune[std::size_t(c)] = 1;
    var._arrOrdineClientiScaun[std::size_t(c)] = var._clientTratat;
}

void Curavel::restoreChairs() {
    auto& var = game_.var();
    for (int i = 0; i < 5; ++i) {
        auto& c = chair(i);
        auto& bubble = c.at("bula");
        bubble.setMouseEnabled(false);
        if (auto* mc = c.child("mc")) {
            mc->setMouseEnabled(false);
            mc->setMouseChildren(false);
        }
        c.setAlpha(1);
        auto ui = static_cast<std::size_t>(i);
        if (var._arrLocuriScaune[ui] == 0) {
            c.setVisible(false);
            continue;
        }
        c.setVisible(true);
        c.gotoAndStop(var._arrOrdineClientiScaun[ui]);
        int need = drawNeed();
        bubble.gotoAndStop(need);
        bubble.setVisible(true);
        var._arrOrdineActiune[ui] = need;
        ++_clientRamas;
    }
}

void Curavel::refreshBadges() {
    auto& save = *game_.var().saveDataObject;
    showBadge(rootObj("btSpin"), save.i("spin"));
    showBadge(rootObj("btScratch"), save.i("scratch"));
}

void Curavel::soundClient(const std::string& name) { clientChannel_.play(name); }
void Curavel::stopClient() { clientChannel_.channel().stop(); }

void Curavel::homeView() {
    lobbyMc_->setScale(1);
    Vec2 p = camera_.positionFor(walks_.homeFocus, 1);
    lobbyMc_->setPosition(p.x, p.y);
}

void Curavel::loadStatie(int station, int look) {
    auto& var = game_.var();
    rt().input().stopDrag();
    root_.removeChild(*lobbyMc_);
    var._statie = station;
    var._modul = "level";
    var._finLevel = false;
    // Where she sits again should the level be left before its end.
    var._scaunTratat = tmpScaun;
    var._clientTratat = look;
    // The title screen ends this visit and starts the level after this dispatch.
    game_.hooks().startLevel(station, look);
}

}  // namespace curavel
