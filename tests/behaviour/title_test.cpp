// The start of the game as a child meets it: loading, the title, settings, music, Play.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "reusables/playSoundB.h"
#include "shell/Main.h"
#include "sql_file.h"

namespace curavel::testing {
namespace {

// Follows both pointers with no null check, so it is for use once finishLoading has returned and
// the title exists.
StartCuravel& title(Harness& h) { return *h.shell()->title(); }

// Calls progressLoad by hand instead of waiting for a real load, and reads the label straight
// after with no tick between. 999 of 1000 is 99.9 percent and must still read 99%, so that 100%
// cannot show before the last item is in.
TEST(Loading, PercentShowsWholePercentsRoundedDown) {
    Harness h;
    auto& shell = *h.shell();
    struct Case {
        std::size_t loaded, total;
        const char* shown;
    } cases[] = {
        {0, 1000, "0%"}, {370, 1000, "37%"}, {999, 1000, "99%"}, {9999, 10000, "99%"}, {1000, 1000, "100%"}};
    for (auto& c : cases) {
        shell.progressLoad(c.loaded, c.total);
        EXPECT_EQ(h.text("Main/_txtProcent"), c.shown) << c.loaded << "/" << c.total;
    }
}

TEST(Loading, ShowsProgressThenTheTitleOnTop) {
    Harness h;
    // Holds the label's successive texts with repeats dropped. The empty check in the loop has to
    // come first, as back() on an empty vector is undefined.
    std::vector<std::string> seen;
    while (!h.shell()->loaded()) {
        h.ticks(1);
        auto t = h.text("Main/_txtProcent");
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    EXPECT_EQ(seen.back(), "100%");
    h.ticks(2);
    // Look 1 is the title; the tests below expect look 2 once Play has been tapped.
    EXPECT_EQ(h.look("Main/_main/StartCuravel"), 1);
    EXPECT_FALSE(h.exists("fer_loading")) << "the loading overlay goes once the title is set up";
    EXPECT_TRUE(h.exists("bt_play"));
}

// A title layout without the level HUD stops the start at once, naming the file and the
// object, instead of failing when the first level opens.
TEST(Loading, ATitleLayoutMissingWhatTheGameNeedsStopsNamingTheFileAndThePath) {
    TempDir assets;
    namespace fs = std::filesystem;
    fs::path built = CURAVEL_DEFAULT_ASSETS;
    // Only the layouts are copied, because one of them is edited below; the other folders are
    // linked, which saves copying them.
    for (auto* dir : {"art", "sounds", "data", "fonts"})
        fs::create_directory_symlink(built / dir, assets.path() / dir);
    fs::create_directory(assets.path() / "layouts");
    for (auto& f : fs::directory_iterator(built / "layouts")) fs::copy(f.path(), assets.path() / "layouts");
    {
        std::ifstream in(assets.path() / "layouts" / "title.json");
        std::string text((std::istreambuf_iterator<char>(in)), {}),
            entry = R"({"name": "levelHud", "template": "level_hud", "in": ["3-7"]},)";
        auto at = text.find(entry);
        // The entry must match the built file character for character. If its formatting changes,
        // the test stops here with a clear failure instead of passing npos to erase, which would
        // throw.
        ASSERT_NE(at, std::string::npos);
        text.erase(at, entry.size());
        // The unnamed stream is closed at the end of the statement, so the whole text is in the
        // file before the harness reads it.
        std::ofstream(assets.path() / "layouts" / "title.json") << text;
    }
    HarnessOptions o;
    o.assets = assets.path();
    Harness h(o);
    // The harness is built outside the try, as the error is expected from loading. An exception of
    // any other type is not caught here and fails the test through gtest.
    try {
        h.finishLoading();
        FAIL() << "the game started without its level HUD";
    } catch (const engine::LayoutError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("title.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("StartCuravel/levelHud"), std::string::npos) << msg;
    }
}

// The page's start: the title comes before the other layouts are checked, which go on in
// the title's ticks. A broken one still stops the game with its file's name, whether it is
// reached on the title or by a Play tap that came first, and never opens the lobby; whole
// ones let Play through to the lobby.
TEST(Loading, TitleFirstChecksTheOtherLayoutsBehindTheTitleAndStillStopsAtABrokenOne) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool broken, tapPlay;
    } cases[] = {{"whole, Play at once", false, true}, {"broken, on the title", true, false},
                 {"broken, Play at once", true, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir assets;
        fs::path built = CURAVEL_DEFAULT_ASSETS;
        for (auto* dir : {"art", "sounds", "data", "fonts"})
            fs::create_directory_symlink(built / dir, assets.path() / dir);
        fs::create_directory(assets.path() / "layouts");
        for (auto& f : fs::directory_iterator(built / "layouts")) fs::copy(f.path(), assets.path() / "layouts");
        // The last to be checked, and no screen before the lobby builds it.
        if (c.broken) std::ofstream(assets.path() / "layouts" / "wait_overlay.json") << R"({"root": {"name": )";
        HarnessOptions o;
        o.assets = assets.path();
        // Keeps the harness from starting the session itself, so that the test can start it below
        // in TitleFirst mode.
        o.start = false;
        Harness h(o);
        h.session().start(Main::Start::TitleFirst);
        ASSERT_TRUE(h.waitFor([&] { return h.shell()->loaded(); }));
        ASSERT_TRUE(h.exists("bt_play")) << "the title is up";
        // Asks for the lobby pointer first and then for loading to be over, since a lobby that
        // exists may still be loading.
        auto lobbyUp = [&] { return h.shell()->title()->lobby() != nullptr && !h.rt().loading(); };
        try {
            if (c.tapPlay) h.tap("bt_play");
            // Without a Play tap the condition stays false on purpose: the wait keeps the title
            // ticking up to its limit, and the layout error has to come out of one of those ticks.
            // With a tap it ends as soon as the lobby is up.
            bool up = h.waitFor([&] { return c.tapPlay && lobbyUp(); }, 5000);
            if (c.broken) {
                ADD_FAILURE() << "the game went on past a broken layout";
            } else {
                EXPECT_TRUE(up) << "Play leads to the lobby";
            }
        } catch (const engine::LayoutError& e) {
            // Both outcomes meet here: a layout error is right for the broken cases and a failure
            // for the whole one, whose message then says which file was refused.
            EXPECT_TRUE(c.broken) << e.what();
            EXPECT_NE(std::string(e.what()).find("wait_overlay.json"), std::string::npos) << e.what();
        }
        if (!c.broken) continue;
        EXPECT_EQ(h.shell()->title()->lobby(), nullptr) << "no lobby over a broken start";
    }
}

// Back (Escape, the phone's Back key) closes the pop-up on top and is harmless elsewhere.
TEST(Title, BackClosesTheSettingsAndOtherwiseChangesNothingOnTheTitleAndInTheLobby) {
    Harness h;
    h.finishLoading();
    // back() returns whether it closed something, so false here means the press found no pop-up.
    EXPECT_FALSE(h.back()) << "nothing to close on the title";
    h.tap("bt_settings0");
    ASSERT_TRUE(h.exists("settingsClass"));
    EXPECT_TRUE(h.back());
    // The closed pop-up is looked for after one more tick, here and in the tests below.
    h.ticks(1);
    EXPECT_FALSE(h.exists("settingsClass"));
    EXPECT_EQ(h.look("Main/_main/StartCuravel"), 1);
    h.tap("bt_play");
    ASSERT_EQ(h.look("Main/_main/StartCuravel"), 2) << "Play works after all that";
    h.ticks(2);
    // Taken after Play has made the save data and two ticks have passed, so the comparison at the
    // end covers just the Back presses and the visit to Settings.
    auto before = h.recordSnapshot();
    EXPECT_FALSE(h.back()) << "nothing to close in the lobby";
    h.tap("bt_settings");
    ASSERT_TRUE(h.exists("settingsClass"));
    EXPECT_TRUE(h.back());
    h.ticks(1);
    EXPECT_FALSE(h.exists("settingsClass"));
    EXPECT_TRUE(h.shell()->title()->lobby()->lobbyEnabled());
    EXPECT_EQ(h.recordSnapshot(), before);
}

TEST(Title, SettingsOpenBlocksPlayAndClosingLeavesPlayWorking) {
    Harness h;
    h.finishLoading();
    h.tap("bt_settings0");
    ASSERT_TRUE(h.exists("settingsClass/popSettings/btX"));
    h.tap("bt_play");  // under the pop-up: nothing happens
    EXPECT_EQ(h.look("Main/_main/StartCuravel"), 1);
    // The save data object does not exist until Play is tapped, so its absence shows that the
    // covered tap did not get through.
    EXPECT_FALSE(h.game().var().saveDataObject);

    h.tap("settingsClass/popSettings/btX");
    h.ticks(1);
    EXPECT_FALSE(h.exists("settingsClass"));
    h.tap("bt_play");
    EXPECT_EQ(h.look("Main/_main/StartCuravel"), 2);
    EXPECT_FALSE(h.exists("mcCover"));
}

TEST(Title, DoubleTapOnPlayActsOnce) {
    Harness h;
    h.finishLoading();
    // The point is worked out once, before the first tap, so the second tap lands on the same spot
    // even though the first has already left the title.
    auto c = h.centre("bt_play");
    h.tapAt(c);
    h.tapAt(c);
    EXPECT_EQ(h.look("Main/_main/StartCuravel"), 2);
    // A second accepted tap could start another button sound and make the count 3.
    EXPECT_EQ(h.rt().audio().playingCount(), 2) << "music and one button sound";
}

TEST(Settings, SwitchesActAndKeepTheirStatesAcrossOpenings) {
    Harness h;
    h.finishLoading();
    auto& var = h.game().var();
    h.tap("bt_settings0");
    // The music switch acts on the press, the effects switch on the tap.
    h.press("settingsClass/popSettings/bt_soundM");
    // Checked between press and release, because the timing is what differs: music is already off
    // while the finger is down, whereas _volE stays 1 until the release.
    EXPECT_EQ(var._vol, 0);
    EXPECT_EQ(h.look("settingsClass/popSettings/bt_soundM"), 2);
    h.release("settingsClass/popSettings/bt_soundM");
    h.press("settingsClass/popSettings/bt_soundE");
    EXPECT_EQ(var._volE, 1);
    h.release("settingsClass/popSettings/bt_soundE");
    EXPECT_EQ(var._volE, 0);
    EXPECT_EQ(h.look("settingsClass/popSettings/bt_soundE"), 2);
    h.tap("settingsClass/popSettings/btX");
    h.ticks(1);

    h.tap("bt_settings0");
    // The pop-up was closed and opened again, so look 2 on both switches has to come from state
    // kept outside the closed one.
    EXPECT_EQ(h.look("settingsClass/popSettings/bt_soundM"), 2);
    EXPECT_EQ(h.look("settingsClass/popSettings/bt_soundE"), 2);
    EXPECT_EQ(h.shell()->title()->music()->channel().playing(), false);
    // Effects off: the button sound still runs, silently.
    h.tap("settingsClass/popSettings/btX");
    h.ticks(1);
    h.tap("bt_play");
    auto& button = title(h).effects().channel();
    EXPECT_EQ(button.name(), "butoane");
    EXPECT_EQ(button.volume(), 0);
    EXPECT_TRUE(button.playing()) << "a silent sound still runs its length";
}

TEST(Music, PauseResumesFromThePositionThenLoopsFromTheStart) {
    Harness h;
    // stopPlay is a toggle: the first call below pauses the music and the second resumes it.
    h.finishLoading();
    auto& music = *title(h).music();
    double length = h.rt().audio().durationMs("fundal");
    // One and a half lengths is a full pass plus half of the next. With a length of 10000 ms,
    // 15000 ms go by and the position should be near 5000, which also shows that the music looped.
    h.advance(static_cast<std::int64_t>(length * 1.5));
    music.stopPlay();
    double paused = music.lastPosition();
    EXPECT_NEAR(paused, length * 0.5, 100);
    EXPECT_FALSE(music.channel().playing());

    // Time that passes while paused must not move the position: after these 3000 ms the music
    // resumes within 40 ms of where it stopped.
    h.advance(3000);
    music.stopPlay();
    EXPECT_NEAR(music.channel().positionMs(), paused, 40);
    // Plays out what is left of the pass and 40 ms more, so the position has just wrapped round
    // and must be small. A loop that went back to the paused position would fail the check below.
    h.advance(static_cast<std::int64_t>(length - paused) + 40);
    ASSERT_TRUE(music.channel().playing()) << "after the resumed pass the music starts again";
    EXPECT_LT(music.channel().positionMs(), 100);
}

TEST(Lifecycle, BackgroundMutesEverythingAndForegroundRestores) {
    Harness h;
    h.finishLoading();
    title(h).music()->stopPlay();  // the player switched the music off
    h.rt().lifecycle(false);
    // The background acts on the master volume, apart from the music's own on and off. That is why
    // coming back can restore 1 without starting music the player had stopped.
    EXPECT_EQ(h.rt().audio().masterVolume(), 0);
    EXPECT_FALSE(h.platform().keepAwake());
    h.rt().lifecycle(true);
    EXPECT_EQ(h.rt().audio().masterVolume(), 1);
    EXPECT_TRUE(h.platform().keepAwake());
    EXPECT_FALSE(title(h).music()->channel().playing()) << "switched-off music stays off";
}

TEST(Lifecycle, MusicAndEffectsAreOnAgainAfterARestart) {
    TempDir dir;
    HarnessOptions o;
    // Both runs share this folder. The inner block destroys the first harness before the second
    // one opens the same record, as a real restart would.
    o.recordDir = dir.path();
    {
        Harness h(o);
        h.finishLoading();
        // Music and effects switched off in Settings.
        h.tap("bt_settings0");
        h.tap("settingsClass/popSettings/bt_soundM");
        h.tap("settingsClass/popSettings/bt_soundE");
        ASSERT_EQ(h.game().var()._volE, 0);
        ASSERT_FALSE(title(h).music()->channel().playing());
    }
    Harness h(o);
    h.finishLoading();
    // The switches are not carried over by the record: the first run left _volE at 0, and the
    // second starts with both at 1.
    EXPECT_EQ(h.game().var()._vol, 1);
    EXPECT_EQ(h.game().var()._volE, 1);
    EXPECT_TRUE(title(h).music()->channel().playing());
}

TEST(Record, FirstPlayFillsDefaultsAndASecondRunKeepsProgress) {
    TempDir dir;
    {
        HarnessOptions o;
        o.recordDir = dir.path();
        Harness h(o);
        h.finishLoading();
        // Loading and showing the title leave the disk alone; it is the Play tap that creates the
        // record file.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "VuradEzizoz.db"));
        h.tap("bt_play");
        ASSERT_TRUE(std::filesystem::exists(dir.path() / "VuradEzizoz.db"));
        // The reference belongs to this harness and must not be used after the block ends.
        auto& save = *h.game().var().saveDataObject;
        EXPECT_EQ(save.i("punctaj"), 920);
        EXPECT_EQ(save.i("xp"), 0);
        EXPECT_EQ(save.i("level"), 1);
        // One entry for each of five stations, holding its level, with 0 for locked. A new record
        // has just station 1 open.
        EXPECT_EQ(save.value("levelStation"), nlohmann::json({0, 1, 0, 0, 0}));
        EXPECT_EQ(save.i("spin"), 1);
        EXPECT_EQ(save.i("scratch"), 0);
        EXPECT_TRUE(save.b("_firstBol"));
        EXPECT_EQ(save.value("arrTipTask").size(), 39u);
    }
    {
        // Coins earned in the first run, as its record holds them.
        engine::Record r(dir.path() / "VuradEzizoz.db");
        r.set("punctaj", 777);
        // The change has to be committed before the block closes the record, or the second run
        // would not find it. 777 differs from the default 920, so the last check can tell a kept
        // value from a refilled one.
        r.commit();
    }
    HarnessOptions o;
    o.recordDir = dir.path();
    Harness h(o);
    h.finishLoading();
    h.tap("bt_play");
    EXPECT_EQ(h.game().var().saveDataObject->i("punctaj"), 777);
}

TEST(Record, CorruptFileIsMovedAsideAndPlayGoesOn) {
    TempDir dir;
    {
        std::ofstream junk(dir.path() / "VuradEzizoz.db", std::ios::binary);
        // A fixed seed gives the same junk bytes in every run, so a failure can be repeated.
        std::mt19937 gen(7);
        for (int i = 0; i < 8192; ++i) junk.put(static_cast<char>(gen()));
    }
    auto h = playOnRecord(dir);
    auto& save = *h->game().var().saveDataObject;
    EXPECT_EQ(save.i("punctaj"), 920);
    ASSERT_TRUE(save.record().movedAside());
    // The same size as was written shows that the damaged file was kept whole, not cut short or
    // started afresh.
    EXPECT_EQ(std::filesystem::file_size(*save.record().movedAside()), 8192u);
}

TEST(Record, AWrongShapeIsReplacedOnceCopiedAndAGroupsMissingKeysAreWritten) {
    TempDir dir;
    // Plants four kinds of entry before Play: two good values, a string where a number belongs,
    // and a list of two where five are needed. The key `level` is left out altogether.
    auto h = playOnRecord(dir, [](engine::Record& r) {
        r.set("xp", 12);  // the group is there, but `level` and most of the rest never were written
        r.set("nrTask", 7);
        r.set("punctaj", "lots");
        r.set("levelStation", nlohmann::json({1, 1}));
    });
    auto& save = *h->game().var().saveDataObject;
    EXPECT_EQ(save.i("xp"), 12);
    EXPECT_EQ(save.raw("level"), 1) << "written on its own, with its default";
    EXPECT_EQ(save.raw("nrTask"), 7) << "a present key is never overwritten";
    EXPECT_EQ(save.raw("punctaj"), 920);
    EXPECT_EQ(save.raw("levelStation"), nlohmann::json({0, 1, 0, 0, 0}));
    // The file is read below through a connection of its own, which sees only what has been
    // committed.
    save.commitIfDirty();
    SqlFile file(dir.path() / "VuradEzizoz.db");
    EXPECT_EQ(file.value("level"), "1");
    EXPECT_EQ(file.value("punctaj"), "920");
    // Values are stored as JSON text, so the damaged string comes back with its quotes, and the
    // list without spaces.
    EXPECT_EQ(file.one("SELECT value FROM record_damaged WHERE key = 'punctaj'"), "\"lots\"");
    EXPECT_EQ(file.one("SELECT value FROM record_damaged WHERE key = 'levelStation'"), "[1,1]");
}

TEST(Record, DailyResetOnlyOnAnotherDayOfTheMonth) {
    struct Case {
        // Only the day of the month is compared, and for difference, not order: going from 5 back
        // to 4 resets as well, and so does 31 to 1.
        int storedDay, today;
        bool reset;
    } cases[] = {{5, 5, false}, {5, 6, true}, {5, 4, true}, {31, 1, true}};
    for (auto& c : cases) {
        TempDir dir;
        auto h = playOnRecord(
            dir,
            [&](engine::Record& r) {
                r.set("day", c.storedDay);
                // Both values differ from what a reset gives, spin 1 and scratch 0, so each check
                // can tell a reset from a record left alone.
                r.set("spin", 0);
                r.set("scratch", 3);
            },
            c.today);
        auto& save = *h->game().var().saveDataObject;
        EXPECT_EQ(save.i("spin"), c.reset ? 1 : 0) << c.storedDay << " -> " << c.today;
        EXPECT_EQ(save.i("scratch"), c.reset ? 0 : 3);
        EXPECT_EQ(save.i("day"), c.today);
    }
}

}  // namespace
}  // namespace curavel::testing
