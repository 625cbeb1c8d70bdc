// The start as a window sees it: the loading screen first, then each screen's pictures
// only once that screen is shown.
#include <gtest/gtest.h>

#include "harness.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

bool decoded(Harness& h, const std::string& art) {
    auto a = h.rt().art().find(art);
    return a && a->texture;
}

TEST(Loading, FirstFrameIsTheLoadingScreenAndEachScreensPicturesComeWithIt) {
    HarnessOptions o;
    o.draw = true;
    Harness h(o);
    h.rt().tick();
    EXPECT_EQ(h.rt().framesDrawn(), 1);
    EXPECT_FALSE(h.shell()->loaded());
    EXPECT_EQ(h.rt().pictures().stats().decodes, 1u) << "only the loading screen's own picture";
    EXPECT_TRUE(decoded(h, "loading/background"));

    h.finishLoading();
    EXPECT_EQ(h.rt().clock().ticks(), 2) << "loading ticks leave the game's clock alone";
    EXPECT_TRUE(decoded(h, "title/play"));
    EXPECT_TRUE(decoded(h, "title/cover"));
    EXPECT_FALSE(decoded(h, "title/play_hover")) << "a look not shown yet";
    EXPECT_FALSE(decoded(h, "lobby/reception_1")) << "the lobby is not shown yet";

    h.tap("bt_play");
    h.settle();
    EXPECT_TRUE(decoded(h, "lobby/reception_1"));
    EXPECT_FALSE(decoded(h, "bones/room")) << "no level built yet";
}

}  // namespace
}  // namespace curavel::testing
