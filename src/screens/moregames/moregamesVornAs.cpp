/*
 * Fills the more-games tiles and banner once, from the server's list or from the packaged file.
 * The constructor starts the fetch and a timer together; listArrived and usePackaged both end in
 * fill, and filled_ lets just one of them get there. fill writes names and links, wires the taps
 * through gate_ and has showIcon place the pictures, which for a server list come later and one by
 * one. The links are kept by slot, so a tap looks its own up at that moment.
 */
#include "screens/moregames/moregamesVornAs.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/layout/layout_loader.h"

namespace curavel {

using namespace engine;

namespace {
// The room an icon has: a tile's square, the banner's band.
constexpr double kTileIcon = 140, kBannerW = 880, kBannerH = 120;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

moregamesVornAs::moregamesVornAs(Runtime& rt, std::string server)
    : Screen(rt), server_(std::move(server)), gate_(rt) {
    view_ = rt.layouts().build("moregamesVornAs");
    adopt(view_);
    requireObjects(*view_, {"mc_0", "mc_1", "mc_2", "mc_3", "mc_4", "mcBanner", "bt_close", "mc_0/mc",
                            "mc_0/txtNume", "mcBanner/mc"});
    for (int i = 0; i < 5; ++i) slots_[std::size_t(i)] = &view_->at("mc_" + std::to_string(i));
    slots_[5] = &view_->at("mcBanner");
    listFetch_ = fetch(server_.empty() ? "" : server_ + kListPath, {kListBytes, 15000},
                       [this](HttpResult& r) { listArrived(r); });
    auto& close = view_->at("bt_close");
    close.setHandCursor(true);
    on(close, PointerKind::Tap, [this](const PointerEvent&) { view_->report("DA"); });
    timer_ = after(kWaitMs, [this] { usePackaged(); });
}

moregamesVornAs::~moregamesVornAs() = default;

void moregamesVornAs::listArrived(HttpResult& r) {
    if (filled_) return;
    timer_.cancel();
    auto list = r.ok ? parseMoreGames(r.body) : moreGamesList{};
    // An error page or a cut-off file would leave the tiles empty.
    if (!list.usable()) {
        if (rt().settings().flag("debug_log"))
            std::cerr << "more games: the server's list is not usable" << (r.ok ? "" : ": " + r.error) << '\n';
        return usePackaged();
    }
    fill(list, false);
}

// Reached from the timer and from a bad server list. The fetch is cancelled first so that a late
// answer cannot follow the packaged list.
void moregamesVornAs::usePackaged() {
    if (filled_) return;
    listFetch_.cancel();
    timer_.cancel();
    fill(parseMoreGames(readFile(rt().assets() / kPackagedList)), true);
}

void moregamesVornAs::fill(const moreGamesList& list, bool packaged) {
    filled_ = true;
    for (int i = 0; i < moreGamesList::kSlots; ++i) {
        auto& game = list.slots[std::size_t(i)];
        if (!game) continue;
        auto& slot = *slots_[std::size_t(i)];
        if (auto* name = slot.child("txtNume")) name->setText(game->name);
        links_[std::size_t(i)] = game->link;
        slot.setHandCursor(true);
        on(slot, PointerKind::Tap, [this, i](const PointerEvent&) { gate_.openLink(links_[std::size_t(i)]); });
        if (packaged) {
            // The packaged pictures are numbered from 1, so slot 0 shows icon1 and the banner
            // icon6.
            showIcon(i, rt().art().get("moregames/icon" + std::to_string(i + 1)));
        } else if (auto url = iconAddress(game->icon); !url.empty()) {
            fetch(url, {kIconBytes, 15000}, [this, i](HttpResult& r) {
                // An icon that does not come leaves the name and the link.
                if (r.ok) showIcon(i, rt().pictures().fromMemory("moregames/remote" + std::to_string(i), std::move(r.body)));
            });
        }
    }
}

void moregamesVornAs::showIcon(int slot, std::shared_ptr<const Art> art) {
    // A picture without width or height would make the divisions below meaningless; the holder
    // then keeps its old content.
    if (!art || art->rect.w <= 0 || art->rect.h <= 0) return;
    auto& holder = slots_[std::size_t(slot)]->at("mc");
    holder.removeChildren();
    auto icon = DisplayObject::create("icon");
    icon->setLooks({Look{art}});
    bool banner = slot == moreGamesList::kSlots - 1;
    double w = banner ? kBannerW : kTileIcon, h = banner ? kBannerH : kTileIcon;
    // The smaller ratio keeps the proportions and fits both sides: a 280 by 140 picture in a tile
    // gives min(0.5, 1), so it is drawn 140 by 70.
    double s = std::min(w / art->rect.w, h / art->rect.h);
    icon->setScale(s);
    // Centred on the holder, whatever the picture's own origin.
    icon->setPosition(-(art->rect.x + art->rect.w / 2) * s, -(art->rect.y + art->rect.h / 2) * s);
    holder.addChild(icon);
}

// An address on the promotion server may be given from its root.
std::string moregamesVornAs::iconAddress(const std::string& icon) const {
    // With a server set, "/a.png" becomes the server's address followed by /a.png; other values,
    // an empty one included, come back unchanged.
    if (!icon.empty() && icon[0] == '/' && !server_.empty()) return server_ + icon;
    return icon;
}

}  // namespace curavel
