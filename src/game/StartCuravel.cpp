/*
 * Leads the player between the title, the lobby and the levels, which share one root object. The
 * constructor checks that root and fills the game's hooks, through which other screens ask for a
 * change; addStage() then builds the services, the settings layout and the music before the title
 * buttons take input. Changes of screen are deferred, and the old screen is released before the
 * next one is built. The settings pop-up lives beside them and can hold back callbacks until it
 * closes.
 */
#include "game/StartCuravel.h"

#include "levels/stations.h"
#include "lobby/Curavel.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/ads/adsClass.h"
#include "reusables/ads/demoAdNetwork.h"
#include "reusables/playSoundB.h"
#include "reusables/rating/desktopRatingPrompt.h"
#include "reusables/rating/rateAppClass.h"
#include "reusables/settingsClass.h"

namespace curavel {

using namespace engine;

StartCuravel::StartCuravel(Game& game, DisplayObject& root)
    : Screen(game.rt()),
      game_(game),
      root_(root),
      lobbyData_(LobbyData::load(game.rt().assets() / "data")),
      effects_(*this, game.var()) {
    // What the lobby and the levels reach on the root: without it the start stops here.
    requireObjects(root_, {"bt_play", "bt_settings0", "lobbyMc", "mcPunctaj/txtPunctaj", "mcBar/txtProcent",
                           "mcBar/txtLevel", "bt_settings", "btSpin/bula", "btScratch/bula", "btShop",
                           "levelHud/mcPunctaj1/txtPunctaj"});
    root_.gotoAndStop(1);
    auto& hooks = game_.hooks();
    hooks.startLevel = [this](int station, int look) { startLevel(station, look); };
    hooks.backToLobby = [this] { goStartGame(); };
    hooks.lastingEffect = [this](const std::string& name) { effects_.play(name); };
    hooks.openSettings = [this] { settingsGames(); };
    // Runs fn at once when no settings pop-up is open, otherwise queues it for closePop().
    hooks.whenNoPopUp = [this](std::function<void()> fn) {
        if (settings_)
            afterSettings_.push_back(std::move(fn));
        else
            fn();
    };
}

StartCuravel::~StartCuravel() {
    // The hooks capture this object, so they go first. The wrappers in the shared variables are
    // reset in this body because they refer to services that are members and are destroyed after
    // it.
    game_.hooks() = {};
    level_.reset();
    lobby_.reset();
    settings_.reset();
    game_.var().adsEv.reset();
    game_.var().rateAppVar.reset();
}

void StartCuravel::addStage() {
    auto& var = game_.var();
    // The services come before their wrappers, which are built on references to them.
    adNetwork_ = makeAdNetwork(rt());
    ratingPrompt_ = makeRatingPrompt(rt());
    var.rateAppVar = std::make_shared<rateAppClass>(rt(), *ratingPrompt_);
    var.adsEv = std::make_shared<adsClass>(rt(), *adNetwork_, var._videoBol);
    if (auto* f = root_.child("fer_loading")) root_.removeChild(*f);
    updateStage();
}

void StartCuravel::updateStage() {
    auto& var = game_.var();
    var._popSettings = rt().layouts().build("settings");
    // The music is given a button from the settings layout, so the layout has to be built first.
    music_ = std::make_unique<playSoundB>(rt(), var, "fundal", var._popSettings->at("bt_soundM"));
    enableGame();
}

void StartCuravel::enableGame() {
    // Without this guard a second call would add the handlers again and one tap would act twice.
    if (enabled_) return;
    enabled_ = true;
    auto& play = root_.at("bt_play");
    auto& settings = root_.at("bt_settings0");
    for (DisplayObject* b : {&play, &settings}) {
        on(*b, PointerKind::Over, [](const PointerEvent& e) { e.current->gotoAndStop(2); });
        on(*b, PointerKind::Out, [](const PointerEvent& e) { e.current->gotoAndStop(1); });
        b->setHandCursor(true);
    }
    on(play, PointerKind::Tap, [this](const PointerEvent&) { goGame(); });
    on(settings, PointerKind::Tap, [this](const PointerEvent&) { settingsGames(); });
}

void StartCuravel::disableGame() {
    if (!enabled_) return;
    enabled_ = false;
    for (auto* name : {"bt_play", "bt_settings0"}) {
        auto& b = root_.at(name);
        offAll(b);
        b.setHandCursor(false);
        b.gotoAndStop(1);
    }
}

// The title and the lobby share this one pop-up; opened in the lobby it stays over a level
// that starts meanwhile, until its X.
void StartCuravel::settingsGames() {
    if (settings_) return;
    disableGame();
    soundButton();
    settings_ = std::make_unique<settingsClass>(rt(), game_.var(), root_);
    // Closing destroys the pop-up whose view is sending this event, so it waits until the dispatch
    // is over.
    listen(settings_->view(), "closePop", [this](DisplayObject&) { defer([this] { closePop(); }); });
}

void StartCuravel::closePop() {
    soundButton();
    settings_.reset();
    // The title buttons come back only on look 1; in the lobby or a level they stay off.
    if (root_.look() == 1) enableGame();
    // The queue is emptied before the callbacks run, since one of them may open the settings again
    // and queue more.
    auto waiting = std::move(afterSettings_);
    afterSettings_.clear();
    for (auto& fn : waiting) fn();
}

void StartCuravel::goGame() {
    disableGame();
    soundButton();
    // What is left of the start comes first, with the title on show meanwhile.
    auto& finish = game_.hooks().finishStart;
    // When finishStart is set and returns true, the lobby waits for a deferred call; otherwise it
    // opens directly.
    if (finish && finish()) return defer([this] { enterLobby(); });
    enterLobby();
}

void StartCuravel::enterLobby() {
    auto& var = game_.var();
    var._idLog = "VuradEzizoz";
    // The player's record is opened before goStartGame() asks for the lobby.
    var.saveDataObject = game_.openRecord(var._idLog);
    if (auto* cover = root_.child("mcCover")) root_.removeChild(*cover);
    root_.gotoAndStop(2);
    goStartGame();
}

void StartCuravel::goStartGame() {
    defer([this] {
        // The level is destroyed before the lobby takes over the same root.
        level_.reset();
        lobby_ = std::make_unique<Curavel>(game_, root_, lobbyData_);
        root_.gotoAndStop(2);
        lobby_->addStage();
    });
}

void StartCuravel::startLevel(int station, int look) {
    // Counts requests at once, before the deferred part, so a station that yields no level is
    // counted too.
    ++levelsStarted_;
    defer([this, station, look] {
        lobby_.reset();
        level_ = makeLevel(game_, root_, station, look);
        // The lobby never sends a customer to a station without a level; should one
        // come anyway, she is back in a fresh lobby and nothing is paid.
        if (!level_) goStartGame();
    });
}

void StartCuravel::soundButton() { effects_.play("butoane"); }

}  // namespace curavel
