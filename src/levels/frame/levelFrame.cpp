/*
 * Runs the course that the treatment levels share. startLevel collects the option buttons and
 * opens the first row; a chosen option goes through clickButton to the level's own startPhase, and
 * soundVerify then leads by way of the closing sound and the mark's fade to finalTweenVerif, which
 * scores the phase and opens the next row or ends in finalGame. enabled_ tells whether a row is
 * open, and every pop-up closes it first and opens it again afterwards. Beside this, tool_ holds
 * the one carried tool, driven by pointer steps and a check on each tick.
 */
#include "levels/frame/levelFrame.h"

#include <cmath>
#include <utility>

#include "levels/frame/leaveQuestion.h"
#include "reusables/ButtonClass.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/buyCoinsClass.h"
#include "reusables/buyItemsClass.h"
#include "reusables/idleHint.h"
#include "reusables/shareClass.h"

namespace curavel {

using namespace engine;

// The scene must already have a parent, since the pop-ups are placed there. The level does not
// start here: startLevel calls the virtual setupLevel, which cannot reach a derived class while
// its base is still being constructed.
levelFrame::levelFrame(Game& game, DisplayObject& scene, int client, Info info)
    : Screen(game.rt()),
      game_(game),
      scene_(scene),
      root_(*scene.parent()),
      info_(info),
      _client(client),
      actionChannel_(*this, game.var()),
      uiChannel_(*this, game.var()) {
    adopt(scene);
    rt().input().watch(scope(), [this](PointerStep step, Vec2) { onPointer(step); });
    // Back asks whether to leave; the pop-ups on top answer it first.
    rt().input().onBack(scope(), [this] {
        // With popBuy_ or popCoins_ open this still returns true, although askLeave then does
        // nothing.
        if (popShare_ || leaving_) return false;
        askLeave();
        return true;
    });
    // Once let go on a target, a carried tool goes back as soon as that work is over.
    everyTickWatching([this] {
        // Skips a tool that is in the hand, set down for good or already on its way back, so the
        // tween below is not started anew on each tick.
        if (!tool_ || tool_->following || tool_->down || toolBack_.running()) return;
        auto t = tool_->object.lock();
        if (!t || (t->x() == tool_->rest.x && t->y() == tool_->rest.y)) return;
        if (!tool_->onTarget || !tool_->onTarget()) toolHome();
    });
    if (auto* home = root_.find("levelHud/btHome")) {
        homeButton_ = std::make_unique<ButtonClass>(rt(), *home, [this] { askLeave(); });
    }
}

// The drag is stopped only if the dragged object belongs to this scene. The pointer is shown again
// because a carried tool hides it.
levelFrame::~levelFrame() {
    hint_.reset();
    question_.reset();
    homeButton_.reset();
    if (auto* d = rt().input().dragging(); d && scene_.contains(*d)) rt().input().stopDrag();
    setPointer(true);
}

// The value 1 marks a guided visit. finalGame writes 2, while leaving early writes nothing, so an
// abandoned guided visit is guided again next time.
bool levelFrame::guided() const {
    return game_.var().saveDataObject->at("firstStatie", std::size_t(info_.station)) == 1;
}

void levelFrame::setPointer(bool visible) { rt().input().setPointerVisible(visible); }

void levelFrame::refreshCoins() {
    if (auto counter = game_.var()._mcPunctaj.lock())
        if (auto* t = counter->descendant("txtPunctaj"))
            t->setText(std::to_string(game_.var().saveDataObject->i("punctaj")));
}

// The order matters: the buttons and what is owned are known before setupLevel runs, and the idle
// hand exists before enableGame reports progress to it.
void levelFrame::startLevel() {
    obj("pers").gotoAndStop(_client);
    _arrButtons.clear();
    // Three options to a row: row 2 gives bt_20, bt_21 and bt_22, stored at indexes 3, 4 and 5.
    // The rest of the code relies on index = 3 * (row - 1) + option.
    for (int r = 1; r <= info_.rows; ++r)
        for (int o = 0; o < 3; ++o)
            _arrButtons.push_back(obj(("bt_" + std::to_string(r) + std::to_string(o)).c_str()));
    if (info_.startButton) startButton_ = obj("bt_0");
    hideArrow();
    auto prices = game_.var().saveDataObject->value("_arrPretItems")[std::size_t(info_.station)];
    _arrValueItems.assign(_arrButtons.size(), 0);
    for (std::size_t i = 0; i < _arrButtons.size(); ++i) {
        // An entry counts as owned only if it is the string "owned"; one of another type or beyond
        // the list's end is for sale. The type is checked first because get<std::string>() throws
        // on a number.
        bool owned = i < prices.size() && prices[i].is_string() && prices[i].get<std::string>() == "owned";
        _arrValueItems[i] = owned ? 1 : 0;
        if (owned) _arrButtons[i]->gotoAndStop(2);
    }
    setupLevel();
    if (auto* hand = root_.child("mcHand"))
        hint_ = std::make_unique<idleHint>(
            rt(), game_.hint(), *hand, [this] { return hintNext(); },
            [this] {
                // A hand over another tool would have the child press that one.
                std::vector<DisplayObject*> controls = hintAvoids();
                for (auto& b : _arrButtons) controls.push_back(b.get());
                if (startButton_) controls.push_back(startButton_.get());
                return controls;
            });
    restWhenIdle(kRestAfterIdleMs);
    enableGame();
}

// Opens the current row alone and dims the others; row 0 is the start button. Returning early when
// a row is already open keeps the handlers from being added twice.
void levelFrame::enableGame() {
    if (enabled_) return;
    enabled_ = true;
    int row = currentRow();
    if (startButton_) {
        startButton_->setAlpha(row == 0 ? 1 : 0.5);
        if (row == 0) on(*startButton_, PointerKind::Press, [this](const PointerEvent&) { clickButton(-1); });
    }
    for (std::size_t i = 0; i < _arrButtons.size(); ++i) {
        auto& b = *_arrButtons[i];
        bool owned = _arrValueItems[i] == 1;
        b.gotoAndStop(owned ? 2 : 1);
        // For row 2 the indexes 3, 4 and 5 divide to 1, which equals row - 1, so those three are
        // open.
        bool open = row > 0 && int(i) / 3 == row - 1;
        b.setAlpha(open ? 1 : 0.5);
        if (!open) continue;
        int index = int(i);
        // Option buttons act when the finger goes down.
        on(b, PointerKind::Press, [this, index, owned](const PointerEvent&) {
            if (owned)
                clickButton(index);
            else
                cumparaItem(index);
        });
    }
    if (guided()) pointArrowBeside(row == 0 ? *startButton_ : *_arrButtons[std::size_t(3 * (row - 1))]);
    hintProgress();
}

// Takes handlers off the current row only, so it must run while currentRow still gives the row
// that enableGame opened, before _iteratie moves on.
void levelFrame::disableGame() {
    if (!enabled_) return;
    enabled_ = false;
    int row = currentRow();
    if (row == 0 && startButton_) offAll(*startButton_);
    for (int o = 0; row > 0 && o < 3; ++o) offAll(*_arrButtons[std::size_t(3 * (row - 1) + o)]);
}

void levelFrame::showButtons(bool on) {
    for (auto& b : _arrButtons) b->setVisible(on);
    if (startButton_) startButton_->setVisible(on);
}

// _ales becomes the option's place in its row: index 4 in row 2 gives 4 - 3 = 1, and the start
// button's -1 gives 0. finalTweenVerif later turns it into score.
void levelFrame::clickButton(int index) {
    int row = currentRow();
    disableGame();
    hideArrow();
    _ales = index < 0 ? 0 : index - 3 * (row - 1);
    hintProgress();
    startPhase();
    showButtons(false);
}

Audio::Channel& levelFrame::soundActiune(const std::string& name) { return actionChannel_.play(name); }

// Ends a phase, with a mark at the given point or without one. The level moves on when the sound
// ends, and markShown_ carries the choice over to finalSoundVerif.
void levelFrame::soundVerify(std::optional<Vec2> at) {
    hintProgress();
    markShown_ = at.has_value();
    if (at) {
        auto& m = mark();
        m.setPosition(at->x, at->y);
        m.setAlpha(1);
        m.setVisible(true);
    }
    soundActiune("final_verif").onEnd([this] { finalSoundVerif(); });
}

void levelFrame::finalSoundVerif() {
    if (!markShown_) {
        finalTweenVerif();
        return;
    }
    TweenOptions how;
    how.seconds = 0.5;
    how.onComplete = [this] { finalTweenVerif(); };
    tween(mark(), {{"alpha", 0}}, how);
}

// The bar advances by _ales + 1 looks, so the third option earns three. It stops at its last look:
// at 9 of 10, a third option asks for 12 and gets 10.
void levelFrame::finalTweenVerif() {
    auto& bar = obj("baraScor");
    bar.gotoAndStop(std::min(bar.lookCount(), bar.look() + _ales + 1));
    if (_iteratie + 1 < phases()) {
        ++_iteratie;
        showButtons(true);
        enableGame();
    } else {
        finalGame();
    }
}

// The tool goes home and the home button loses its handlers before the closing pop-up appears;
// once popShare_ is set, askLeave refuses as well.
void levelFrame::finalGame() {
    auto& var = game_.var();
    putToolAway();
    if (homeButton_) homeButton_->removeAll();
    setPointer(true);
    hideArrow();
    var._finLevel = true;
    var.saveDataObject->setAt("firstStatie", std::size_t(info_.station), 2);
    popShare_ = std::make_unique<shareClass>(game_, root_, info_.station + 1, _client);
    // Closing is deferred because backToLobby destroys the very pop-up whose view sends this
    // report.
    listen(popShare_->view(), "closePop", [this](DisplayObject&) { defer([this] { backToLobby(); }); });
}

void levelFrame::backToLobby() {
    if (!popShare_) return;
    popShare_.reset();
    // The title screen switches scenes and discards this level after the dispatch.
    game_.hooks().backToLobby();
}

void levelFrame::cumparaItem(int index) {
    // During the guided first game the coins are all spoken for (the station it buys next):
    // a tool bought here would leave a shop that can neither sell nor close.
    if (game_.var().saveDataObject->b("_firstBol")) return;
    // The row stays closed while the shop is open. Each way out, through buyItems, closePop or
    // closePopCoins, ends in enableGame.
    disableGame();
    _tmpItem = index;
    // The pop-up shows the very tool the coins buy, as its button looks once owned.
    auto& option = *_arrButtons[std::size_t(_tmpItem)];
    const Look* owned = option.lookCount() >= 2 ? &option.lookAt(2) : nullptr;
    popBuy_ = std::make_unique<buyItemsClass>(game_, root_, info_.station, _tmpItem + 1, owned);
    auto& v = popBuy_->view();
    listen(v, "buyItems", [this](DisplayObject&) { defer([this] { buyItems(); }); });
    listen(v, "closePop", [this](DisplayObject&) { defer([this] { closePop(); }); });
    listen(v, "popCoins", [this](DisplayObject&) { defer([this] { popCoins(); }); });
}

void levelFrame::removePopItems() {
    if (!popBuy_) return;
    for (auto* e : {"buyItems", "closePop", "popCoins"}) unlisten(popBuy_->view(), e);
    popBuy_.reset();
}

// Takes no coins itself; refreshCoins only shows the saved total. _arrValueItems has to change
// before enableGame, which reads it to decide whether a press chooses the option or offers it for
// sale.
void levelFrame::buyItems() {
    removePopItems();
    uiChannel_.play("cumperi");  // as a purchase in the lobby sounds
    _arrButtons[std::size_t(_tmpItem)]->gotoAndStop(2);
    _arrValueItems[std::size_t(_tmpItem)] = 1;
    refreshCoins();
    enableGame();
}

void levelFrame::closePop() {
    removePopItems();
    enableGame();
}

// Replaces the shop with the coin pop-up. Closing that one returns to the open row, not to the
// shop, so the child presses the option again to buy it.
void levelFrame::popCoins() {
    removePopItems();
    popCoins_ = std::make_unique<buyCoinsClass>(game_, root_);
    listen(popCoins_->view(), "closePop", [this](DisplayObject&) { defer([this] { closePopCoins(); }); });
}

void levelFrame::closePopCoins() {
    if (!popCoins_) return;
    unlisten(popCoins_->view(), "closePop");
    popCoins_.reset();
    enableGame();
}

void levelFrame::pointArrowFrom(Vec2 tip, double rotation, double scale) {
    auto& a = obj("mcSageata");
    a.setPosition(tip.x, tip.y);
    a.setRotation(rotation);
    a.setScale(scale);
    a.setVisible(true);
    a.gotoAndPlay(1);
    // What the arrow asks is a press just past its tip.
    showGuide(a, [this, tip, rotation] {
        double r = rotation * M_PI / 180;
        // A point 16 units beyond the tip in the arrow's direction: rotation 0 gives 16 straight
        // below, and 135 degrees gives about 11 left and 11 up, towards a button whose lower right
        // the tip touches.
        Vec2 past = scene_.localToStage({tip.x - std::sin(r) * 16, tip.y + std::cos(r) * 16});
        if (auto drag = toolDrag()) {
            // With a tool to carry, the gesture shown is a drag from the tool's centre, ending
            // where the finger must be for the working tip to reach that point.
            return hintOnShow::Shown{hintOnShow::Gesture::Drag,
                                     {drag->from->boundsOnStage().centre(),
                                      {past.x + drag->shift.x, past.y + drag->shift.y}}};
        }
        return hintOnShow::Shown{hintOnShow::Gesture::Tap, {past}};
    });
}

void levelFrame::pointArrowAt(DisplayObject& target) {
    Rect b = target.boundsOnStage();
    Vec2 top = scene_.stageToLocal({b.centre().x, b.y});
    pointArrowFrom(top);
}

void levelFrame::pointArrowBeside(DisplayObject& button) {
    // A small one from the lower right, in the gap between the button, the next one in its
    // row and the row below, so that it covers neither of those: the buttons sit close
    // together along the screen's edge.
    Rect b = button.boundsOnStage();
    // The width sets both offsets: a button 80 wide puts the tip 40 * 0.75 = 30 to the right of
    // its centre and 30 below.
    double out = b.w / 2 * 0.75;
    pointArrowFrom(scene_.stageToLocal({b.centre().x + out, b.centre().y + out}), 135, kSmallArrow);
}

void levelFrame::hideArrow() {
    auto& a = obj("mcSageata");
    a.setVisible(false);
    a.gotoAndStop(1);
}

// The idle hand.

void levelFrame::hintProgress() {
    // Null until startLevel creates it, and for good when the root has no mcHand.
    if (hint_) hint_->progress();
}

void levelFrame::showGuide(DisplayObject& drawn, hintOnShow::Reader what) {
    game_.hint().guide(drawn, std::move(what));
}

DisplayObject* levelFrame::firstAnswering(std::initializer_list<DisplayObject*> objects, PointerKind kind) {
    return firstAnswering(std::vector<DisplayObject*>(objects), kind);
}

// The order of the list is the priority. Null entries, hidden objects and those without a handler
// of this kind are passed over.
DisplayObject* levelFrame::firstAnswering(const std::vector<DisplayObject*>& objects, PointerKind kind) {
    for (auto* o : objects)
        if (o && o->visible() && rt().input().hasHandler(*o, kind)) return o;
    return nullptr;
}

DisplayObject* levelFrame::hintTarget() const { return hint_ ? hint_->target() : nullptr; }

// What lies on top decides first: a pop-up, then the guide arrow, then the open row, and only then
// the level's own nextTarget.
idleHint::Aim levelFrame::hintNext() {
    if (question_ || popBuy_ || leaving_) return nullptr;
    if (popCoins_) return popCoins_->view().find("bt_1");
    if (popShare_) return popShare_->view().find("bt_cont");
    // In a guided visit the arrow points already.
    if (obj("mcSageata").visible()) return nullptr;
    if (enabled_) {
        int row = currentRow();
        if (row == 0) return startButton_.get();
        for (int o = 0; o < 3; ++o) {
            auto i = std::size_t(3 * (row - 1) + o);
            if (_arrValueItems[i] == 1) return _arrButtons[i].get();
        }
        // Nothing in this row is owned, so the hand stays away rather than pointing at something
        // to buy.
        return nullptr;
    }
    idleHint::Aim aim = nextTarget();
    // The drag is added unless the target is part of the tool itself, where a plain press is
    // meant.
    if (auto drag = toolDrag(); drag && aim.target && !drag->from->contains(*aim.target)) {
        aim.from = drag->from;
        aim.shift = drag->shift;
    }
    return aim;
}

// A tool to bring somewhere: the finger drags it so that its working tip lands there.
std::optional<idleHint::Aim> levelFrame::toolDrag() {
    auto t = tool_ ? tool_->object.lock() : nullptr;
    if (!t || tool_->down || !t->find("hitMc")) return std::nullopt;
    return dragOnto(*t, nullptr);
}

// The shift leads from the tip to the origin. With the origin at (100, 100) and the tip at (80,
// 140) it is (20, -40), so to touch (300, 200) the finger goes to (320, 160).
idleHint::Aim levelFrame::dragOnto(DisplayObject& tool, DisplayObject* target) {
    // Picked up, a tool comes to the finger by its origin.
    Vec2 origin = tool.parent()->localToStage({tool.x(), tool.y()});
    Vec2 tip = tipOf(tool).boundsOnStage().centre();
    idleHint::Aim a{target};
    a.from = &tool;
    a.shift = {origin.x - tip.x, origin.y - tip.y};
    return a;
}

// Carried tools.

void levelFrame::carryTool(DisplayObject& tool, std::function<bool()> onTarget, LetGo letGo) {
    // Makes this the carried tool and hands it to the finger. Carrying a different tool simply
    // replaces tool_; moving the former one home is the work of putToolAway.
    toolBack_.stop();
    Vec2 home{tool.x(), tool.y()};
    // Carried again, a tool may stand anywhere, so its first home is kept instead of its present
    // position.
    if (tool_ && tool_->object.lock().get() == &tool) home = tool_->home;
    // The finger that chose the option lifts off it next: that is no letting go.
    bool picked = rt().input().pointerDownNow();
    Vec2 rest = home;
    bool onPanel = false;
    // A tool whose home lies mostly off the screen would vanish whenever it is let go, so it rests
    // where the finger chose it.
    if (auto* parent = tool.parent(); parent && picked && offStage(tool, home)) {
        rest = parent->stageToLocal(rt().input().pointer());
        onPanel = true;
    }
    bool mouse = tool.mouseEnabled(), mouseChildren = tool.mouseChildren();
    // The flags may have been switched off below by an earlier call; reading them again would make
    // putToolAway restore the wrong values.
    if (tool_ && tool_->object.lock().get() == &tool)
        mouse = tool_->mouse, mouseChildren = tool_->mouseChildren;
    tool_ = Tool{tool.handle(), home, rest, onPanel, mouse, mouseChildren, std::move(onTarget), letGo, false,
                 picked, false};
    // The tool can still be picked up without mouse events, because onPointer reacts to a press
    // anywhere.
    if (onPanel) {
        tool.setMouseEnabled(false);
        tool.setMouseChildren(false);
    }
    if (!question_) followTool();
}

// Leaves the tool where it is. While down is set, neither a press nor the tick check moves it.
void levelFrame::setToolDown() {
    if (!tool_) return;
    toolBack_.stop();
    if (auto t = tool_->object.lock(); t && rt().input().dragging() == t.get()) rt().input().stopDrag();
    tool_->following = false;
    tool_->down = true;
    setPointer(true);
}

void levelFrame::followTool() {
    auto t = tool_ ? tool_->object.lock() : nullptr;
    if (!t) return;
    // Without this the tween home and the finger would both be moving the tool.
    toolBack_.stop();
    tool_->following = true;
    rt().input().startDrag(*t, wholeOnStage(*t), true);
    setPointer(false);
}

// A tool placed at `at` is drawn with most of it beyond the screen's edges.
bool levelFrame::offStage(DisplayObject& tool, Vec2 at) const {
    auto* parent = tool.parent();
    Rect b = tool.boundsOnStage();
    if (!parent || b.empty()) return false;
    Vec2 now = parent->localToStage({tool.x(), tool.y()}), there = parent->localToStage(at);
    b.x += there.x - now.x, b.y += there.y - now.y;
    double w = std::max(0.0, std::min(b.right(), 1024.0) - std::max(b.x, 0.0));
    double h = std::max(0.0, std::min(b.bottom(), 600.0) - std::max(b.y, 0.0));
    return w * h < b.w * b.h / 2;
}

// Where a carried tool's origin may go for all of it to stay on the screen: a tool picked up
// by an option at the screen's edge is not drawn half off it.
std::optional<Rect> levelFrame::wholeOnStage(DisplayObject& tool) const {
    auto* parent = tool.parent();
    Rect b = tool.boundsOnStage();
    if (!parent || b.empty()) return std::nullopt;
    Vec2 origin = parent->localToStage({tool.x(), tool.y()});
    Vec2 from{origin.x - b.x, origin.y - b.y};
    Vec2 lo = parent->stageToLocal(from);
    Vec2 hi = parent->stageToLocal({1024 - (b.right() - origin.x), 600 - (b.bottom() - origin.y)});
    if (hi.x < lo.x || hi.y < lo.y) return std::nullopt;
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Does nothing unless the tool is in the hand, so askLeave can call it at any time. A tool let go
// on its target stays there until the tick check finds the work over.
void levelFrame::letGoTool() {
    if (!tool_ || !tool_->following) return;
    if (tool_->letGo == LetGo::Stays) {
        setToolDown();
        return;
    }
    tool_->following = false;
    if (auto t = tool_->object.lock(); t && rt().input().dragging() == t.get()) rt().input().stopDrag();
    setPointer(true);
    if (!tool_->onTarget || !tool_->onTarget()) toolHome();
}

// Goes to rest, the spot between two drags, which differs from home for a tool that would be off
// the screen there.
void levelFrame::toolHome() {
    auto t = tool_ ? tool_->object.lock() : nullptr;
    if (!t) return;
    TweenOptions back;
    back.seconds = 0.2;
    toolBack_ = tween(*t, {{"x", tool_->rest.x}, {"y", tool_->rest.y}}, back);
}

// Ends the carrying altogether: back to home, not rest, with the mouse flags it had at first. The
// tween is stopped beforehand, or it would pull the tool away again.
void levelFrame::putToolAway() {
    if (!tool_) return;
    toolBack_.stop();
    if (auto t = tool_->object.lock()) {
        if (rt().input().dragging() == t.get()) rt().input().stopDrag();
        t->setPosition(tool_->home.x, tool_->home.y);
        t->setMouseEnabled(tool_->mouse);
        t->setMouseChildren(tool_->mouseChildren);
    }
    tool_.reset();
    setPointer(true);
}

// When an option's press picks the tool up, the first release only clears keepAtUp and the tool
// keeps following. The next press changes nothing, and the release after it lets go.
void levelFrame::onPointer(PointerStep step) {
    if (!tool_ || question_) return;
    if (step == PointerStep::Down && !tool_->following && !tool_->down) followTool();
    if (step == PointerStep::Up && !std::exchange(tool_->keepAtUp, false)) letGoTool();
}

// The way out.

void levelFrame::askLeave() {
    if (question_ || popBuy_ || popCoins_ || popShare_ || leaving_) return;
    uiChannel_.play("butoane");
    // Must be read before disableGame clears it; closeLeaveQuestion needs it to know whether a row
    // was open.
    enabledBeforeQuestion_ = enabled_;
    disableGame();
    // Let go before question_ is set, because onPointer ignores the finger's release while the
    // question is open.
    letGoTool();
    question_ = std::make_unique<leaveQuestion>(rt(), root_);
    listen(question_->view(), "closePop",
           [this](DisplayObject&) { defer([this] { closeLeaveQuestion(); }); });
    listen(question_->view(), "goHome", [this](DisplayObject&) { defer([this] { leaveLevel(); }); });
}

void levelFrame::closeLeaveQuestion() {
    if (!question_) return;
    uiChannel_.play("butoane");
    question_.reset();
    // In the middle of a phase no row was open, and opening one now would let the child choose
    // again while that phase still runs.
    if (enabledBeforeQuestion_) enableGame();
    hintProgress();
}

void levelFrame::leaveLevel() {
    if (!question_) return;
    // Played through the game's hooks and not uiChannel_, which is a member of this level and goes
    // away with it.
    game_.hooks().lastingEffect("butoane");
    question_.reset();
    // From here on Back is no longer answered, askLeave refuses and the idle hand gets no target.
    leaving_ = true;
    putToolAway();
    // Nothing is finished: the lobby seats the customer again and pays nothing.
    game_.hooks().backToLobby();
}

}  // namespace curavel
