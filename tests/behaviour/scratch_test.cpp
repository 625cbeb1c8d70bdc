// The scratch card as a child plays it: the coin rubbed over the cells, the win at the third
// winning cell, the end at twelve, the coin rain, Play again, and what a card costs.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "screens/scratch/scratchGameClass.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

std::string cellPath(int i) { return "scratchMc/mc_" + std::to_string(i); }

struct ScratchGame {
    TempDir dir;
    std::unique_ptr<Harness> h;

    explicit ScratchGame(int cards, HarnessOptions o = {})
        : h(playOnRecord(
              dir,
              [cards](engine::Record& r) {
                  r.set("day", 1);  // today in the harness: no daily reset
                  r.set("scratch", cards);
              },
              {}, o)) {}
    Curavel& lobby() { return *h->shell()->title()->lobby(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    scratchGameClass& card() { return dynamic_cast<scratchGameClass&>(*lobby().miniGame()); }
    // Opens the card; `deal` scripts its draws: the two shuffles, then win or lose and the rest.
    void open(std::initializer_list<double> deal = {}) {
        if (deal.size()) {
            for (int i = 0; i < 22; ++i) h->rt().rng().script(0.5);
            h->script(deal);
        }
        h->tap("btScratch");
        h->ticks(2);
    }
    engine::Vec2 centre(int i) { return h->obj(cellPath(i)).localToStage({0, 0}); }
    // The coin pressed on a cell's middle and lifted again.
    void rubCell(int i) {
        h->pressAt(centre(i));
        h->releaseAt(centre(i));
    }
    bool covered(int i) { return h->visible(cellPath(i) + "/mcPeste"); }
    int coveredCount() {
        int n = 0;
        for (int i = 0; i < 12; ++i) n += covered(i);
        return n;
    }
};

// A winning card: 22 shuffle draws, round(r * 100) < 50, one pair, n = 997: the crown, 5000.
const std::initializer_list<double> kCrown = {0.1, 0.0, 0.997};
// A losing card: round(r * 100) >= 50, one pair, the teaser 9.
const std::initializer_list<double> kLosing = {0.9, 0.0, 0.5};

TEST(ScratchCard, WinsAtTheThirdWinningCellWithTheOthersStillCovered) {
    ScratchGame g(1);
    g.open(kCrown);
    auto& c = g.card().card();
    ASSERT_TRUE(c.win);
    ASSERT_EQ(c.symbol, 10);
    EXPECT_EQ(g.h->text("scratchMc/txtT"), "Scratchers: 1");
    g.rubCell(c.winning[0]);
    g.rubCell(c.winning[1]);
    EXPECT_TRUE(g.card().inPlay());
    EXPECT_EQ(g.save().i("punctaj"), 920);
    g.rubCell(c.winning[2]);
    EXPECT_FALSE(g.card().inPlay());
    EXPECT_EQ(g.coveredCount(), 9) << "the win needs no other cell";
    EXPECT_EQ(g.save().i("punctaj"), 920 + 5000);
    EXPECT_EQ(g.h->text("mcPunctaj/txtPunctaj"), "5920");
    EXPECT_EQ(g.save().i("scratch"), 0);
    EXPECT_FALSE(g.h->visible("btScratch/bula")) << "the last card hides the badge";
    for (int w : c.winning) {
        EXPECT_EQ(g.h->look(cellPath(w) + "/mc"), 2);
        EXPECT_EQ(g.h->look(cellPath(w) + "/mcEffect"), 2);
    }
    // During the coin rain nothing reacts, not even the close button.
    ASSERT_TRUE(g.h->exists("scratchMc/animWinClass"));
    g.h->tap("scratchMc/btX");
    g.h->ticks(2);
    EXPECT_TRUE(g.h->exists("scratchMc"));
    g.h->advance(4400);
    g.h->ticks(2);
    EXPECT_FALSE(g.h->exists("scratchMc/animWinClass"));
    EXPECT_TRUE(g.h->visible("scratchMc/btPlay"));
    EXPECT_FALSE(g.h->visible("scratchMc/info"));
    // No card left: Play again looks asleep and does nothing; the close button works.
    EXPECT_LT(g.h->alpha("scratchMc/btPlay"), 1);
    g.h->tap("scratchMc/btPlay");
    EXPECT_TRUE(g.h->visible("scratchMc/btPlay"));
    EXPECT_EQ(g.coveredCount(), 9) << "no new card";
    g.h->tap("scratchMc/btX");
    g.h->ticks(2);
    EXPECT_FALSE(g.h->exists("scratchMc"));
    EXPECT_TRUE(g.lobby().lobbyEnabled());
    EXPECT_EQ(g.save().i("scratch"), 0);
    EXPECT_EQ(g.save().i("punctaj"), 5920);
}

TEST(ScratchCard, ALosingCardEndsOnlyAtItsTwelfthCellAndPlayAgainDealsTheNext) {
    ScratchGame g(2);
    g.open(kLosing);
    auto c = g.card().card();
    ASSERT_FALSE(c.win);
    EXPECT_EQ(std::count(c.symbols.begin(), c.symbols.end(), 9), 2) << "the teaser on two cells";
    for (int i = 0; i < 11; ++i) g.rubCell(i);
    EXPECT_TRUE(g.card().inPlay());
    EXPECT_FALSE(g.h->visible("scratchMc/btPlay"));
    g.rubCell(11);
    EXPECT_FALSE(g.card().inPlay());
    EXPECT_TRUE(g.h->visible("scratchMc/btPlay"));
    EXPECT_EQ(g.h->alpha("scratchMc/btPlay"), 1) << "a card is left to play";
    EXPECT_FALSE(g.h->exists("scratchMc/animWinClass"));
    EXPECT_EQ(g.save().i("scratch"), 1) << "one card for the whole card";
    EXPECT_EQ(g.save().i("punctaj"), 920);
    EXPECT_EQ(g.h->text("btScratch/bula/txtN"), "1");
    g.h->tap("scratchMc/btPlay");
    EXPECT_TRUE(g.card().inPlay());
    EXPECT_EQ(g.coveredCount(), 12);
    EXPECT_TRUE(g.h->visible("scratchMc/info"));
    EXPECT_FALSE(g.h->visible("scratchMc/btPlay"));
    EXPECT_EQ(g.save().i("scratch"), 1) << "a new card costs nothing until it is rubbed";
}

TEST(ScratchCard, OneDragUncoversEveryCellWhoseSpotTheCoinPasses) {
    ScratchGame g(1);
    g.open(kLosing);
    // Along the top row from before its first cell, 90 units a tick: a quick swipe whose
    // updates land between the cells' middles.
    engine::Vec2 a = g.centre(0), b = g.centre(3);
    std::vector<engine::Vec2> path;
    for (double x = a.x - 45 + 90; x < b.x + 90; x += 90) path.push_back({x, a.y});
    a.x -= 45;
    g.h->drag(a, path);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(g.covered(i)) << "cell " << i;
    for (int i = 4; i < 12; ++i) EXPECT_TRUE(g.covered(i)) << "cell " << i;
}

TEST(ScratchCard, RubbingTakesTheCoverAwayWhereTheCoinPassesAndCostsTheCardThere) {
    ScratchGame g(2);
    g.open(kLosing);
    auto& tiles = g.h->obj(cellPath(5) + "/mcPeste");
    auto hidden = [&] {
        int n = 0;
        for (auto& t : tiles.children()) n += !t->visible();
        return n;
    };
    // Along the cell's top edge, far from its spot in the middle.
    engine::Vec2 m = g.centre(5);
    g.h->drag({m.x - 70, m.y - 50}, {{m.x - 35, m.y - 50}, {m.x, m.y - 50}, {m.x + 35, m.y - 50}});
    EXPECT_TRUE(g.covered(5)) << "the spot was not reached";
    EXPECT_GT(hidden(), 10);
    EXPECT_LT(hidden(), int(tiles.children().size()) / 2) << "only where the coin went";
    for (auto& t : tiles.children())
        if (!t->visible()) {
            EXPECT_LT(t->boundsOnStage().centre().y, m.y - 50 + 25);
        }
    // That rub used the card: closing now and opening again does not give it back.
    EXPECT_EQ(g.save().i("scratch"), 1);
    EXPECT_EQ(g.h->text("scratchMc/txtT"), "Scratchers: 1");
    g.h->tap("scratchMc/btX");
    g.h->ticks(2);
    EXPECT_EQ(g.save().i("scratch"), 1);
    g.open();
    EXPECT_EQ(g.h->text("scratchMc/txtT"), "Scratchers: 1");
    EXPECT_EQ(g.coveredCount(), 12);
    // Opened and closed untouched, a card costs nothing.
    g.h->tap("scratchMc/btX");
    g.h->ticks(2);
    EXPECT_EQ(g.save().i("scratch"), 1);
}

TEST(ScratchCard, WithNoCardTheCardIsDealtButCannotBeScratched) {
    ScratchGame g(0);
    g.open();
    EXPECT_EQ(g.h->text("scratchMc/txtT"), "Scratchers: 0");
    EXPECT_FALSE(g.h->visible("scratchMc/info")) << "no call to rub what cannot be rubbed";
    g.h->drag(g.centre(0), {g.centre(1), g.centre(2)});
    EXPECT_EQ(g.coveredCount(), 12);
    EXPECT_TRUE(g.h->rt().input().pointerVisible());
    g.h->tap("scratchMc/btX");
    g.h->ticks(2);
    EXPECT_FALSE(g.h->exists("scratchMc"));
}

TEST(ScratchCard, ARubRedrawsOnlyAroundTheCoin) {
    HarnessOptions o;
    o.draw = true;
    ScratchGame g(1, o);
    g.open(kLosing);
    g.h->rt().setDrawEachTick(true);
    engine::Vec2 m = g.centre(5);
    g.h->pressAt({m.x - 60, m.y - 45});  // the first rub pays, and the counters change with it
    g.h->moveTo({m.x - 40, m.y - 45});
    g.h->ticks(1);
    auto coinBefore = g.h->obj("scratchMc/mcBan").boundsOnStage();
    g.h->moveTo({m.x - 20, m.y - 45});
    auto coinAfter = g.h->obj("scratchMc/mcBan").boundsOnStage();
    auto& r = *g.h->rt().renderer();
    engine::Rect around = coinBefore.united(coinAfter);
    std::size_t redrawn = 0;
    for (auto& d : r.lastDamage()) {
        redrawn += std::size_t(d.w) * std::size_t(d.h);
        EXPECT_GE(d.x, around.x - 2);
        EXPECT_GE(d.y, around.y - 2);
        EXPECT_LE(d.x + d.w, around.right() + 2);
        EXPECT_LE(d.y + d.h, around.bottom() + 2);
    }
    EXPECT_GT(redrawn, 0u);
    EXPECT_TRUE(g.covered(5));
    g.h->releaseAt({m.x - 20, m.y - 45});
}

}  // namespace
}  // namespace curavel::testing
