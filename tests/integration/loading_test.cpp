// The start as a window sees it: the loading screen first, then each screen's pictures
// only once that screen is shown.
#include <gtest/gtest.h>

#include <fstream>

#include "harness.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

// Art can be known by name before its picture is decoded, so the texture is what counts. A name
// that is not found gives false too.
bool decoded(Harness& h, const std::string& art) {
    auto a = h.rt().art().find(art);
    return a && a->texture;
}

TEST(Loading, FirstFrameIsTheLoadingScreenAndEachScreensPicturesComeWithIt) {
    HarnessOptions o;
    o.draw = true;
    Harness h(o);
    // A single tick, so that the checks below see the very first frame, before any other screen's
    // pictures are asked for.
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

    // The same lobby picture was not decoded just above, so it is this tap that brings it in.
    h.tap("bt_play");
    h.settle();
    EXPECT_TRUE(decoded(h, "lobby/reception_1"));
    EXPECT_FALSE(decoded(h, "bones/room")) << "no level built yet";
}

// The game's assets with the lobby's pictures not in yet, as a page has them before its
// second pack came: every other file linked, the lobby's PNGs listed in art/later.txt.
struct LobbyStillComing {
    // Must stay the first member: the initialiser of assets uses it, and members are built in the
    // order they are declared.
    TempDir dir;
    std::filesystem::path assets = dir.path() / "assets", from = CURAVEL_DEFAULT_ASSETS;
    std::vector<std::string> coming;

    LobbyStillComing() {
        namespace fs = std::filesystem;
        // Real folders, not links, so that later.txt and the arriving pictures are written here
        // and not into the game's own assets.
        fs::create_directories(assets / "art" / "lobby");
        for (auto& e : fs::directory_iterator(from))
            if (e.path().filename() != "art") fs::create_symlink(e.path(), assets / e.path().filename());
        for (auto& e : fs::directory_iterator(from / "art"))
            if (e.path().filename() != "lobby") fs::create_symlink(e.path(), assets / "art" / e.path().filename());
        std::ofstream later(assets / "art" / "later.txt");
        for (auto& e : fs::directory_iterator(from / "art" / "lobby")) {
            auto name = "lobby/" + e.path().filename().string();
            // Only the PNGs are held back, each listed with its size in bytes. The lobby's other
            // files are linked at once, as they are not among the pictures still to come.
            if (e.path().extension() == ".png") {
                later << name << " " << fs::file_size(e.path()) << "\n";
                coming.push_back(name);
            } else {
                fs::create_symlink(e.path(), assets / "art" / name);
            }
        }
    }
    // Brings in coming[first] up to but not including coming[end]. The file is copied before
    // arrived() announces it, so it is there to be read. Ranges must not overlap, since copy_file
    // throws when the target exists.
    void arrive(engine::Runtime& rt, std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
            std::filesystem::copy_file(from / "art" / coming[i], assets / "art" / coming[i]);
            rt.art().arrived(coming[i]);
        }
    }
};

TEST(Loading, PicturesStillComingHoldTheirScreenBehindTheLoadingScreenUntilTheyAreIn) {
    // Declared before the harness, so the assets folder outlives the game that reads from it.
    LobbyStillComing files;
    HarnessOptions o;
    o.draw = true;
    o.assets = files.assets;
    Harness h(o);
    h.finishLoading();
    EXPECT_FALSE(h.rt().loading()) << "the title needs none of them";

    engine::Scope watch;
    engine::Runtime::Loading last;
    // Keeps just the latest report, so the checks below see the state after the last tick that
    // sent one.
    h.rt().onLoading(watch, [&](const engine::Runtime::Loading& l) { last = l; });
    // The harness's own ticks would wait out the load: these are the loop's.
    auto loadingTicks = [&] {
        for (int i = 0; i < 20; ++i) h.rt().tick();
    };
    h.tap("bt_play");
    loadingTicks();
    ASSERT_TRUE(h.rt().loading()) << "the lobby would show with holes";
    EXPECT_TRUE(last.pictures);
    EXPECT_LT(last.doneBytes, last.totalBytes);
    EXPECT_FALSE(decoded(h, "lobby/reception_1"));
    // Copied out now, because the callback overwrites last during the next ticks.
    const std::size_t before = last.doneBytes, total = last.totalBytes;

    // Half the files, rounded down: of 5 pictures this brings 0 and 1, and the later call brings 2
    // to 4. Progress must then lie strictly between the earlier count and the total, with the
    // screen still held.
    files.arrive(h.rt(), 0, files.coming.size() / 2);
    loadingTicks();
    EXPECT_TRUE(h.rt().loading());
    EXPECT_GT(last.doneBytes, before) << "what is in counts";
    EXPECT_LT(last.doneBytes, total);

    files.arrive(h.rt(), files.coming.size() / 2, files.coming.size());
    // With every picture in, the harness's own waiting can be used again, as the load is now able
    // to end.
    h.settle();
    EXPECT_FALSE(h.rt().loading());
    EXPECT_TRUE(last.finished);
    EXPECT_TRUE(decoded(h, "lobby/reception_1"));
    EXPECT_TRUE(h.find("lobbyMc")) << "the lobby is up and takes taps";
}

}  // namespace
}  // namespace curavel::testing
