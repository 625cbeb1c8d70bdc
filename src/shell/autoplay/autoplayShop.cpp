#include "shell/autoplay/autoplayShop.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "game/StartCuravel.h"
#include "levels/stations.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "screens/shop/shopClass.h"
#include "shell/Main.h"
#include "shell/Session.h"

namespace curavel::autoplay {

using namespace engine;
using nlohmann::json;

namespace {

constexpr std::int64_t kShopStuckMs = 60000;
const char* const kSlotPrefix[3] = {"f_", "s_", "t_"};
const int kSlots[3] = {24, 7, 12};

struct ShopStuck {
    std::string where;
};

long price(const json& entry) { return entry.is_number_integer() ? entry.get<long>() : -1; }

class Shopper {
public:
    Shopper(Session& game, Driver& d, Purchases& bought, const std::function<bool()>& answer)
        : game_(game), d_(d), bought_(bought), answer_(answer) {}

    void run() {
        while (auto s = affordableStation()) buyStation(*s);
        // A decoration every third visit, so the coins still grow toward the next station:
        // the one the current task asks for, when it asks for one.
        if (++bought_.visits % 3 == 0 && !buyForTask()) buyDecoration();
    }

private:
    Curavel& lobby() {
        auto* t = game_.shell() ? game_.shell()->title() : nullptr;
        if (!t || !t->lobby()) throw ShopStuck{"shop: the lobby went away"};
        return *t->lobby();
    }
    SaveData& save() { return *game_.game().var().saveDataObject; }
    long coins() { return save().i("punctaj"); }

    void wait(const std::function<bool()>& pred, const std::string& what) {
        std::int64_t until = d_.rt().clock().nowMs() + kShopStuckMs;
        while (true) {
            bool popUp = answer_ && answer_();
            if (!popUp && pred()) return;
            if (d_.rt().clock().nowMs() >= until) throw ShopStuck{"shop: " + what};
            d_.ticks(1);
        }
    }
    DisplayObject& must(const std::string& path) {
        auto* o = d_.find(path);
        if (!o || o->boundsOnStage().empty()) throw ShopStuck{"shop: no " + path};
        return *o;
    }
    void tap(const std::string& path) { d_.tapAt(Driver::centre(must(path))); }

    // A quiet lobby: nothing half done, the shop put away.
    bool settled() {
        auto& l = lobby();
        return l.lobbyEnabled() && !l.shopOpen() && !l.shop() && !l.slotsBlinking() && !d_.find("animXP") &&
               !d_.find("animLevelUp") && !d_.find("taskMc");
    }
    bool shopShown() {
        auto& l = lobby();
        auto* panel = d_.find("mcShop");
        return l.shopOpen() && l.shop() && l.shop()->enabled() && panel && panel->y() == shopClass::kShownY &&
               !d_.find("animXP") && !d_.find("animLevelUp") && l.lobbyEnabled();
    }
    void openShop() {
        wait([&] { return settled(); }, "the lobby never settled before shopping");
        tap("btShop");
        wait([&] { return shopShown(); }, "the shop never slid in");
    }
    void closeShop() {
        wait([&] { return shopShown(); }, "the shop never came back");
        tap("mcShop/bt_close");
        wait([&] { return !d_.find("mcShop") && settled(); }, "the shop never went");
    }
    std::string card(int i) {
        return "mcShop/scrollMc/" + lobby().shop()->pane().content()->name() + "/bt_" + std::to_string(i);
    }
    // Brings the card inside the panel with a slow drag of the list, then taps it.
    void tapCard(int i) {
        for (int tries = 0; tries < 8; ++tries) {
            double x = Driver::centre(must(card(i))).x;
            if (x > 90 && x < 930) break;
            double dx = x > 512 ? -std::min(600.0, x - 512) : std::min(600.0, 512 - x);
            Vec2 from{512 - dx / 2, 500};
            d_.pressAt(from);
            d_.glide(from, {from.x + dx, 500}, 40);
            d_.ticks(3);
            d_.releaseAt({from.x + dx, 500});
        }
        tap(card(i));
    }
    void accept() {
        wait([&] { return d_.find("mcPlaca/but_v") != nullptr; }, "the plate never came");
        tap("mcPlaca/but_v");
    }

    // The next level of a built station that the coins reach, the cheapest first.
    std::optional<int> affordableStation() {
        auto s = cheapestNextStation();
        if (s && nextStationPrice(*s) <= coins()) return s;
        return std::nullopt;
    }
    // Opening a locked station comes before any upgrade; the cheapest first within each.
    std::optional<int> cheapestNextStation() {
        std::optional<int> best;
        auto key = [&](int s) {
            return std::pair{save().at("levelStation", std::size_t(s)) > 0, nextStationPrice(s)};
        };
        for (int s = 0; s < 5; ++s) {
            if (!stationBuilt(s) || !stations()[std::size_t(s)].solve ||
                save().at("levelStation", std::size_t(s)) >= 5)
                continue;
            if (!best || key(s) < key(*best)) best = s;
        }
        return best;
    }
    long nextStationPrice(int s) {
        auto level = static_cast<std::size_t>(save().at("levelStation", std::size_t(s)));
        return price(game_.game().shop().data().at("_arrPretStatii").at(std::size_t(s)).at(level));
    }
    void buyStation(int s) {
        long before = coins();
        int level = static_cast<int>(save().at("levelStation", std::size_t(s)));
        openShop();
        tap("mcShop/bt_st");
        tapCard(s);
        tapCard(level);  // the card of the next level
        accept();
        closeShop();
        if (save().at("levelStation", std::size_t(s)) != level + 1)
            throw ShopStuck{"shop: the station level was not bought"};
        ++bought_.stationLevels;
        bought_.spent += before - coins();
    }

    // What one decoration may cost: nothing while a built station is still locked, an
    // What one decoration may cost: a small part of the coins while a station level is
    // saved for (smaller while a built station is still locked), anything once none is left.
    long budget() {
        auto next = cheapestNextStation();
        if (!next) return coins();
        return coins() / (save().at("levelStation", std::size_t(*next)) == 0 ? 16 : 8);
    }
    // Flowers, statues, paintings and furnishings in turn, each kind's entries one after
    // the other (the cheapest one when the next is beyond the budget); false when none fits.
    bool buyDecoration() {
        long money = budget();
        int turn = bought_.decorations + bought_.furnishings;
        for (int k = 0; k < 4; ++k) {
            int kind = (turn + k) % 4;
            if (kind < 3 ? buySlotDecoration(kind, money) : buyFurnishing(money)) return true;
        }
        return false;
    }
    std::vector<int> emptySlots(int group) {
        auto slots = save().value("arrValElem").at(std::size_t(group));
        std::vector<int> empty;
        for (int i = 0; i < kSlots[group]; ++i)
            if (slots.at(std::size_t(i)) == 1) empty.push_back(i);
        return empty;
    }
    // Taps the first empty slot that nothing in front of it hides, once it is in view.
    bool tapFreeSlot(int group) {
        for (int i : emptySlots(group)) {
            std::string path = "lobbyMc/" + std::string(kSlotPrefix[group]) + std::to_string(i);
            bringIntoView(path);
            Vec2 c = Driver::centre(must(path));
            auto* hit = d_.rt().input().hitTest(c);
            if (c.x < 0 || c.x > 1024 || c.y < 0 || c.y > 600 || !hit || !must(path).contains(*hit)) continue;
            tap(path);
            return true;
        }
        return false;
    }
    bool buySlotDecoration(int group, long money) {
        auto prices = save().value("_arrPretDec").at(std::size_t(group));
        int n = static_cast<int>(prices.size());
        int entry = (kSlots[group] - static_cast<int>(emptySlots(group).size())) % n;
        if (price(prices[std::size_t(entry)]) > money) entry = 0;
        if (emptySlots(group).empty() || price(prices[std::size_t(entry)]) > money) return false;
        long before = coins();
        openShop();
        tapCard(group);
        tapCard(entry);
        wait([&] { return lobby().slotsBlinking(); }, "the slots never blinked");
        if (!tapFreeSlot(group)) throw ShopStuck{"shop: no free slot can be reached"};
        accept();
        wait([&] { return shopShown(); }, "the shop never came back after the XP");
        closeShop();
        dragViewHome();
        ++bought_.decorations;
        ++bought_.byKind[group];
        bought_.spent += before - coins();
        return true;
    }
    bool buyFurnishing(long money) {
        // The furnishings in turn: reception, chairs, entrance, floor, walls.
        for (int k = 0; k < 5; ++k)
            if (buyFurnishingOf(3 + (bought_.byKind[3] + k) % 5, money)) return true;
        return false;
    }
    bool buyFurnishingOf(int sub, long money) {
        auto prices = save().value("_arrPretDec");
        for (int i = 0; i < static_cast<int>(prices[std::size_t(sub)].size()) - (sub == 6 ? 1 : 0); ++i) {
            long p = price(prices[std::size_t(sub)][std::size_t(i)]);
            if (p < 0 || p > money) continue;
            long before = coins();
            openShop();
            tapCard(sub);
            tapCard(i);
            accept();
            wait([&] { return shopShown(); }, "the shop never came back after the XP");
            closeShop();
            ++bought_.furnishings;
            ++bought_.byKind[3];
            bought_.spent += before - coins();
            return true;
        }
        return false;
    }
    // What the current task asks to buy, when it is a decoration or a furnishing in reach.
    bool buyForTask() {
        static const std::map<std::string, int> kSub = {
            {"Flower", 0}, {"Flowers", 0}, {"Statue", 1}, {"Painting", 2}, {"Reception", 3},
            {"Chairs", 4}, {"Enterance", 5}, {"Floor", 6}, {"Wall", 7}};
        if (!save().b("taskBol")) return false;
        auto it = kSub.find(save().s("tipTask"));
        if (it == kSub.end()) return false;
        // A task is worth more of the savings than a decoration for its own sake.
        long money = coins() / 2;
        return it->second < 3 ? buySlotDecoration(it->second, money) : buyFurnishingOf(it->second, money);
    }
    // Drags the lobby view until the object is well inside the stage.
    void bringIntoView(const std::string& path) {
        for (int tries = 0; tries < 6; ++tries) {
            Vec2 c = Driver::centre(must(path));
            if (c.x > 140 && c.x < 860 && c.y > 160 && c.y < 460) return;
            dragView(512 - c.x, 310 - c.y);
        }
    }
    // Drags the view back to where the lobby opens, so the rest of the play finds it there.
    void dragViewHome() {
        auto& l = lobby();
        Vec2 home = l.camera().positionFor(l.walks().homeFocus, l.lobby().scaleX());
        for (int tries = 0; tries < 6; ++tries) {
            double dx = home.x - l.lobby().x(), dy = home.y - l.lobby().y();
            if (std::fabs(dx) < 2 && std::fabs(dy) < 2) return;
            dragView(dx, dy);
        }
    }
    void dragView(double dx, double dy) {
        dx = std::clamp(dx, -400.0, 400.0), dy = std::clamp(dy, -250.0, 250.0);
        Vec2 from{512 - dx / 2, 310 - dy / 2};
        d_.pressAt(from);
        d_.glide(from, {from.x + dx, from.y + dy}, 40);
        d_.ticks(3);
        d_.releaseAt({from.x + dx, from.y + dy});
    }

    Session& game_;
    Driver& d_;
    Purchases& bought_;
    const std::function<bool()>& answer_;
};

}  // namespace

std::string Purchases::line() const {
    return "autoplay bought: station_levels=" + std::to_string(stationLevels) +
           " decorations=" + std::to_string(decorations) + " furnishings=" + std::to_string(furnishings) +
           " spent=" + std::to_string(spent);
}

bool goShopping(Session& game, Driver& d, Purchases& bought, std::string& where,
                const std::function<bool()>& answerPopUp) {
    try {
        Shopper(game, d, bought, answerPopUp).run();
    } catch (const ShopStuck& s) {
        where = s.where;
        return false;
    }
    return true;
}

}  // namespace curavel::autoplay
