/*
 * Shows one item for sale and carries out the purchase against the save record. Buying and closing
 * both go through disableButtons first, so one outcome is reported, and Back does nothing after
 * it.
 */
#include "reusables/buyItemsClass.h"

#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/purchaseEffects.h"
#include "reusables/shopTables.h"

namespace curavel {

using namespace engine;

buyItemsClass::buyItemsClass(Game& game, DisplayObject& parent, int station, int item, const Look* owned)
    : Screen(game.rt()), game_(game), station_(station), item_(item) {
    view_ = rt().layouts().build("popup_buy_items");
    parent.addChild(view_);
    adopt(view_);
    auto& mc = view_->at("mc");
    // Stations count from 0 and frames from 1: station 0 shows frame 1.
    mc.gotoAndStop(station + 1);
    auto& picture = *mc.children().front();
    if (owned && item >= 1 && item <= picture.lookCount()) {
        // The tool itself, at the size the layout gives it, instead of the stand-in picture.
        auto* tool = picture.child("mcTool");
        std::vector<Look> looks;
        // Only the frame of this item changes; when there is an mcTool child, that frame is
        // emptied and the child carries the owned look.
        for (int n = 1; n <= picture.lookCount(); ++n)
            looks.push_back(n != item ? picture.lookAt(n) : tool ? Look{} : *owned);
        picture.setLooks(std::move(looks));
        if (tool) {
            tool->setLooks({*owned});
            tool->setVisible(true);
        }
    }
    picture.gotoAndStop(item);
    auto price =
        game_.var().saveDataObject->value("_arrPretItems")[std::size_t(station)][std::size_t(item - 1)];
    picture.children().front()->at("txtPret").setText(priceText(price));
    on(view_->at("bt_0"), PointerKind::Tap, [this](const PointerEvent&) { buy(); });
    on(view_->at("bt_1"), PointerKind::Tap, [this](const PointerEvent&) { close(); });
    rt().input().onBack(scope(), [this] {
        close();
        return true;
    });
}

void buyItemsClass::close() {
    if (closed_) return;
    disableButtons();
    view_->report("closePop");
}

void buyItemsClass::disableButtons() {
    closed_ = true;
    offAll(view_->at("bt_0"));
    offAll(view_->at("bt_1"));
}

void buyItemsClass::buy() {
    disableButtons();
    auto& save = *game_.var().saveDataObject;
    auto items = save.value("_arrPretItems");
    auto& entry = items[std::size_t(station_)][std::size_t(item_ - 1)];
    long coins = save.i("punctaj");
    // An entry that is already "owned" is not a number, so it ends here too and no coins are
    // taken.
    if (!entry.is_number() || coins < entry.get<long>()) {
        view_->report("popCoins");
        return;
    }
    // Must come before entry is overwritten, as the price is read from it: 500 coins and a price
    // of 300 leave 200.
    save.set("punctaj", coins - entry.get<long>());
    entry = "owned";
    save.set("_arrPretItems", items);
    // Needs the list saved first: for station 0 it may count from the record what is still for
    // sale.
    verifyElemShopClass(game_, 2, station_, item_ - 1);
    view_->report("buyItems");
}

}  // namespace curavel
