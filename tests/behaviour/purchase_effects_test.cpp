// The rules every completed purchase passes through: what counts for the current task and
// which tasks a purchase makes pointless.
#include <gtest/gtest.h>

#include "reusables/purchaseEffects.h"
#include "shopGame.h"

namespace curavel::testing {
namespace {

using nlohmann::json;

// Parallel lists: one index is one task across all five. The test relies on arrTipTask, which
// holds the task's type, being last, as it searches index 4 and applies the position it finds to
// the other lists.
const char* const kLists[5] = {"task1", "task2", "banTask", "nrElTask", "arrTipTask"};

// Each row sets up a record as it stands after a purchase, calls the purchase rule directly
// without going through the shop screens, and compares the task count and all five lists with a
// snapshot taken just before.
TEST(PurchaseEffects, CountOrRemoveByKindSubCategoryTaskAndStations) {
    struct Case {
        const char* name;
        int kind, sub;
        bool taskBol;
        const char* tipTask;
        // Station levels with the purchase already applied, indexed like sub for kind 1. Four
        // stations at 5 make "Station" pointless even with the fifth at 1; three at 5 do not.
        json levels;
        // The edge lies between 4 and 3: with four left the "Dentist" task stays, with three it
        // goes.
        int dentistForSale;  // dentist items not owned after the purchase
        int counted;
        const char* removed;  // the task type whose first task goes, or nullptr
    } cases[] = {
        {"flower for Flowers", 0, 0, true, "Flowers", {0, 1, 0, 0, 0}, 8, 1, nullptr},
        {"flower for Flower", 0, 0, true, "Flower", {0, 1, 0, 0, 0}, 8, 1, nullptr},
        {"statue for Flowers", 0, 1, true, "Flowers", {0, 1, 0, 0, 0}, 8, 0, nullptr},
        {"flower, no task tracked", 0, 0, false, "Flower", {0, 1, 0, 0, 0}, 8, 0, nullptr},
        {"floor for Floor", 0, 6, true, "Floor", {0, 1, 0, 0, 0}, 8, 1, nullptr},
        {"entrance for Enterance", 0, 5, true, "Enterance", {0, 1, 0, 0, 0}, 8, 1, nullptr},
        {"any station for Station", 1, 3, true, "Station", {0, 1, 0, 1, 0}, 8, 1, nullptr},
        {"eye for its unlock task", 1, 3, true, "Eye Doctor Station", {0, 1, 0, 1, 0}, 8, 1, nullptr},
        {"eye for another task", 1, 3, true, "Flower", {0, 1, 0, 1, 0}, 8, 0, "Eye Doctor Station"},
        {"bones upgrade", 1, 1, true, "Painting", {0, 2, 0, 0, 0}, 8, 0, "Bones Doctor Station"},
        {"flu, no task tracked", 1, 4, false, "Station", {0, 1, 0, 0, 1}, 8, 0, "Flu Doctor Station"},
        {"dentist: no unlock task", 1, 0, true, "Flower", {1, 1, 0, 0, 0}, 8, 0, nullptr},
        {"fourth station at the top", 1, 0, true, "Flower", {5, 5, 5, 5, 1}, 8, 0, "Station"},
        {"third station at the top", 1, 0, true, "Flower", {5, 5, 5, 1, 1}, 8, 0, nullptr},
        {"dentist item for Dentist", 2, 0, true, "Dentist", {0, 1, 0, 0, 0}, 3, 1, nullptr},
        {"dentist item, four left", 2, 0, true, "Flower", {0, 1, 0, 0, 0}, 4, 0, nullptr},
        {"dentist item, three left", 2, 0, true, "Flower", {0, 1, 0, 0, 0}, 3, 0, "Dentist"},
        {"bones item", 2, 1, true, "Dentist", {0, 1, 0, 0, 0}, 3, 0, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShopGame g([&](engine::Record& r) {
            r.set("xp", 0);  // the task keys as they are, not their defaults
            currentTask(r, c.taskBol ? c.tipTask : "", 3);
            r.set("levelStation", c.levels);
            json items = json::parse(R"([["owned",200,500,"owned",200,500,"owned",300,400,"owned",300,500],
              ["owned",300,600,"owned",200,300,"owned",500,700,"owned",300,500],
              ["owned",300,600,"owned",200,300,"owned",300,600,"owned",500,800],
              ["owned",200,300,"owned",200,400,"owned",300,400,"owned",500,1000],
              ["owned",400,700,"owned",300,600,"owned",300,500,"owned",300,600,"owned",200,400]])");
            // The dentist row has 12 entries, 8 of them prices. Prices turn to "owned" from the
            // front until the wanted number is left: for 3, entries 1, 2, 4, 5 and 7 change. The
            // comma keeps the countdown under the same condition as the assignment.
            for (std::size_t i = 0, left = 8; i < 12 && left > std::size_t(c.dentistForSale); ++i)
                if (items[0][i] != "owned") items[0][i] = "owned", --left;
            // The bones list is just as bought up: only the dentist's counts.
            items[1] = items[0];
            r.set("_arrPretItems", items);
        });
        auto& save = g.save();
        // Copies taken before the call, since the rule edits the saved lists.
        json before[5];
        for (int k = 0; k < 5; ++k) before[k] = save.value(kLists[k]);
        verifyElemShopClass(g.h->game(), c.kind, c.sub, 0);
        EXPECT_EQ(save.i("nrTaskComplete"), c.counted);
        // One past the end means no removal is expected.
        std::size_t at = before[4].size();
        if (c.removed)
            for (std::size_t p = 0; p < before[4].size(); ++p)
                if (before[4][p] == c.removed) {
                    // Only the first task of the type goes; later ones of the same type must stay.
                    at = p;
                    break;
                }
        // Checked for rows without a removal too, so an unexpected change to any list fails.
        for (int k = 0; k < 5; ++k) {
            json expected = before[k];
            if (at < expected.size()) expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            EXPECT_EQ(save.value(kLists[k]), expected) << kLists[k];
        }
        if (c.removed) {
            // Without this, a type absent from the chain would leave the position at the end, and
            // the row would pass with nothing removed.
            EXPECT_LT(at, before[4].size()) << "the default chain has a task of that type";
        }
    }
}

}  // namespace
}  // namespace curavel::testing
