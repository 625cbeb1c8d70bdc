#pragma once
#include <functional>
#include <string>

#include "levels/frame/driver.h"

namespace curavel::autoplay {

// Steps the game while `step` acts, until `done`; false with `where` naming the state when
// what `signature` reads has not changed for `stuckMs` of simulated time.
inline bool drive(Driver& d, const std::function<bool()>& done, const std::function<void()>& step,
                  const std::function<std::string()>& signature, const std::string& what, std::string& where,
                  std::int64_t stuckMs = 120000) {
    std::string last = signature();
    std::int64_t since = d.rt().clock().nowMs();
    while (!done()) {
        step();
        std::string now = signature();
        if (now != last) {
            last = now;
            since = d.rt().clock().nowMs();
        } else if (d.rt().clock().nowMs() - since >= stuckMs) {
            where = what + " (state " + now + ")";
            return false;
        }
    }
    return true;
}

inline bool waitUntil(Driver& d, const std::function<bool()>& done, const std::function<std::string()>& signature,
                      const std::string& what, std::string& where) {
    return drive(
        d, done, [&] { d.ticks(1); }, signature, what, where);
}

// Row `row` (1-based) of the level whose scene object is `scene` takes a choice.
inline bool rowOpen(Driver& d, const std::string& scene, int row) {
    auto* b = d.find(scene + "/bt_" + std::to_string(row) + "0");
    return b && b->visible() && b->alpha() == 1;
}

// Presses option `option` of `row`, buying it first through the purchase pop-up when it is
// not owned; false with `where` when the coins do not reach.
inline bool chooseOption(Driver& d, const std::string& scene, int row, int option,
                         const std::function<std::string()>& signature, std::string& where) {
    std::string name = scene + "/bt_" + std::to_string(row) + std::to_string(option);
    auto* b = d.find(name);
    if (!b) {
        where = "no " + name;
        return false;
    }
    if (b->look() == 1) {
        d.pressAt(Driver::centre(*b));
        d.releaseAt(Driver::centre(*b));
        if (!waitUntil(
                d, [&] { return d.find("popUpBuy/bt_0") != nullptr; }, signature, "purchase pop-up for " + name,
                where))
            return false;
        d.tapAt(Driver::centre(*d.find("popUpBuy/bt_0")));
        if (!waitUntil(
                d, [&] { return d.find("popUpCoins") || (!d.find("popUpBuy") && b->look() == 2); }, signature,
                "buying " + name, where))
            return false;
        if (d.find("popUpCoins")) {
            where = "not enough coins for " + name;
            return false;
        }
    }
    d.pressAt(Driver::centre(*b));
    d.releaseAt(Driver::centre(*b));
    return true;
}

}  // namespace curavel::autoplay
