/*
 * Fills up to three rows from the saved task chain and moves the list in and out of view. The
 * constructor sets the rows, lifts everything but the dim by kDrop and lets it fall back; a second
 * later the controls go live. They lead to close(), which turns them off, sends the panel up and
 * reports at the end.
 */
#include "lobby/tasks/taskBarClass.h"

#include "engine/layout/layout_loader.h"

#include <algorithm>

#include "lobby/tasks/taskChain.h"
#include "lobby/tasks/taskIcon.h"
#include "reusables/SaveData.h"

namespace curavel {

using namespace engine;

taskBarClass::taskBarClass(Runtime& rt, DisplayObject& parent, const SaveData& save)
    : Screen(rt), taskMc_(rt.layouts().build("task_popup")) {
    parent.addChild(taskMc_);
    adopt(taskMc_);
    requireObjects(*taskMc_, {"task_0", "task_1", "task_2", "btX"});
    // Clamped before the cast: a negative allowance would turn into a huge unsigned number.
    auto rows = static_cast<std::size_t>(std::clamp(save.i("nrTask"), 0L, 3L));
    rows = std::min(rows, tasks::length(save));
    for (std::size_t p = 0; p < 3; ++p) {
        auto& row = taskMc_->at("task_" + std::to_string(p));
        row.setVisible(p < rows);
        if (p >= rows) continue;
        tasks::Task t = tasks::at(save, p);
        row.at("txtTask").setText(tasks::text(t, 0));
        row.at("txtPct").setText(std::to_string(t.reward));
        tasks::showIcon(row.at("mcIcon"), t.type);
        row.gotoAndStop(p == 0 ? 2 : 1);
    }
    // The dim stays where it is; only the panel and its rows drop in.
    auto& dim = taskMc_->at("mcDim");
    for (auto& c : taskMc_->children())
        if (c.get() != &dim) c->setY(c->y() - kDrop);
    for (auto& c : taskMc_->children()) {
        if (c.get() == &dim) continue;
        TweenOptions drop;
        drop.seconds = 1;
        drop.ease = Ease::BounceOut;
        // y() is already the lifted place here: a panel drawn at 100 starts at -500 and lands on
        // 100.
        tween(*c, {{"y", c->y() + kDrop}}, drop);
    }
    // As long as the drop, so no tap can start the way up while the rows still fall.
    after(1000, [this] {
        closable_ = true;
        auto& x = taskMc_->at("btX");
        x.setHandCursor(true);
        this->rt().input().on(x, PointerKind::Tap, closeControls_, [this](const PointerEvent&) { close(); });
        // A tap beside the list puts it away too: it asks nothing of the child.
        this->rt().input().on(taskMc_->at("mcDim"), PointerKind::Tap, closeControls_,
                              [this](const PointerEvent&) { close(); });
        this->rt().input().onBack(closeControls_, [this] {
            close();
            return true;
        });
    });
}

void taskBarClass::close() {
    // Cancelled first, so a second tap cannot lift the panel twice or report twice.
    closeControls_.cancelAll();
    closable_ = false;
    taskMc_->at("btX").setHandCursor(false);
    auto& dim = taskMc_->at("mcDim");
    bool first = true;
    for (auto& c : taskMc_->children()) {
        if (c.get() == &dim) continue;
        TweenOptions up;
        up.seconds = 0.5;
        // The tweens all take the same half second, so one of them can report for the rest.
        if (first) up.onComplete = [this] { taskMc_->report("closeTask"); };
        first = false;
        tween(*c, {{"y", c->y() - kDrop}}, up);
    }
}

}  // namespace curavel
