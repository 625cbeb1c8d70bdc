// Layout files into display trees, and the one-line errors of broken ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/display/art_library.h"
#include "engine/layout/layout_loader.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The layouts are test fixtures, but the art comes from the game's own assets, so renaming a
// picture that a fixture uses breaks these tests too.
const fs::path kLayouts = fs::path(CURAVEL_TEST_FIXTURES) / "layouts";
const fs::path kArt = fs::path(CURAVEL_DEFAULT_ASSETS) / "art";

// Four separate EXPECT checks, so one run reports each side that is off. The doubles are compared
// with gtest's tolerance of a few rounding units.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_DOUBLE_EQ(got.x, want.x);
    EXPECT_DOUBLE_EQ(got.y, want.y);
    EXPECT_DOUBLE_EQ(got.w, want.w);
    EXPECT_DOUBLE_EQ(got.h, want.h);
}

// One tree is carried through the whole test, and the order of the blocks matters: the loops leave
// ward at the look of their last row, and the end alters the tree before building it a second
// time.
TEST(Layout, BuildsNamesLooksPresenceLabelsTextAndTracks) {
    ArtLibrary art(kArt);
    LayoutLoader loader(kLayouts / "good", art);
    DisplayPtr ward = loader.build("ward");
    ASSERT_TRUE(ward);

    EXPECT_EQ(ward->name(), "ward");
    EXPECT_EQ(ward->lookCount(), 3);
    std::vector<std::string> names;
    for (auto& c : ward->children()) names.push_back(c->name());
    // Whole lists are compared, so the order of the children counts as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"bed", "sign", "lamp", "score", "patient", "tray"}));

    auto& bed = ward->at("bed");
    EXPECT_EQ(bed.lookCount(), 3);
    EXPECT_EQ(bed.look(), 2);
    EXPECT_EQ(bed.x(), 100);
    EXPECT_EQ(bed.y(), 200);
    EXPECT_EQ(bed.scaleX(), 0.5);
    EXPECT_EQ(bed.scaleY(), 0.5);
    EXPECT_EQ(bed.rotation(), 10);
    EXPECT_EQ(bed.alpha(), 0.75);
    ASSERT_TRUE(bed.lookAt(1).art);
    expectRect(bed.lookAt(1).art->rect, {-46, -124, 92, 130});  // the SVG's viewBox
    auto tint = bed.lookAt(2).tint;
    EXPECT_EQ((std::vector<int>{tint.r, tint.g, tint.b, tint.a}), (std::vector<int>{255, 0, 0, 128}));
    // Looks are numbered from 1. A look with null art still takes a number, which is why
    // lookCount() is 3 here.
    EXPECT_FALSE(bed.lookAt(3).art) << "null is a look that draws nothing";
    // Pointers are compared, not contents: a second copy of the same picture would fail this.
    EXPECT_EQ(bed.lookAt(1).art, art.get("characters/customer_1")) << "art is shared, loaded once";

    // Presence by parent look: sign in 2-3, lamp in 1 and 3.
    struct Presence {
        int look;
        bool sign, lamp;
    } presence[] = {{1, false, true}, {2, true, false}, {3, true, true}};
    for (auto& p : presence) {
        // A child that is not present stays in the tree. In look 1 at("sign") must still find the
        // sign, and present() is what turns false.
        ward->gotoAndStop(p.look);
        EXPECT_EQ(ward->at("sign").present(), p.sign) << "look " << p.look;
        EXPECT_EQ(ward->at("lamp").present(), p.lamp) << "look " << p.look;
    }
    auto& lamp = ward->at("lamp");
    // The loop above ended in look 3, where the lamp is present, so visible() is a flag of its own
    // and does not follow presence.
    EXPECT_FALSE(lamp.visible());
    EXPECT_FALSE(lamp.mouseEnabled());
    EXPECT_FALSE(lamp.mouseChildren());
    expectRect(ward->at("sign").lookAt(1).art->rect, {-284, -194, 574, 398});

    EXPECT_EQ(ward->labelLook("open"), 2);
    EXPECT_EQ(ward->labelLook("shut"), 3);
    EXPECT_EQ(ward->endEvent(), "wardDone");

    auto* score = ward->at("score").text();
    // An ASSERT, because the lines below dereference score.
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->value, "12");
    EXPECT_EQ(score->style.size, 30);
    EXPECT_EQ((std::vector<int>{score->style.color.r, score->style.color.g, score->style.color.b,
                                score->style.color.a}),
              (std::vector<int>{0x11, 0x22, 0x33, 255}));
    EXPECT_EQ(score->style.align, Align::Right);
    EXPECT_EQ(score->style.w, 90);
    EXPECT_EQ(score->style.h, 40);
    EXPECT_FALSE(score->style.bold);
    // The text's own rectangle is the 90 by 40 box of its style, starting at the origin, whatever
    // room the "12" takes up.
    expectRect(ward->at("score").ownRect(), {0, 0, 90, 40});

    // The patient's track: x and alpha interpolate between keys, its look steps.
    struct Track {
        // Look 2 lies halfway: x is (0 + 100) / 2 = 50 and alpha 0.5, while the child's look holds
        // at 1 and jumps to 4 in look 3. The last row goes back to look 1, so the values must also
        // be set again when the parent moves backwards.
        int look;
        double x, alpha;
        int childLook;
    } track[] = {{1, 0, 0, 1}, {2, 50, 0.5, 1}, {3, 100, 1, 4}, {1, 0, 0, 1}};
    auto& patient = ward->at("patient");
    for (auto& t : track) {
        ward->gotoAndStop(t.look);
        EXPECT_DOUBLE_EQ(patient.x(), t.x) << "look " << t.look;
        EXPECT_DOUBLE_EQ(patient.alpha(), t.alpha) << "look " << t.look;
        EXPECT_EQ(patient.look(), t.childLook) << "look " << t.look;
    }

    // A template copies another file's root; the fields given here win.
    auto& tray = ward->at("tray");
    EXPECT_EQ(tray.x(), 400);
    EXPECT_EQ(tray.y(), 6);
    EXPECT_EQ(tray.lookAt(1).art, art.get("kit/close"));

    for (const char* n : {"characters/customer_1", "characters/customer_2", "kit/panel", "kit/close"})
        EXPECT_TRUE(loader.artNames().count(n)) << n;

    // Every build is a fresh tree: what a screen did to an earlier one does not carry over.
    ward->gotoAndStop(3);
    // Each change made to ward has its counterpart below: the look goes back to 1 and the
    // patient's x to 0, the text is "12" and not "99", the bed has its 3 looks, and there are six
    // children although the tray was removed. ward stays alive meanwhile, so the two addresses can
    // be compared.
    ward->at("score").setText("99");
    ward->at("bed").setLooks({});
    ward->removeChild(ward->at("tray"));
    DisplayPtr again = loader.build("ward");
    EXPECT_NE(again.get(), ward.get());
    EXPECT_EQ(again->look(), 1);
    EXPECT_EQ(again->at("patient").x(), 0);
    EXPECT_EQ(again->at("score").text()->value, "12");
    EXPECT_EQ(again->at("bed").lookCount(), 3);
    EXPECT_EQ(again->children().size(), 6u);
    // Starting values alone would pass the checks above. Moving the new tree to look 3 shows that
    // it has working tracks as well.
    again->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(again->at("patient").x(), 100) << "its tracks came along";
    EXPECT_NO_THROW(loader.checkAll());
}

TEST(Layout, TemplatesMayThemselvesUseTemplates) {
    ArtLibrary art(kArt);
    LayoutLoader loader(kLayouts / "nested", art);
    DisplayPtr shelf;
    // shelf is declared outside the macro because ASSERT_NO_THROW runs its statement in a block of
    // its own, and a variable declared there would be gone afterwards.
    ASSERT_NO_THROW(shelf = loader.build("shelf"));
    auto& prize = shelf->at("prize");
    EXPECT_EQ(prize.x(), 300);  // from shelf.json
    EXPECT_EQ(prize.y(), 9);    // from gold_badge.json
    EXPECT_EQ(prize.lookAt(1).tint.b, 0);
    EXPECT_EQ(prize.lookAt(1).art, art.get("kit/close"));
}

TEST(Layout, ASpliceEntryPutsAPartsChildrenInItsPlace) {
    ArtLibrary art(kArt);
    LayoutLoader loader(kLayouts / "good", art);
    DisplayPtr screen = loader.build("screen");
    std::vector<std::string> names;
    for (auto& c : screen->children()) names.push_back(c->name());
    // bar comes from hud_part.json and last from screen.json, yet both are direct children of
    // screen: the splice entry leaves no object of its own, and the part's children stand where it
    // stood.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "coins", "bar", "last"}));
    EXPECT_FALSE(screen->at("coins").present()) << "'in' counts against the real parent";
    screen->gotoAndStop(2);
    EXPECT_TRUE(screen->at("coins").present());
    EXPECT_EQ(screen->at("coins").lookAt(1).art, art.get("kit/close"));
    // What is missing is named with the file it should come from.
    EXPECT_NE(screen->at("bar").layoutFile().find("hud_part.json"), std::string::npos);
    EXPECT_NE(screen->at("last").layoutFile().find("screen.json"), std::string::npos);
    try {
        // The try block is there to read the message, which EXPECT_THROW cannot do. bar exists and
        // empty does not, so the error must name the file bar came from, not the file of the
        // screen.
        screen->at("bar/empty");
        ADD_FAILURE() << "a missing object was found";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("hud_part.json"), std::string::npos) << e.what();
    }
    EXPECT_THROW(loader.build("hud_part"), LayoutError) << "a part is spliced, not built";
    // The same folder holds hud_part.json, which build() has just refused, so checkAll() must be
    // able to pass over a part without failing.
    EXPECT_NO_THROW(loader.checkAll());
}

TEST(Layout, RequiredObjectsThatAreMissingStopWithTheFileAndThePath) {
    ArtLibrary art(kArt);
    LayoutLoader loader(kLayouts / "good", art);
    DisplayPtr screen = loader.build("screen");
    // Paths start below the object passed in, and a slash leads on to a child's child. With
    // everything found, the call must stay silent.
    EXPECT_NO_THROW(requireObjects(*screen, {"first", "bar/fill", "coins"}));
    // The file expected is that of the deepest object on the path that was found. For bar/gauge
    // that is bar, from hud_part.json; for levelHud/plNext already the first step fails, so it is
    // the screen itself, from screen.json.
    struct Case {
        const char* path;
        const char* file;
    } cases[] = {
        {"bar/gauge", "hud_part.json"}, {"levelHud", "screen.json"}, {"levelHud/plNext", "screen.json"}};
    for (auto& c : cases) {
        try {
            // "first" exists, so the check has to go on past a path that is found to reach the
            // missing one.
            requireObjects(*screen, {"first", c.path});
            ADD_FAILURE() << c.path << " was found";
        } catch (const LayoutError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.file), std::string::npos) << msg;
            // The message gives the full path from the screen's own name down, even when an
            // earlier step of it is what is missing.
            EXPECT_NE(msg.find(std::string("screen/") + c.path), std::string::npos) << msg;
        }
    }
}

// words does not own its strings' array, it refers to the one made by the braces. A BadCase is
// therefore for use while the table it was written in lives, not for keeping a copy beyond it.
struct BadCase {
    const char* layout;
    std::initializer_list<const char*> words;  // besides the file name
};

// Each case gets its own library and loader, so nothing loaded for one broken file can affect the
// next. All checks are non-fatal, so one run shows everything wrong with a message.
void expectLayoutError(const BadCase& c) {
    ArtLibrary art(kArt);
    LayoutLoader loader(kLayouts / "bad", art);
    std::string file = std::string(c.layout) + ".json";
    try {
        loader.build(c.layout);
        ADD_FAILURE() << file << " loaded without an error";
    } catch (const LayoutError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find(file), std::string::npos) << file << ": " << msg;
        // The words are looked for one by one, so a message may put them in any order or wording
        // as long as all of them appear.
        for (const char* w : c.words)
            EXPECT_NE(msg.find(w), std::string::npos) << file << " lacks '" << w << "': " << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos) << file << ": more than one line: " << msg;
    } catch (const std::exception& e) {
        // An exception of another type would otherwise end the whole test. Caught here it costs
        // its own case, and the remaining files are still tried.
        ADD_FAILURE() << file << ": not a LayoutError: " << e.what();
    }
}

TEST(Layout, BrokenFilesFailWithOneLineNamingTheFileAndTheProblem) {
    // The file named by layout must appear in the message in addition to the words. For
    // splice_missing that means two files: the one with the splice entry and the no_such_part.json
    // it asks for.
    BadCase cases[] = {
        {"not_there", {"cannot open"}},
        {"broken_json", {"broken JSON"}},
        {"no_root", {"root"}},
        {"missing_art", {"ward/top/inner", "missing art", "characters/nobody"}},
        {"unknown_field", {"ward/bed", "unknown field 'colour'"}},
        {"unknown_look_field", {"ward/bed", "unknown look field 'tnt'"}},
        {"wrong_type", {"ward/bed", "'x' must be a number"}},
        {"no_name", {"\"name\""}},
        {"look_out_of_range", {"ward/bed", "'look' 3", "1..2"}},
        {"track_unknown_child", {"unknown child 'ghost'"}},
        {"bad_colour", {"ward/bed", "#12"}},
        {"template_loop", {"template"}},
        {"in_not_a_number", {"ward/sign", "'in'", "x-3"}},
        {"in_open_range", {"ward/sign", "'in'", "2-"}},
        {"in_not_a_look", {"ward/sign", "'in'"}},
        {"in_not_a_list", {"ward/sign", "'in' must be a list"}},
        {"splice_extra_field", {"ward", "only \"splice\"", "'x'"}},
        {"splice_missing", {"no_such_part.json", "cannot open"}},
    };
    for (auto& c : cases) expectLayoutError(c);
}

// Lists that parse but name looks the parent does not have: loaded silently, the object
// would be missing from looks the designer meant it to be in.
TEST(Layout, InListsNamingNoRealLookOfTheParentAreErrors) {
    // The offending text must come back as it was written. "2-3x" begins with a good range, so
    // stopping at the first character that does not fit would let it through; 0 lies below the
    // first look, since looks count from 1.
    BadCase cases[] = {
        {"in_reversed", {"ward/sign", "'in'", "3-1"}},
        {"in_trailing", {"ward/sign", "'in'", "2-3x"}},
        {"in_zero", {"ward/sign", "'in'", "0"}},
        {"in_past_last_look", {"ward/sign", "'in'", "4"}},
    };
    for (auto& c : cases) expectLayoutError(c);
}

TEST(Layout, ASplicedChildIsCheckedAgainstItsRealParentAndNamesItsOwnFile) {
    ArtLibrary art(kArt);
    LayoutLoader loader(kLayouts / "bad", art);
    try {
        // The part cannot know how many looks its future parent has, so its child's 'in' can be
        // judged only against the object it is spliced into. The message mixes both sides: the
        // file of the part, but the path and the look count of the real parent.
        loader.build("splice_past_look");
        ADD_FAILURE() << "loaded";
    } catch (const LayoutError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("part_past_look.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("ward/sign"), std::string::npos) << msg;
        EXPECT_NE(msg.find("the parent has 2"), std::string::npos) << msg;
    }
}

TEST(Layout, CheckAllStopsAtABrokenFile) {
    ArtLibrary art(kArt);
    LayoutLoader loader(kLayouts / "bad", art);
    EXPECT_THROW(loader.checkAll(), LayoutError);
    // A folder that does not exist must be an error. Taken as a folder with no layouts, it would
    // let a mistyped path pass as a successful check.
    LayoutLoader none(kLayouts / "no_such_folder", art);
    EXPECT_THROW(none.checkAll(), LayoutError);
}

TEST(Layout, TheGamesOwnLayoutsAllLoad) {
    ArtLibrary art(kArt);
    LayoutLoader loader(fs::path(CURAVEL_DEFAULT_ASSETS) / "layouts", art);
    EXPECT_NO_THROW(loader.checkAll());
    // Runs after checkAll(), when the loader has been through the layouts. With an empty list of
    // names this loop would check nothing.
    for (auto& name : loader.artNames()) EXPECT_TRUE(art.exists(name)) << name;
}

}  // namespace
