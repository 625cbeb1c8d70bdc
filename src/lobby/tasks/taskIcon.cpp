#include "lobby/tasks/taskIcon.h"

#include <algorithm>

#include "lobby/tasks/taskChain.h"

namespace curavel::tasks {

namespace {
// Looks of task_icon's `pic`, in its order.
enum Pic {
    kFlower = 1, kPainting, kStatue, kWall, kFloor, kReception, kChairs, kDoor, kUpgrade, kItem,
    kCustomer, kCoins, kStation0
};
constexpr double kFit = 50;  // the disc on the bars holds about this much

int picFor(const std::string& type, int& need) {
    need = 0;
    for (int s = 0; s < 5; ++s)
        if (countsCustomerOf(type, s)) {
            need = s + 1;
            return kCustomer;
        }
    if (int s = unlockStation(type); s >= 0) return kStation0 + s;
    if (type == "Flower" || type == "Flowers") return kFlower;
    if (type == "Painting") return kPainting;
    if (type == "Statue") return kStatue;
    if (type == "Wall") return kWall;
    if (type == "Floor") return kFloor;
    if (type == "Reception") return kReception;
    if (type == "Chairs") return kChairs;
    if (type == "Enterance") return kDoor;
    if (type == "Station") return kUpgrade;
    if (type == "Dentist") return kItem;
    if (type == "Earn") return kCoins;
    return 0;
}
}  // namespace

void showIcon(engine::DisplayObject& icon, const std::string& type) {
    auto& pic = icon.at("pic");
    auto& bubble = icon.at("need");
    int need = 0;
    int look = picFor(type, need);
    icon.setVisible(look > 0);
    if (look == 0) return;
    pic.gotoAndStop(look);
    // The lobby's own pictures, at whatever size they have there, brought to the disc's.
    engine::Rect r = pic.ownRect();
    double side = std::max(r.w, r.h);
    double s = side > 0 ? kFit / side : 1;
    pic.setScale(s);
    pic.setPosition(-(r.x + r.w / 2) * s, -(r.y + r.h / 2) * s);
    bubble.setVisible(need > 0);
    if (need > 0) bubble.gotoAndStop(need);
}

}  // namespace curavel::tasks
