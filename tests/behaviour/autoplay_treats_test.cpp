// The autoplay uses every spin and scratch card it has, through the lever and the coin, and
// every prize it meets is credited as shown.
#include <gtest/gtest.h>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "reusables/SaveData.h"
#include "screens/scratch/scratchDeal.h"
#include "screens/spin/spinPrizes.h"
#include "shell/Main.h"
#include "shell/autoplay/autoplay.h"

namespace curavel::testing {
namespace {

TEST(AutoplayTreats, UsesEverySpinAndCardAndEachPrizeIsCreditedAsShown) {
    TempDir dir;
    auto h = playOnRecord(dir, [](engine::Record& r) {
        r.set("day", 1);  // today in the harness: no daily reset
        r.set("spin", 3);
        r.set("scratch", 2);
    });
    auto& save = *h->game().var().saveDataObject;
    auto shown = [&] { return std::stol(h->text("mcPunctaj/txtPunctaj")); };
    long coins = shown();
    bool popUp = false, rain = false;
    long cardPrizes = 0;
    int spinsSeen = 0, wins = 0;
    autoplay::Limits limits;
    limits.shop = false;
    limits.afterTick = [&] {
        bool popUpNow = h->exists("spinMc/popUpWin"), rainNow = h->exists("scratchMc/animWinClass");
        long expected = 0;
        if (popUpNow && !popUp) {
            ++spinsSeen;
            std::string prize = h->text("spinMc/popUpWin/txtT");
            int n = std::stoi(prize.substr(2));
            EXPECT_NE(std::find(_arrNrPrize.begin(), _arrNrPrize.end(), n), _arrNrPrize.end()) << prize;
            (h->look("spinMc/popUpWin/mc") == 2 ? expected : cardPrizes) += n;
        }
        if (rainNow && !rain) {
            ++wins;
            for (int i = 0; i < 12; ++i) {
                std::string cell = "scratchMc/mc_" + std::to_string(i);
                if (h->look(cell + "/mc") == 2) expected = _arrWin[std::size_t(h->look(cell) - 1)];
            }
            EXPECT_GT(expected, 0) << "a won card shows its winning cells";
        }
        popUp = popUpNow;
        rain = rainNow;
        // Inside the treats only a prize moves the counter; outside, the customer pays.
        bool treat = h->exists("spinMc") || h->exists("scratchMc");
        if (treat || expected) {
            EXPECT_EQ(shown() - coins, expected) << "at " << h->rt().clock().nowMs() << " ms";
        }
        coins = shown();
    };
    h->script({0.0, 0.0});  // the first pull: three laps to ten cards, also to be used
    auto s = autoplay::play(h->session(), h->driver(), 1, limits);
    ASSERT_EQ(s.verdict, autoplay::Verdict::Done) << s.where;
    EXPECT_EQ(s.used.spins, 3);
    EXPECT_EQ(spinsSeen, 3);
    EXPECT_EQ(cardPrizes, 10);
    EXPECT_EQ(s.used.scratches, 2 + cardPrizes);
    EXPECT_EQ(save.i("spin"), 0);
    EXPECT_EQ(save.i("scratch"), 0);
    EXPECT_GT(wins, 0) << "a won card's credit was checked";
    EXPECT_EQ(save.i("punctaj"), shown());
    EXPECT_FALSE(h->visible("btSpin/bula"));
    EXPECT_FALSE(h->visible("btScratch/bula"));
    EXPECT_NE(autoplay::summaryLine(s).find(" spins=3 scratches=" + std::to_string(s.used.scratches)),
              std::string::npos)
        << autoplay::summaryLine(s);
}

}  // namespace
}  // namespace curavel::testing
