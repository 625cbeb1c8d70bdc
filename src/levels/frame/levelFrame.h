#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/screen.h"
#include "reusables/effectSound.h"
#include "reusables/hintOnShow.h"
#include "reusables/idleHint.h"

namespace curavel {

class Game;
class buyItemsClass;
class buyCoinsClass;
class shareClass;
class leaveQuestion;
class ButtonClass;

// What every treatment level shares: rows of option buttons (bought on the spot when not
// owned), the check step, the score bar, the guided hint arrow, the result page and the
// hand-over to a fresh lobby. A level adds its own set-up and phases.
//
// Besides, every level gets from the frame, with nothing to do but what is marked:
// - The idle hand: after 6 s without progress it points at the next useful thing. While
//   the row is open the frame picks the row's first owned option (or bt_0); while a phase
//   runs it asks the level's nextTarget() (override it), and the level calls
//   hintProgress() whenever a spot or a step of a gesture is done.
// - Carried tools: carryTool() makes a tool follow the finger; let go away from its
//   targets it goes back where it was picked up, never hiding one (or, for a tool the
//   level lets lie, it stays until carried again). setToolDown() when it is set down on
//   what it treats; putToolAway() at the end of its phase.
// - The way out: the HUD's home button and Back ask a two-icon question; its house goes
//   back to the lobby with the customer on her chair, nothing paid. While it is up the
//   row is closed and a carried tool is let go.
class levelFrame : public engine::Screen {
public:
    struct Info {
        int station = 0;
        int rows = 4;
        // A level whose phase 0 is started by bt_0 instead of an option row.
        bool startButton = false;
    };
    levelFrame(Game& game, engine::DisplayObject& scene, int client, Info info);
    ~levelFrame() override;

    int iteratie() const { return _iteratie; }
    int ales() const { return _ales; }
    bool gameEnabled() const { return enabled_; }
    // What the idle hand points at now; null while it is away.
    engine::DisplayObject* hintTarget() const;
    bool leaveQuestionUp() const { return question_ != nullptr; }

protected:
    // Constructors of the levels run this once their own state exists.
    void startLevel();
    void enableGame();
    void disableGame();
    // `index` of the pressed option button, -1 for bt_0.
    void clickButton(int index);
    engine::Audio::Channel& soundActiune(const std::string& name);
    // `mark`: where the check mark shows, in scene units; none for a step without it.
    void soundVerify(std::optional<engine::Vec2> mark);
    void finalSoundVerif();
    virtual void finalTweenVerif();
    void finalGame();
    void backToLobby();
    void cumparaItem(int index);
    void buyItems();
    void closePop();
    void popCoins();
    void closePopCoins();
    void removePopItems();

    // The level's own parts.
    virtual void setupLevel() {}
    virtual void startPhase() = 0;
    // The row the current phase offers (1-based); 0 means bt_0.
    virtual int currentRow() const { return _iteratie + 1; }
    int phases() const { return info_.rows + (info_.startButton ? 1 : 0); }

    bool guided() const;
    void showButtons(bool on);
    void pointArrowAt(engine::DisplayObject& target);
    // The arrow's tip at a scene point; rotation 0 points down, 90 left.
    void pointArrowFrom(engine::Vec2 sceneTip, double rotation = 0, double scale = 1);
    static constexpr double kSmallArrow = 0.55;
    void pointArrowBeside(engine::DisplayObject& button);
    void hideArrow();
    void setPointer(bool visible);
    engine::DisplayObject& obj(const char* name) const { return scene_.at(name); }
    void refreshCoins();

    // The idle hand's target while a phase runs: the spot, tool or gesture still to do;
    // null while there is nothing to do but wait.
    virtual idleHint::Aim nextTarget() { return {}; }
    // What the idle hand must not lie on besides the option buttons.
    virtual std::vector<engine::DisplayObject*> hintAvoids() { return {}; }
    void hintProgress();
    // The idle hand's drag of `tool` so that its working tip lands on `target`.
    idleHint::Aim dragOnto(engine::DisplayObject& tool, engine::DisplayObject* target);
    // A drawn guide (a swipe, a press to hold) comes up with the gesture it shows.
    void showGuide(engine::DisplayObject& drawn, hintOnShow::Reader what);
    // The first of `objects` that answers `kind` now: what the child may do next.
    engine::DisplayObject* firstAnswering(std::initializer_list<engine::DisplayObject*> objects,
                                          engine::PointerKind kind = engine::PointerKind::Press);
    engine::DisplayObject* firstAnswering(const std::vector<engine::DisplayObject*>& objects,
                                          engine::PointerKind kind = engine::PointerKind::Press);
    enum class LetGo {
        // Let go, it goes back unless `onTarget` says it is working on something, and then
        // as soon as that work is over; the next press brings it to the finger again.
        GoesBack,
        // Let go, it lies where it is until the level carries it again.
        Stays,
    };
    // `tool` follows the finger from where it lies now (its place to go back to; carried
    // again before it is put away, it keeps the first place).
    void carryTool(engine::DisplayObject& tool, std::function<bool()> onTarget = {},
                   LetGo letGo = LetGo::GoesBack);
    // Set down on what it treats: it stays there and the finger leaves it be until the level
    // carries it again.
    void setToolDown();
    // The phase is done with the tool: it stops following and is back in its place.
    void putToolAway();
    // The working tip of a tool, the part that touches what it treats.
    static engine::DisplayObject& tipOf(engine::DisplayObject& tool) { return tool.at("hitMc"); }

    Game& game_;
    // The level adopts its scene, so the scene lives as long as the level; the root outlives both.
    engine::DisplayObject& scene_;
    engine::DisplayObject& root_;
    Info info_;
    int _client;
    int _iteratie = 0;
    int _ales = 0;
    std::vector<engine::DisplayRef> _arrButtons;
    std::vector<int> _arrValueItems;
    int _tmpItem = -1;
    engine::DisplayRef startButton_;

private:
    engine::DisplayObject& mark() const { return scene_.at("mcVerif"); }
    idleHint::Aim hintNext();
    std::optional<idleHint::Aim> toolDrag();
    void onPointer(engine::PointerStep step);
    void followTool();
    std::optional<engine::Rect> wholeOnStage(engine::DisplayObject& tool) const;
    bool offStage(engine::DisplayObject& tool, engine::Vec2 at) const;
    void letGoTool();
    void toolHome();
    void askLeave();
    void closeLeaveQuestion();
    void leaveLevel();

    EffectChannel actionChannel_, uiChannel_;
    std::unique_ptr<buyItemsClass> popBuy_;
    std::unique_ptr<buyCoinsClass> popCoins_;
    std::unique_ptr<shareClass> popShare_;
    bool enabled_ = false;
    bool markShown_ = false;

    std::unique_ptr<idleHint> hint_;
    struct Tool {
        engine::DisplayHandle object;
        engine::Vec2 home;
        // Where it goes back to when let go: home, or for a tool kept out of sight there, the
        // place on the panel it was taken from.
        engine::Vec2 rest;
        // Resting over the panel it lets presses through to the options under it.
        bool restsOnPanel = false, mouse = true, mouseChildren = true;
        std::function<bool()> onTarget;
        LetGo letGo = LetGo::GoesBack;
        bool following = false;
        bool keepAtUp = false;
        bool down = false;
    };
    std::optional<Tool> tool_;
    engine::Tweens::Handle toolBack_;
    std::unique_ptr<ButtonClass> homeButton_;
    std::unique_ptr<leaveQuestion> question_;
    bool enabledBeforeQuestion_ = false, leaving_ = false;
};

}  // namespace curavel
