/*
 * Waits on a running level and reports failure once its state has stopped changing for too long.
 * drive is the loop: it asks done, lets step act and compares signatures, while SolverScene::wait
 * runs it with one plain tick as the step. choose and finish are built on wait, so a timeout fills
 * where and comes back to the caller as false. holdTool and liftFinger act directly on the finger
 * and keep no state.
 */
#include "levels/frame/solverSupport.h"

#include <optional>
#include <stdexcept>

namespace curavel::autoplay {

using engine::DisplayObject;

bool drive(Driver& d, const std::function<bool()>& done, const std::function<void()>& step,
           const std::function<std::string()>& signature, const std::string& what, std::string& where) {
    // The state is read a few times a second, not after every step: reading it costs more
    // than the step, and most waits are over before the first look.
    constexpr std::int64_t kLookEveryMs = 250;
    std::optional<std::string> last;
    std::int64_t since = d.rt().clock().nowMs(), nextLook = since + kLookEveryMs;
    // done is asked before the first step, so a condition that already holds costs no game time.
    // The step has to move the clock on, because the stuck verdict depends on it.
    while (!done()) {
        step();
        if (d.rt().clock().nowMs() < nextLook) continue;
        nextLook = d.rt().clock().nowMs() + kLookEveryMs;
        std::string now = signature();
        if (!last) {
            last = now;
        } else if (now != *last) {
            last = now;
            // A changed signature restarts the full wait, so a slow level passes as long as
            // something moves.
            since = d.rt().clock().nowMs();
        } else if (d.rt().clock().nowMs() - since >= kSolverStuckMs) {
            where = what + " (state " + now + ")";
            return false;
        }
    }
    return true;
}

DisplayObject& SolverScene::must(const std::string& name) const {
    auto* o = at(name);
    if (!o) throw std::runtime_error("solver: no " + scene + "/" + name);
    return *o;
}

int SolverScene::look() const {
    auto* s = d.find(scene);
    return s ? s->look() : 0;
}

std::string SolverScene::signature() const {
    std::string s = std::to_string(look());
    if (auto* bar = at("baraScor")) s += '/' + std::to_string(bar->look());
    if (state) s += '/' + state();
    s += '/';
    // One digit per pop-up keeps the positions fixed: look 2, bar look 1, no state function and
    // only popUpBuy open give "2/1/100".
    for (auto* pop : {"popUpBuy", "popUpCoins", "popUpShare"}) s += d.find(pop) ? '1' : '0';
    return s;
}

bool SolverScene::wait(const std::function<bool()>& pred, const std::string& what, std::string& where) const {
    return drive(
        d, pred, [&] { d.ticks(1); }, [&] { return signature(); }, what, where);
}

bool SolverScene::rowOpen(int row) const {
    auto* b = at("bt_" + std::to_string(row) + "0");
    // Option 0 stands for the whole row. Alpha must be exactly 1, so a row still fading in does
    // not count as open.
    return b && b->visible() && b->alpha() == 1;
}

bool SolverScene::checking() const {
    auto& m = must("mcVerif");
    return m.visible() && m.alpha() >= 1;
}

bool SolverScene::choose(int row, int option, std::string& where) const {
    std::string name = "bt_" + std::to_string(row) + std::to_string(option);
    auto& b = must(name);
    if (b.look() == 1) {
        d.pressAt(Driver::centre(b));
        d.releaseAt(Driver::centre(b));
        if (!wait([&] { return d.find("popUpBuy/bt_0") != nullptr; }, "purchase pop-up for " + name, where))
            return false;
        d.tapAt(Driver::centre(*d.find("popUpBuy/bt_0")));
        // Two outcomes end this wait: the coins pop-up, or the purchase pop-up gone with the
        // button at look 2. The test below tells them apart.
        if (!wait([&] { return d.find("popUpCoins") || (!d.find("popUpBuy") && b.look() == 2); },
                  "buying " + name, where))
            return false;
        if (d.find("popUpCoins")) {
            where = "not enough coins for " + name;
            return false;
        }
    }
    // The press that opened the purchase did not choose anything, so a bought option is pressed
    // again here.
    d.pressAt(Driver::centre(b));
    d.releaseAt(Driver::centre(b));
    return true;
}

bool SolverScene::finish(std::string& where) const {
    if (!wait([&] { return resultUp(); }, "waiting for the result page", where)) return false;
    d.tapAt(Driver::centre(*d.find("popUpShare/bt_cont")));
    return true;
}

void holdTool(Driver& d, engine::DisplayObject& tool) {
    auto& input = d.rt().input();
    if (input.dragging() != &tool && !input.pointerDownNow()) d.pressAt(input.pointer());
}

// Hands ok back unchanged, so a caller can lift the finger and return its result in one
// expression.
bool liftFinger(Driver& d, bool ok) {
    if (d.rt().input().pointerDownNow()) d.releaseAt(d.rt().input().pointer());
    return ok;
}

}  // namespace curavel::autoplay
