#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/platform/screen.h"
#include "reusables/grownUpGate.h"
#include "screens/moregames/moreGamesList.h"

namespace curavel {

// The more-games screen: five of our other games as tiles and a banner, each opening its
// store link. Made once at start, it fetches its list from the promotion server at once and
// takes the packaged list instead when that fails, cannot be used or takes over kWaitMs.
// Showing and hiding it changes nothing; bt_close reports "DA".
class moregamesVornAs : public engine::Screen {
public:
    static constexpr std::int64_t kWaitMs = 5000;
    static constexpr std::size_t kListBytes = 256 * 1024, kIconBytes = 2 * 1024 * 1024;
    static constexpr const char* kListPath = "/moreGamesAndroid/vorn/moreGames.xml";
    static constexpr const char* kPackagedList = "moreGames/moreGames.xml";

    moregamesVornAs(engine::Runtime& rt, std::string server);
    ~moregamesVornAs() override;

    engine::DisplayObject& view() { return *view_; }
    // The links of the filled slots, by slot (empty where none).
    const std::array<std::string, moreGamesList::kSlots>& links() const { return links_; }
    bool filled() const { return filled_; }

private:
    void listArrived(engine::HttpResult& r);
    void usePackaged();
    void fill(const moreGamesList& list, bool packaged);
    void showIcon(int slot, std::shared_ptr<const engine::Art> art);
    std::string iconAddress(const std::string& icon) const;

    std::string server_;
    engine::DisplayPtr view_;
    std::array<engine::DisplayObject*, moreGamesList::kSlots> slots_{};
    std::array<std::string, moreGamesList::kSlots> links_;
    engine::Http::Handle listFetch_;
    engine::Timers::Handle timer_;
    bool filled_ = false;
    grownUpGate gate_;
};

}  // namespace curavel
