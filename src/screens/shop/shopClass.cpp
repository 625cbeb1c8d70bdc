/*
 * Runs the lobby's shop: three tabs, a list of sub-categories under each, and the priced entries
 * under those. goShop builds the tables and opens the first page; after that showList puts in a
 * fresh list and getMovieCat must follow to price and wire its buttons. The selection is kept in
 * the game's shared var as _cat, _tmpElem and _tmpOb. Picking an affordable entry previews a
 * furnishing or station in the lobby, notes the price and reports closeShop; puneValoriShop then
 * records the purchase, or resetValoriShop puts the old look back. Taps are ignored until
 * enableShop has been called.
 */
#include "screens/shop/shopClass.h"

#include <stdexcept>

#include "reusables/Game.h"
#include "reusables/SaveData.h"
#include "reusables/hintOnShow.h"
#include "reusables/purchaseEffects.h"
#include "reusables/shopTables.h"
#include "screens/shop/shopCatalogue.h"

namespace curavel {

using namespace engine;
namespace cat = shopCatalogue;

namespace {
// A release this soon after the press is a tap; later, the finger was scrolling the list.
constexpr std::int64_t kTapMs = 150;
constexpr std::int64_t kNoticeMs = 3000;
// The part of the pane that shows the list, between the panel's side caps.
const Rect kViewport{16, 0, 992, 228};
const char* const kTabs[cat::kCategories] = {"bt_dec", "bt_st", "bt_el"};

// The price text and what a child reads without it: a coin by a number, a tick by "owned",
// nothing on a blank.
void showPrice(DisplayObject& button, const std::string& text) {
    button.at("txtPret").setText(text);
    bool owned = text == "owned", blank = text.empty();
    button.at("mcPill").setVisible(!blank);
    button.at("mcPill").gotoAndStop(owned ? 2 : 1);
    button.at("mcCoin").setVisible(!blank && !owned);
    button.at("mcOwned").setVisible(owned);
}

// What a handle holds; the shop relies on the lobby and its own panel being there.
DisplayObject& held(const DisplayHandle& h, const char* what) {
    if (auto o = h.lock()) return *o;
    throw std::logic_error(std::string("shop: the ") + what + " is gone");
}
}  // namespace

// The panel starts at kHiddenY with its first page filled in, but its own input waits for
// enableShop. An index beyond the root's last child puts it on top.
shopClass::shopClass(Game& game, DisplayObject& root, std::size_t at, bool tutorial)
    : Screen(game.rt()), game_(game), tutorial_(tutorial) {
    mcShop_ = rt().layouts().build("shop");
    mcShop_->setY(kHiddenY);
    root.addChildAt(mcShop_, std::min(at, root.children().size()));
    adopt(mcShop_);
    scroll_ = std::make_unique<ScrollPane>(rt(), part("scrollMc"), kViewport);
    goShop();
}

shopClass::~shopClass() { disableShop(); }

// A page is category, sub-category and level: 0 for the list of sub-categories, 1 for the entries.
// Outside the guided game, _statieBol opens the entries of station _statie directly; otherwise the
// shop starts at the decorations' sub-categories.
shopClass::Page shopClass::openingPage(Game& game, bool tutorial) {
    auto& var = game.var();
    if (tutorial) {
        // The guided first game buys the dentist station first, then a flower.
        if (var.saveDataObject->i("pasTutorial") < 2) return {1, 0, 1};
        return {0, 0, 1};
    }
    if (var._statieBol) return {1, var._statie, 1};
    return {0, 0, 0};
}

// The station prices live in var and are rebuilt here, so this has to run before getMovieCat reads
// them.
void shopClass::prepareTables(Game& game, bool tutorial) {
    auto& var = game.var();
    Page p = openingPage(game, tutorial);
    var._cat = p.cat;
    var._tmpElem = p.sub;
    game.shop().build(*var.saveDataObject, var);
}

void shopClass::goShop() {
    auto& var = game_.var();
    _arrButCat.clear();
    for (auto* t : kTabs) _arrButCat.push_back(part(t).handle());
    _niv = 0;
    for (auto& t : _arrButCat) held(t, "tab").gotoAndStop(1);
    auto& arrow = part("mcSageata");
    arrow.setVisible(false);
    arrow.setAlpha(1);
    arrow.gotoAndStop(1);

    prepareTables(game_, tutorial_);
    _niv = openingPage(game_, tutorial_).niv;
    if (tutorial_) {
        arrow.setVisible(true);
        arrow.gotoAndPlay(1);
        // It stands over the first card: the one the guided game can afford.
        game_.hint().guide(arrow, [this] {
            hintOnShow::Shown shown;
            if (!_arrButMc.empty()) shown.path.push_back(button(0).boundsOnStage().centre());
            return shown;
        });
    }
    for (auto* hidden : {"bt_back", "sliderMc"}) {
        part(hidden).setVisible(false);
        part(hidden).setAlpha(1);
    }
    selectTab(var._cat);
    showList(_niv == 0 ? cat::categoryList(var._cat) : cat::subcategoryList(var._cat, var._tmpElem));
    getMovieCat();
}

void shopClass::selectTab(int c) {
    for (auto& t : _arrButCat) held(t, "tab").gotoAndStop(1);
    auto& chosen = held(_arrButCat[static_cast<std::size_t>(c)], "tab");
    chosen.gotoAndStop(2);
    // Above the other tabs, not above the rest of the panel.
    std::size_t top = 0;
    // Taken before the tab is removed. With tabs at 3, 4 and 5 and the one at 3 chosen, top is 5;
    // removal moves the others to 3 and 4, and inserting at 5 lands above both.
    for (auto& t : _arrButCat) top = std::max(top, mcShop_->indexOf(held(t, "tab")));
    auto keep = mcShop_->removeChild(chosen);
    mcShop_->addChildAt(keep, top);
}

void shopClass::showList(const char* name) {
    // The old buttons go with the old content, so their handlers and handles are dropped first.
    listControls_.cancelAll();
    _arrButMc.clear();
    // A fresh copy each time, so the list is filled from the tables as they are now.
    scroll_->setContent(rt().layouts().build(std::string("shop_") + name));
}

DisplayObject& shopClass::button(int index) {
    return held(_arrButMc.at(static_cast<std::size_t>(index)), "list button");
}

DisplayObject& shopClass::furnishing(int sub) {
    // Furnishings begin at sub-category 3, hence the shift: sub 3 is the first handle, and a
    // smaller sub makes at throw.
    return held(game_.var()._arrElemente2Lobby.at(static_cast<std::size_t>(sub - 3)), "furnishing");
}

DisplayObject& shopClass::station(int s) {
    return held(game_.var()._arrStatiiLobby.at(static_cast<std::size_t>(s)), "station");
}

// Fills _arrButMc in list order, so a button's index is also its entry's index in the price table.
// At level 0 the buttons open sub-categories and are given no price.
void shopClass::getMovieCat() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    auto& list = *scroll_->content();
    listControls_.cancelAll();
    _arrButMc.clear();
    int n =
        _niv == 0 ? cat::firstLevelCount(game_, var._cat) : cat::entryCount(game_, var._cat, var._tmpElem);
    auto sub = static_cast<std::size_t>(var._tmpElem);
    nlohmann::json prices;
    if (_niv == 1)
        prices = var._cat == 0   ? save.value("_arrPretDec").at(sub)
                 : var._cat == 1 ? var._arrPretStatii.at(sub)
                                 : save.value("_arrPretItems").at(sub);
    // _tmpElem may still name a sub-category of another tab (the floor is 6, there are five stations).
    long level = _niv == 1 && var._cat == 1 ? save.at("levelStation", sub) : 0;
    for (int i = 0; i < n; ++i) {
        auto& b = list.at("bt_" + std::to_string(i));
        _arrButMc.push_back(b.handle());
        if (_niv == 1) {
            std::string text = priceText(prices.at(static_cast<std::size_t>(i)));
            // With level 3, entries 0 to 2 are dimmed and get no handler. The table marks entry 2
            // as owned and that text stays, while the old prices of 0 and 1 are blanked.
            if (i < level) {
                // The levels a station has passed are not for sale.
                b.setAlpha(0.6);
                if (text != "owned") text.clear();
                showPrice(b, text);
                continue;
            }
            showPrice(b, text);
        }
        // Release and not Tap: clickButMc itself decides between a tap and a scroll.
        rt().input().on(b, PointerKind::Release, listControls_,
                        [this, i](const PointerEvent&) { clickButMc(i); });
        b.setHandCursor(true);
    }
}

void shopClass::enableShop() {
    if (enabled_) return;
    enabled_ = true;
    auto& in = rt().input();
    // The guided first game can only leave the shop by choosing.
    if (!tutorial_) {
        for (int c = 0; c < cat::kCategories; ++c)
            in.on(part(kTabs[c]), PointerKind::Tap, panelControls_,
                  [this, c](const PointerEvent&) { clickCategorie(c); });
        in.on(part("bt_back"), PointerKind::Tap, panelControls_, [this](const PointerEvent&) { backCat(); });
        in.on(part("bt_close"), PointerKind::Tap, panelControls_,
              [this](const PointerEvent&) { closeShop(); });
        in.onBack(panelControls_, [this] {
            closeShop();
            return true;
        });
    }
    // A press on the panel sets the time that clickButMc measures the release against.
    in.on(*mcShop_, PointerKind::Press, panelControls_, [this](const PointerEvent&) {
        _timpD = rt().clock().wallMs();
        pressed_ = true;
    });
}

void shopClass::disableShop() {
    if (!enabled_) return;
    enabled_ = false;
    // The list's handlers in listControls_ stay attached; clickButMc turns them away by enabled_.
    panelControls_.cancelAll();
}

void shopClass::clickCategorie(int c) {
    game_.var()._cat = c;
    part("bt_back").setVisible(false);
    _niv = 0;
    selectTab(c);
    showList(cat::categoryList(c));
    getMovieCat();
}

void shopClass::backCat() {
    part("bt_back").setVisible(false);
    _niv = 0;
    showList(cat::categoryList(game_.var()._cat));
    getMovieCat();
}

void shopClass::closeShop() {
    disableShop();
    part("mcText").setVisible(false);
    part("mcText").gotoAndStop(1);
    mcShop_->report("closeShop");
}

void shopClass::clickButMc(int index) {
    if (!enabled_ || !pressed_ || rt().clock().wallMs() - _timpD >= kTapMs) return;
    if (scroll_->scrolledSincePress()) return;  // a quick flick of the list
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    if (_niv == 0) {
        var._tmpElem = index;
        _niv = 1;
        showList(cat::subcategoryList(var._cat, index));
        part("bt_back").setVisible(true);
        getMovieCat();
        return;
    }
    var._tmpOb = index;
    // The price comes from the button's own text, so choose is given what the player saw. Owned
    // and blank texts count as 0, since stol would throw on them.
    std::string text = button(index).at("txtPret").text()->value;
    bool owned = text == "owned";
    long price = owned || text.empty() ? 0 : std::stol(text);
    bool affordable = save.i("punctaj") >= price;
    int sub = var._tmpElem;
    // Slot decorations get no preview here, and are not among what puneValoriShop marks as owned.
    if (var._cat == 0 && cat::isSlotDecoration(0, sub)) {
        affordable ? choose(price) : refuse();
    } else if (var._cat == 0 && !owned) {
        if (affordable) {
            // The present look is noted before the preview replaces it, for resetValoriShop to
            // restore. Looks count from 1, so entry 0 is look 1.
            var._frameAnt = furnishing(sub).look();
            furnishing(sub).gotoAndStop(index + 1);
            choose(price);
        } else {
            refuse();
        }
    } else if (var._cat == 0) {
        // An owned furnishing is shown again at once and for nothing.
        auto& f = furnishing(sub);
        // Tapping the look already shown changes nothing, so it cannot count towards a task.
        if (f.look() != index + 1) {
            f.gotoAndStop(index + 1);
            save.setAt("arrValElem2", static_cast<std::size_t>(sub - 3), index + 1);
            if (save.b("taskBol") && save.s("tipTask") == decorationTaskTypes(sub).front()) {
                save.add("nrTaskComplete", 1);
                mcShop_->report("verificaTask");
            }
        }
    } else if (var._cat == 1) {
        if (affordable) {
            // Stations run one look ahead of furnishings: entry 0 shows look 2.
            var._frameAnt = station(sub).look();
            station(sub).gotoAndStop(index + 2);
            choose(price);
        } else {
            refuse();
        }
    } else if (!owned) {
        affordable ? choose(price) : refuse();
    }
    if (auto counter = var._mcPunctaj.lock())
        if (auto* t = counter->descendant("txtPunctaj")) t->setText(std::to_string(save.i("punctaj")));
}

void shopClass::choose(long price) {
    auto& var = game_.var();
    // Price and flag are left in var before the report, so a listener to closeShop finds them set.
    var._pretOb = static_cast<int>(price);
    var._bolShop = true;
    // Out of view until the lobby brings it back: a second tap must not choose again.
    disableShop();
    mcShop_->report("closeShop");
}

void shopClass::refuse() {
    if (!tutorial_) needMoreCoins();
}

void shopClass::needMoreCoins() {
    auto& notice = part("mcText");
    notice.setVisible(true);
    notice.gotoAndPlay(2);
    after(kNoticeMs, [this] { htText(); });
}

void shopClass::htText() {
    part("mcText").setVisible(false);
    part("mcText").gotoAndStop(1);
}

// Settles the choice made last, so _cat, _tmpElem, _tmpOb and the list on show must still be those
// of clickButMc; button throws when the entry is missing. Slot decorations skip straight to
// verifyElemShopClass.
void shopClass::puneValoriShop() {
    auto& var = game_.var();
    auto& save = *var.saveDataObject;
    auto sub = static_cast<std::size_t>(var._tmpElem);
    auto entry = static_cast<std::size_t>(var._tmpOb);
    if (var._cat == 0 && !cat::isSlotDecoration(0, var._tmpElem)) {
        showPrice(button(var._tmpOb), "owned");
        auto table = save.value("_arrPretDec");
        table[sub][entry] = "owned";
        save.set("_arrPretDec", table);
        save.setAt("arrValElem2", sub - 3, var._tmpOb + 1);
    } else if (var._cat == 1) {
        // Buying entry 2 retires entries 0 to 2: handlers off, dimmed, prices blanked. The owned
        // mark comes after the loop, which would otherwise wipe it.
        for (int i = 0; i <= var._tmpOb; ++i) {
            auto& b = button(i);
            rt().input().offAll(b, listControls_);
            b.setHandCursor(false);
            b.setAlpha(0.6);
            showPrice(b, "");
        }
        showPrice(button(var._tmpOb), "owned");
        // The level is one more than the entry: entry 2 saves level 3, which getMovieCat reads as
        // three passed levels.
        save.setAt("levelStation", sub, var._tmpOb + 1);
        // This table is kept in var and not in the save; the next build works it out again from
        // the station's level.
        var._arrPretStatii[sub][entry] = "owned";
    } else if (var._cat == 2) {
        showPrice(button(var._tmpOb), "owned");
        auto table = save.value("_arrPretItems");
        table[sub][entry] = "owned";
        save.set("_arrPretItems", table);
    }
    verifyElemShopClass(game_, var._cat, var._tmpElem, var._tmpOb);
}

// Takes back a preview: _frameAnt is the look clickButMc noted. Slot decorations and items had
// none, so nothing changes for them.
void shopClass::resetValoriShop() {
    auto& var = game_.var();
    if (var._cat == 0 && !cat::isSlotDecoration(0, var._tmpElem))
        furnishing(var._tmpElem).gotoAndStop(var._frameAnt);
    if (var._cat == 1) station(var._tmpElem).gotoAndStop(var._frameAnt);
}

}  // namespace curavel
