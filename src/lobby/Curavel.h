#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/platform/screen.h"
#include "lobby/lobbyCamera.h"
#include "lobby/lobbyData.h"
#include "reusables/ButtonClass.h"
#include "reusables/effectSound.h"
#include "reusables/idleHint.h"

namespace curavel {

class Game;
class animClienti;
class shopClass;
class interstitialaAs;
class taskBarClass;

// The lobby controller, made anew for every lobby visit: scene restore, customer
// arrivals and station choice, the lobby's controls and camera.
class Curavel : public engine::Screen {
public:
    // The station object in the lobby scene.
    static const char* stationName(int station);

    Curavel(Game& game, engine::DisplayObject& root, const LobbyData& data);
    ~Curavel() override;

    void addStage();
    void updateStage();

    // Arrivals and station choice.
    void goClient();
    void htApare();
    void anim1();
    void alegeClient(int chair);
    void alegeStatie(int station);
    void cumparaStatie();
    void corectStatie();
    void gresitStatie();
    void goStartClient();
    void loadStatie(int station, int look);

    // Return from treatment: the reward.
    void rewardStart();
    void loadInterAdmob();
    void closeAdMob();
    void primesteBanut(int station);
    void finalAnimBan();
    void clickBan();
    void actualizeazaBani();
    void animPunctaj();
    void reiaGame();
    void animXPPuncte();
    void finalAnimPunctaj();
    void levelUP();
    void finalAnimLevelUp();
    int bani() const { return _bani; }
    // The house promotion: shown on entering from the title and on reaching level 2.
    void loadInterWe();
    void closeInterWe();

    // The ambulance emergency that comes with every third customer: the icon on offer, the
    // view out to the ambulance and back, and the bonus coin.
    void arataIconUrgenta();
    void finalTweenIcon();
    void dispareIconUrgenta();
    void trimiteUrgenta();
    void finaltweenLobby1();
    void clickAmbulanta();
    void tween2Lobby();
    void anim2Ambulanta();
    void dispareIconAmbulanta();
    void restartTimpUrgenta();
    void arataBanutAmbulanta();
    void finalTweenBanut();
    void iaBanutAmbulanta();
    void resetBanAmbulanta();
    void reversePunctaj2();
    bool urgentaOnOffer() const { return _bolUrgenta; }
    bool urgentaComing() const { return iconSlide_.running(); }
    // From the tap on the icon until the view is home again.
    bool ambulanceAway() const { return ambulanceAway_; }

    // Controls and camera.
    void enableLobby();
    void disableLobby();
    void enableElem();
    void disableElem();
    void downLobby();
    void upLobby();
    void onZoom(double fx, double fy);
    void goShop();
    void closeShop();
    void goGameSpin();
    void goGameScratch();
    void closeGame();
    void moreGames();
    void closeMoreGames();
    void settingsGames();
    void homeView();

    // The lobby side of a shop purchase: placing a decoration in a slot, confirming a
    // previewed furnishing, station level or item, and deleting a placed decoration.
    void animElementeShop(int slot);
    void reverseAlphaAnim(int slot);
    void clickElemente(int slot);
    void acceptElem();
    void respingElem();
    // Leaves the choice of a slot with nothing placed, as the red button leaves the plate.
    void leavePlacing();
    void clickDeleteElem(int group, int slot);
    void deleteElem();
    void yesDelete();
    void noDelete();
    // The task chain: the bar, the check after a customer or a purchase, the completed-task
    // bar, the generated tasks from level 8 on, and the task list pop-up.
    void setTask();
    void verifyCompletTask();
    void finalTaskBar();
    void finalTween();
    void htTask();
    void adaugaTaskuri();
    void loadTaskBar();
    void closeTask();
    // Carrying a seated customer by drag: she follows the finger and is sent from where
    // she is dropped, as a tap on her and then on the station would send her.
    void pressClient(int chair);
    void liftClient();
    void dropClient(engine::Vec2 at);
    // A locked station answers a tap: it shakes and says so.
    void lockedStation(int station);

    // What tests and the autoplay read.
    int clientRamas() const { return _clientRamas; }
    int clientVenit() const { return _clientVenit; }
    int clientAles() const { return _clientAles; }
    bool lobbyEnabled() const { return lobbyOn_; }
    bool dragging() const { return !_dragBol; }
    const std::vector<int>& statiiDeblocate() const { return _arrStatiiDeblocate; }
    engine::DisplayObject& lobby() { return *lobbyMc_; }
    LobbyCamera& camera() { return camera_; }
    const LobbyWalks& walks() const { return data_.walks; }
    std::int64_t nextArrivalMs() const { return nextArrivalMs_; }
    shopClass* shop() { return bb_.get(); }
    bool shopOpen() const { return _openShop; }
    // The bonus screen open over the lobby, if any.
    engine::Screen* miniGame() const { return miniGame_.get(); }
    bool slotsBlinking() const { return _bolAnimElem; }
    taskBarClass* taskList() { return taskList_.get(); }
    bool completingTask() const { return completingTask_; }
    int carried() const { return carried_; }
    // What the idle hand points at now; null while it is away.
    engine::DisplayObject* hintTarget() const;
    // The guided first game: running, its step, and what its arrow points at (null while no
    // arrow is on show). The idle hand stays away while an arrow shows.
    bool tutorialRunning() const;
    int tutorialStep() const;
    engine::DisplayObject* tutorialTarget() const;
    void loadTutorial();
    void clickStatieTutorial();

private:
    engine::DisplayObject& rootObj(const char* name) { return root_.at(name); }
    engine::DisplayObject& chair(int i);
    // A text field somewhere inside `in`, wherever the layout nests it.
    static engine::DisplayObject& text(engine::DisplayObject& in, const char* name);
    void ensureScene();
    // The steps of a visit's set-up, in order.
    void startVisit();
    void restoreRecord();
    void restoreFurnishings();
    void restoreStations();
    void restoreChairs();
    void restoreDecorations();
    void showCoins();
    void wireSettings();
    void openForArrivals();
    std::vector<int> unlockedNeeds();
    int drawNeed();
    void walkTo(engine::DisplayObject& o, engine::Vec2 to, double seconds, std::function<void()> then);
    // The phases of a customer walking in.
    void walkToReception();
    void leaveReception();
    void sitDown();
    // The steps of paying a treated customer.
    int gradeAndPay(int station);
    void showCoin(int station, int grade);
    void seatExtraCustomers(int count);
    void setWalking(engine::DisplayObject& walker, bool on);
    void sendToStation(int station);
    void selectClient(int chair);
    void watchPointer();
    void seatTreatedAgain();
    int stationAt(engine::Vec2 stagePoint);
    bool shopOpens();
    void shake(int station, std::size_t step = 0);
    // The next useful thing for the idle hand: a waiting customer, then her station.
    idleHint::Aim nextHint();
    engine::DisplayObject* slotToShow();
    void refreshBadges();
    void openShopPanel();
    void slideShop(double y, std::function<void()> then = {});
    void slideShopIn();
    bool choosing() const;
    void reopenShopAfterPurchase();
    void resumeLobby();
    void itemChosen();
    void showItemOnPlate();
    void showPlate();
    void focusPreview();
    void dimStations(bool dim);
    void settleSlot(engine::DisplayObject& slot);
    engine::DisplayObject& slot(int group, int index);
    void showStationLevel(int station);
    engine::DisplayObject& taskBar();
    engine::DisplayObject& taskDoneBar();
    void restoreTaskBars();
    void showTaskAfterTreatment();
    void countTreatedCustomer(int station);
    // The guided first game's hooks into the lobby's operations.
    void enableTutorialControls();
    bool tutorialArrowOnShow() const;
    void pointInScene(engine::DisplayObject& target);
    void pointWhenLive(std::function<void()> point);
    void pointOnTop(engine::DisplayObject& target, bool fromBelow);
    void bob(engine::DisplayObject& arrow, double restY, double by);
    void hideArrows();
    void showAsHint(engine::DisplayObject& arrow);
    engine::DisplayObject& tutorialSlot();
    void enableTutorialShopButton();
    void tutorialTaskListClosed();
    void endTutorial();
    void openMiniGame(std::unique_ptr<engine::Screen> screen, engine::DisplayObject& view);
    void lookButtons();
    // A customer on her way to a station takes the emergency's place.
    void withdrawUrgenta();
    void restAmbulanceHud();
    void panView(engine::Vec2 focus, std::function<void()> then);
    void bounceCounter(std::function<void()> then);
    void soundClient(const std::string& name);
    void stopClient();

    Game& game_;
    engine::DisplayObject& root_;
    const LobbyData& data_;
    const LobbyWalks& walks_;
    engine::DisplayPtr lobbyMc_;
    LobbyCamera camera_;
    EffectChannel actionChannel_, clientChannel_, ambulanceChannel_;

    // Controller fields, one set per visit.
    int _clientVenit = 0, _clientRamas = 0, _clientAles = -1;
    bool _firstClient = true, _bolStatie = false;
    std::vector<int> _arrStatiiDeblocate;
    int _nrAnim = 0, _actiune = 0, _locScaun = 0, tmpScaun = 0, tmpStatie = 0;
    std::int64_t _timpD = 0;
    bool _dragBol = true, _openShop = false;
    int _bani = 0, _valXP = 0;
    bool _bolElem = false;
    bool _bolAnimElem = false;
    int _tmpEl = 0, _catEl = 0, _currFrame = 1;
    int placingGroup_ = 0;  // the slot group being placed in, kept from the choice
    int coinStation_ = 0;
    engine::Vec2 coinHome_;
    engine::DisplayPtr animXP_, animLevelUp_, waitFer_;
    engine::Scope barFill_;
    void cancelBarFill() { barFill_.cancelAll(); }
    std::array<int, 3> _nrElemSc{24, 7, 12};

    bool lobbyOn_ = false, elemOn_ = false;
    engine::Scope lobbyControls_, elemControls_;
    std::vector<std::unique_ptr<ButtonClass>> buttons_;
    engine::Timers::Handle arrival_;
    std::int64_t nextArrivalMs_ = -1;
    std::unique_ptr<animClienti> walk_;
    std::unique_ptr<engine::Screen> miniGame_;
    std::unique_ptr<engine::Screen> level_;
    std::unique_ptr<shopClass> bb_, leavingShop_;
    engine::DisplayPtr plate_, popDelete_;
    engine::Scope placingControls_, plateControls_, deleteControls_;
    bool wakeAfterDelete_ = false;
    engine::Vec2 pressedAt_{};  // where the last press on the lobby went down

    int carryCandidate_ = -1, carried_ = -1;
    engine::Vec2 pressPoint_, carriedHome_;
    std::size_t carriedDepth_ = 0;
    double carriedScale_ = 1;
    bool coinWaiting_ = false;
    std::array<double, 5> stationX_{};
    std::unique_ptr<idleHint> hint_;
    std::unique_ptr<interstitialaAs> promo_;
    engine::Scope moreGamesShown_;
    bool fromTitle_ = false;
    std::unique_ptr<taskBarClass> taskList_;
    bool completingTask_ = false;
    bool _firstBolTask = true;
    bool tutorialShop_ = false, fromLevel_ = false;
    std::function<void()> arrowWhenLive_;
    engine::Scope arrowBob_;
    engine::DisplayHandle arrowTarget_;

    bool _bolUrgenta = false, _trimisUrgenta = false, ambulanceAway_ = false;
    engine::Timers::Handle _timpUrgenta;
    engine::Tweens::Handle iconSlide_;
    engine::Vec2 amb1Home_, amb2Home_;
};

}  // namespace curavel
