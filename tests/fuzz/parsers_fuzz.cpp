// libFuzzer target over the two feed readers: whatever a server sends, they return.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screens/moregames/moreGamesList.h"
#include "screens/promotion/promoFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto feed = curavel::parsePromoFeed(text);
    (void)feed.runs();
    auto list = curavel::parseMoreGames(text);
    for (auto& s : list.slots)
        if (s && (s->name.empty() || s->link.empty())) __builtin_trap();
    return 0;
}
