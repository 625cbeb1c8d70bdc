/*
 * Shows a full-screen promotion picture fetched together with its feed. show starts both fetches
 * and a timer; the picture decides when the wait ends, since pictureArrived reads whatever feed
 * text has come by then. waiting_ is true from show until the first outcome, so the picture and
 * the timeout cannot both report one. The exit button works apart from this and reports whether or
 * not a picture has come.
 */
#include "screens/promotion/interstitialaAs.h"

#include <algorithm>
#include <iostream>

#include "engine/display/renderer.h"
#include "engine/layout/layout_loader.h"

namespace curavel {

using namespace engine;

interstitialaAs::interstitialaAs(Runtime& rt, std::string server)
    : Screen(rt), server_(std::move(server)), gate_(rt) {
    view_ = rt.layouts().build("interstitialaAs");
    requireObjects(*view_, {"mc", "bt_exit", "fer_wait", "btSkip"});
}

interstitialaAs::~interstitialaAs() = default;

void interstitialaAs::show(DisplayObject& parent) {
    parent.addChild(view_);
    adopt(view_);
    view_->at("btSkip").setVisible(false);
    waiting_ = true;
    feedFetch_ = fetch(server_.empty() ? "" : server_ + kFeedPath, {kFeedBytes, 15000},
                       [this](HttpResult& r) { feedArrived(r); });
    pictureFetch_ = fetch(server_.empty() ? "" : server_ + kPicturePath, {kPictureBytes, 15000},
                          [this](HttpResult& r) { pictureArrived(r); });
    auto& exit = view_->at("bt_exit");
    exit.setHandCursor(true);
    on(exit, PointerKind::Tap, [this](const PointerEvent&) { exitTapped(); });
    timer_ = after(kWaitMs, [this] { giveUp(); });
}

void interstitialaAs::feedArrived(HttpResult& r) {
    if (r.ok) feedText_ = std::move(r.body);
}

void interstitialaAs::pictureArrived(HttpResult& r) {
    if (!waiting_) return;
    auto art = r.ok ? rt().pictures().fromMemory("promotion/interstitiala", std::move(r.body)) : nullptr;
    if (!art) {
        if (rt().settings().flag("debug_log")) std::cerr << "promotion: no picture: " << r.error << '\n';
        // waiting_ must still be true here, as giveUp does nothing once it is false.
        return giveUp();
    }
    waiting_ = false;
    // A feed still on its way counts as none.
    feedFetch_.cancel();
    feed_ = parsePromoFeed(feedText_);
    timer_.cancel();
    auto& holder = view_->at("mc");
    auto picture = DisplayObject::create("picture");
    picture->setLooks({Look{art}});
    // The smaller ratio shows the whole picture; the leftover width or height is split evenly
    // between the two sides.
    picture->setScale(std::min(kStageWidth / art->rect.w, kStageHeight / art->rect.h));
    picture->setPosition((kStageWidth - art->rect.w * picture->scaleX()) / 2,
                         (kStageHeight - art->rect.h * picture->scaleY()) / 2);
    holder.addChild(picture);
    view_->at("bt_exit").setAlpha(1);
    view_->at("fer_wait").setVisible(false);
    // Only a link that may leave the game makes the picture react.
    if (feed_.runs() && storeLinkAllowed(feed_.link)) {
        holder.setHandCursor(true);
        on(holder, PointerKind::Tap, [this](const PointerEvent&) { gate_.openLink(feed_.link); });
    }
    // The report follows the feed and not the link: a running promotion with a refused link still
    // gives TRUE, with a picture that ignores taps.
    view_->report(feed_.runs() ? "TRUE" : "FALSE");
}

void interstitialaAs::giveUp() {
    if (!waiting_) return;
    waiting_ = false;
    feedFetch_.cancel();
    pictureFetch_.cancel();
    timer_.cancel();
    offAll(view_->at("mc"));
    view_->report("FALSE");
}

void interstitialaAs::exitTapped() {
    // Dropping the handler first keeps a second tap from reporting EXIT again.
    offAll(view_->at("bt_exit"));
    view_->report("EXIT");
}

}  // namespace curavel
