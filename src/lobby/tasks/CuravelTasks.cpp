// The lobby's side of the task chain: the task bar, the task check, the completed-task bar
// and the task list pop-up.
#include "lobby/Curavel.h"
#include "lobby/tasks/taskBarClass.h"
#include "lobby/tasks/taskChain.h"
#include "lobby/tasks/taskIcon.h"
#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/idleHint.h"

namespace curavel {

using namespace engine;

namespace {
// The completed-task bar's y: out of view above the stage, and in view.
constexpr double kDoneRestY = -80, kDoneShownY = 150;
constexpr std::int64_t kDoneShownMs = 1500;
}  // namespace

DisplayObject& Curavel::taskBar() { return rootObj("mcTask"); }
DisplayObject& Curavel::taskDoneBar() { return rootObj("mcTaskComplet"); }

// Every visit starts with the bars out of view, whatever the last one left.
void Curavel::restoreTaskBars() {
    auto& var = game_.var();
    var._mcTask = taskBar().handle();
    var._mcTaskComplet = taskDoneBar().handle();
    rt().tweens().stopAllOf(taskDoneBar());
    taskDoneBar().setY(kDoneRestY);
    taskBar().setVisible(false);
    if (!lobbyMc_->child("bulaTask")) lobbyMc_->addChild(rt().layouts().build("task_bubble"));
}

void Curavel::setTask() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    var._taskBol = true;
    save.set("taskBol", true);
    tasks::Task t = tasks::at(save, 0);
    text(taskBar(), "txtTask").setText(tasks::text(t, save.i("nrTaskComplete")));
    text(taskBar(), "txtPct").setText(std::to_string(t.reward));
    tasks::showIcon(taskBar().at("mcIcon"), t.type);
    save.set("tipTask", t.type);
    taskBar().setVisible(true);
}

// After a treated customer's coin is shown: the bar, or no bubble once the allowance is spent.
void Curavel::showTaskAfterTreatment() {
    auto& save = *game_.var().saveDataObject;
    if (tutorialRunning()) return;
    if (save.i("nrTask") > 0) {
        setTask();
    } else if (auto* bubble = lobbyMc_->child("bulaTask")) {
        bubble->setVisible(false);
    }
}

// The coins paid for this customer count for an earning task, the customer for a task of
// her station; then the check.
void Curavel::countTreatedCustomer(int station) {
    tasks::customerTreated(*game_.var().saveDataObject, station, _bani);
    verifyCompletTask();
}

void Curavel::verifyCompletTask() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    tasks::Task t = tasks::at(save, 0);
    if (t.count != 0) text(taskBar(), "txtTask").setText(tasks::text(t, save.i("nrTaskComplete")));
    // A completion under way is never started twice: the reward and the removal happen once.
    if (tasks::reached(save) && !completingTask_) {
        finalTaskBar();
        return;
    }
    if (var._cat == 0 && !var._finLevel) {
        save.set("xp", addCount(save.i("xp"), 5, save.range("xp")));
        _valXP = 5;
    }
    if (tutorialRunning()) return;
    // Once this visit has granted XP every check plays the XP animation.
    if (_valXP > 0) {
        animXPPuncte();
        return;
    }
    resumeLobby();
}

void Curavel::finalTaskBar() {
    completingTask_ = true;
    // Written as it comes in: the one going out still shows the task it completed.
    tasks::Task t = tasks::at(*game_.var().saveDataObject, 0);
    text(taskDoneBar(), "txtTask").setText(tasks::text(t, t.count));
    text(taskDoneBar(), "txtPct").setText(std::to_string(t.reward));
    tasks::showIcon(taskDoneBar().at("mcIcon"), t.type);
    actionChannel_.play("task_complet");
    taskBar().setVisible(false);
    TweenOptions in;
    in.seconds = 1;
    in.ease = Ease::BounceOut;
    in.onComplete = [this] { finalTween(); };
    tween(taskDoneBar(), {{"y", kDoneShownY}}, in);
}

void Curavel::finalTween() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    long reward = tasks::at(save, 0).reward;
    save.set("xp", addCount(save.i("xp"), reward, save.range("xp")));
    _valXP = static_cast<int>(reward);
    save.set("nrTaskComplete", 0);
    save.set("tipTask", "");
    save.set("nrTask", std::max(0L, save.i("nrTask") - 1));
    tasks::removeCurrent(save);
    if (tutorialRunning()) endTutorial();
    animXPPuncte();
    after(kDoneShownMs, [this] { htTask(); });
}

void Curavel::htTask() {
    auto& save = *game_.var().saveDataObject;
    TweenOptions out;
    out.seconds = 0.5;
    tween(taskDoneBar(), {{"y", kDoneRestY}}, out);
    completingTask_ = false;
    if (save.i("nrTask") > 0) {
        actionChannel_.play("click_task");
        setTask();
        return;
    }
    // The allowance is spent: no task until the next level-up.
    save.set("taskBol", false);
    save.set("nrTaskComplete", 0);
    save.set("tipTask", "");
    if (auto* bubble = lobbyMc_->child("bulaTask")) bubble->setVisible(false);
    taskBar().setVisible(false);
}

void Curavel::adaugaTaskuri() {
    auto& save = *game_.var().saveDataObject;
    tasks::appendGenerated(save, save.i("level"), rt().rng());
}

void Curavel::loadTaskBar() {
    if (taskList_) return;
    auto& save = *game_.var().saveDataObject;
    if (tutorialRunning()) enableTutorialShopButton();
    hideArrows();
    actionChannel_.play("butoane");
    save.set("taskBol", true);
    if (auto* bubble = lobbyMc_->child("bulaTask")) bubble->setVisible(false);
    if (hint_) hint_->progress();
    taskList_ = std::make_unique<taskBarClass>(rt(), root_, save);
    listen(taskList_->view(), "closeTask", [this](DisplayObject&) { defer([this] { closeTask(); }); });
}

void Curavel::closeTask() {
    taskList_.reset();
    if (tutorialRunning() && _firstBolTask) {
        _firstBolTask = false;
        tutorialTaskListClosed();
    }
}

}  // namespace curavel
