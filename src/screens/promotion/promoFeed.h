#pragma once
#include <string>
#include <string_view>

namespace curavel {

// The promotion feed: GAME/INTER/{app,link,appID} under a root of any name. Anything
// that cannot be read gives the empty feed, which promotes nothing.
struct promoFeed {
    std::string app, link, appID;
    bool runs() const { return app == "1"; }
};

promoFeed parsePromoFeed(std::string_view xml);

}  // namespace curavel
