// The task chain: the bar and its progress, completing a task with the completed-task bar,
// the allowance per level, the tasks added from level 8, and the task list pop-up. Customers
// are treated at the bones station with its solver; purchases go through the shop.
#include <gtest/gtest.h>

#include "lobby/tasks/taskBarClass.h"
#include "shopGame.h"

namespace curavel::testing {
namespace {

using nlohmann::json;

// Adds to ShopGame the steps that move a task forward and the means to wait for its completion.
// The tests set up a record, trigger a task check by treating a customer or buying something,
// wait, and then read the saved task keys next to the texts on screen.
struct TaskGame : ShopGame {
    using ShopGame::ShopGame;
    // A completed task is taken out of the saved list, so its length is the number of tasks still
    // to do: 39 for a new chain, 38 after one completion.
    std::size_t tasksLeft() { return save().value("arrTipTask").size(); }
    // Takes one bones customer from treatment to collected coin; `r` is her grade, 0.9 being a
    // happy one. A failed ASSERT here ends just this helper, and the calling test runs on, so
    // later failures in that test may only be a consequence.
    void treatOne(double r) {
        std::string where;
        ASSERT_TRUE(bonesToResult(*h, where)) << where;
        ASSERT_TRUE(backToLobby(*h, r));
        ASSERT_TRUE(collectCoin(*h));
    }
    bool completing() { return lobby().completingTask(); }
    // Until the completed-task bar has gone and the next task (if any) is on the bar.
    bool settled() {
        // Both conditions also hold before a completion begins. A caller must first have triggered
        // the check, or waited for completing(), otherwise this can be true too early.
        return h->waitFor([&] { return !completing() && lobby().lobbyEnabled(); }, 10000);
    }
};

// Each task is spread over parallel saved arrays that share one position: text before the counter,
// text after it, type, count and reward. "Place " and " Flower" with count 1 thus give "Place 0/1
// Flower" on the bar. Texts are compared exactly, including "Enterance" and the trailing space of
// one " Station ", so changing a string in the chain means changing its row here.
TEST(TaskChain, ANewChainHoldsTheThirtyNineTasksInOrder) {
    struct Row {
        const char *before, *after, *type;
        int count;
    } rows[] = {
        {"Place ", " Flower", "Flower", 1}, {"Place ", " Painting", "Painting", 1},
        {"Place ", " Statue", "Statue", 1}, {"Change ", " Wall", "Wall", 1},
        {"Change ", " Floor", "Floor", 1}, {"Upgrade ", " Reception", "Reception", 1},
        {"Dentist ", " Customers", "Dentist Customers", 3}, {"Upgrade ", " Enterance", "Enterance", 1},
        {"Change ", " Chairs", "Chairs", 1}, {"Unlock ", " Dentist items", "Dentist", 1},
        {"Injury ", " Customers", "Injury Customers", 3},
        {"Unlock Bones Doctor Station", "", "Bones Doctor Station", 0},
        {"Place ", " Flowers", "Flowers", 3}, {"Place ", " Painting", "Painting", 1},
        {"Bones Doctor ", " Customers", "Bones Doctor Customers", 3}, {"Place ", " Statue", "Statue", 2},
        {"Upgrade ", " Station ", "Station", 1}, {"Dentist ", " Customers", "Dentist Customers", 3},
        {"Upgrade ", " Reception", "Reception", 1}, {"Injury ", " Customers", "Injury Customers", 6},
        {"Place ", " Painting", "Painting", 3}, {"Upgrade ", " Enterance", "Enterance", 1},
        {"Bones Doctor ", " Customers", "Bones Doctor Customers", 6}, {"Change ", " Chairs", "Chairs", 1},
        {"Unlock Eye Doctor Station", "", "Eye Doctor Station", 0}, {"Change ", " Wall", "Wall", 1},
        {"Upgrade ", " Station", "Station", 1}, {"Eye Doctor ", " Customers", "Eye Doctor Customers", 9},
        {"Unlock ", " Dentist", "Dentist", 3}, {"Dentist ", " Customer", "Dentist Customer", 9},
        {"Place ", " Flowers", "Flowers", 5}, {"Upgrade ", " Reception", "Reception", 1},
        {"Injury ", " Customer", "Injury Customer", 9}, {"Place ", " Statue", "Statue", 3},
        {"Bones Doctor ", " Customer", "Bones Doctor Customer", 9}, {"Upgrade ", " Enterance", "Enterance", 1},
        {"Place ", " Painting", "Painting", 4}, {"Unlock Flu Doctor Station", "", "Flu Doctor Station", 0},
        {"Flu Doctor ", " Customer", "Flu Doctor Customer", 9},
    };
    TaskGame g;
    auto& s = g.save();
    // This has to stop the test on a mismatch, because the loop below indexes the saved arrays by
    // the positions of `rows`.
    ASSERT_EQ(g.tasksLeft(), std::size(rows));
    for (std::size_t p = 0; p < std::size(rows); ++p) {
        SCOPED_TRACE("position " + std::to_string(p));
        EXPECT_EQ(s.value("task1")[p], rows[p].before);
        EXPECT_EQ(s.value("task2")[p], rows[p].after);
        EXPECT_EQ(s.value("arrTipTask")[p], rows[p].type);
        EXPECT_EQ(s.value("nrElTask")[p], rows[p].count);
        EXPECT_EQ(s.value("banTask")[p], 25);
    }
    EXPECT_TRUE(g.h->visible("mcTask"));
    EXPECT_EQ(g.h->text("mcTask/txtTask"), "Place 0/1 Flower");
    EXPECT_EQ(g.h->text("mcTask/txtPct"), "25");
    EXPECT_EQ(g.h->look("mcTask/mcIcon/pic"), 1) << "a flower";
    // `tipTask` is the type being counted at the moment, kept apart from the list `arrTipTask`; it
    // is empty while no task is on the bar.
    EXPECT_EQ(s.s("tipTask"), "Flower");
    // `nrTask` is the allowance: how many tasks may still be completed at this level. Each
    // completion lowers it by one and a level-up refills it.
    EXPECT_EQ(s.i("nrTask"), 3);
}

TEST(TaskChain, ACustomerCountsForHerStationsTaskInEitherNumberAndNoOther) {
    struct Case {
        const char* type;
        long counted;
    } cases[] = {{"Bones Doctor Customers", 1}, {"Bones Doctor Customer", 1}, {"Dentist Customers", 0},
                 {"Injury Customer", 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        // currentTask takes the place of the first entry in the chain, so the total stays 39 and
        // the painting task is still the next one.
        TaskGame g([&](engine::Record& r) { currentTask(r, c.type, 9); });
        g.treatOne(0.9);
        EXPECT_EQ(g.save().i("nrTaskComplete"), c.counted);
        EXPECT_EQ(g.h->text("mcTask/txtTask"), "Task " + std::to_string(c.counted) + "/9 " + c.type);
    }
}

// Every case starts at 850 of 900. A payment of 50 lands exactly on 900, 60 passes it at 910, and
// 40 stops at 890 and leaves the task open. The payment follows from the bones level and the grade
// together.
TEST(TaskChain, AnEarnTaskCompletesOnThePaymentThatReachesOrPassesItsCount) {
    struct Case {
        int bonesLevel;
        double grade;  // neutral 0.3, sad 0.1
        long paid;
        bool done;
    } cases[] = {{1, 0.3, 50, true}, {2, 0.3, 60, true}, {4, 0.1, 40, false}};
    for (auto& c : cases) {
        SCOPED_TRACE("paid " + std::to_string(c.paid));
        TaskGame g([&](engine::Record& r) {
            // Index 1 of the five stations is bones, the one being played; 0 means locked.
            r.set("levelStation", json({0, c.bonesLevel, 0, 0, 0}));
            r.set("xp", 0);
            currentTask(r, "Earn", 900);
            r.set("nrTaskComplete", 850);
        });
        std::string where;
        ASSERT_TRUE(bonesToResult(*g.h, where)) << where;
        ASSERT_TRUE(backToLobby(*g.h, c.grade));
        EXPECT_EQ(g.h->text("mcTask/txtTask"), "Task 850/900 Earn") << "the coin is not paid yet";
        // The coin is collected in every case, since the call stands first. A false result is
        // accepted only where the payment completes the task.
        ASSERT_TRUE(collectCoin(*g.h) || c.done);
        std::string progress = "Task " + std::to_string(850 + c.paid) + "/900 Earn";
        if (!c.done) {
            EXPECT_EQ(g.h->text("mcTask/txtTask"), progress);
            EXPECT_EQ(g.tasksLeft(), 39u);
            continue;
        }
        ASSERT_TRUE(g.h->waitFor([&] { return g.completing(); }, 10000));
        EXPECT_FALSE(g.h->visible("mcTask"));
        // The two bars differ when the count is passed: the hidden task bar keeps the real total,
        // such as 910/900, while the completed-task bar shows 900/900.
        EXPECT_EQ(g.h->text("mcTask/txtTask"), progress);
        EXPECT_EQ(g.h->text("mcTaskComplet/txtTask"), "Task 900/900 Earn");
        ASSERT_TRUE(g.settled());
        EXPECT_EQ(g.tasksLeft(), 38u);
        EXPECT_EQ(g.save().i("xp"), 3 + 25) << "the customer's XP and the task's reward";
        EXPECT_EQ(g.save().i("punctaj"), 920 + c.paid) << "a task pays no coins";
        EXPECT_EQ(g.save().i("nrTask"), 2);
        EXPECT_EQ(g.save().s("tipTask"), "Painting");
        EXPECT_EQ(g.h->text("mcTask/txtTask"), "Place 0/1 Painting");
        EXPECT_TRUE(g.h->visible("mcTask"));
    }
}

// "Unlock ... Station" has nothing to count: it is done once its station is open, not before.
TEST(TaskChain, AnUnlockTaskIsDoneOnlyOnceItsStationIsOpen) {
    // Builds the record setup for both halves of the test, which differ just in the station
    // levels; index 3 is the eye station. `levels` is captured by value because the returned
    // lambda outlives this call.
    auto eyeTask = [](json levels) {
        return [levels](engine::Record& r) {
            r.set("punctaj", 9000);
            r.set("xp", 0);
            r.set("levelStation", levels);
            currentTask(r, "Eye Doctor Station", 0);
        };
    };
    {
        SCOPED_TRACE("eye already open: the next check completes it");
        TaskGame g(eyeTask({0, 1, 0, 1, 0}));
        // The flower has nothing to do with the task; buying it is what makes the lobby run a task
        // check.
        g.placeFlower(0, 0);
        g.h->tap("mcPlaca/but_v");
        ASSERT_TRUE(g.settled());
        EXPECT_EQ(g.tasksLeft(), 38u);
        // This is 25 and not 30: a check that completes a task gives the task's reward without the
        // 5 XP of the purchase.
        EXPECT_EQ(g.save().i("xp"), 25);
    }
    TaskGame g(eyeTask({0, 1, 0, 0, 0}));
    g.placeFlower(0, 0);
    g.h->tap("mcPlaca/but_v");
    ASSERT_TRUE(g.settled());
    EXPECT_EQ(g.tasksLeft(), 39u) << "the eye station is still locked";
    EXPECT_EQ(g.save().s("tipTask"), "Eye Doctor Station");
    EXPECT_EQ(g.save().i("xp"), 5);
    ASSERT_TRUE(g.h->waitFor([&] { return g.lobby().shopOpen(); }, 3000));
    g.h->advance(600);
    g.tab("bt_st");
    // The first tap opens the eye station's list of levels, the second picks level 1 in that list.
    g.tapCard(3);
    g.tapCard(0);
    g.afterChoice();
    g.h->tap("mcPlaca/but_v");
    ASSERT_TRUE(g.settled());
    EXPECT_EQ(g.save().at("levelStation", 3), 1);
    EXPECT_EQ(g.tasksLeft(), 38u);
    // The 5 came from the flower, whose check completed nothing, and the 25 from the eye station's
    // check.
    EXPECT_EQ(g.save().i("xp"), 5 + 25);
}

// Also: the app closed while the completed-task bar is on show keeps the task done.
TEST(TaskChain, AStationBoughtForTheCurrentTaskCompletesIt) {
    // Declared outside the inner block so that the record outlives the first game and the second
    // one can load it.
    TempDir dir;
    {
        auto h = playOnRecord(dir, [](engine::Record& r) {
            r.set("punctaj", 5000);
            r.set("xp", 0);
            currentTask(r, "Station", 1);
        });
        auto& lobby = *h->shell()->title()->lobby();
        // The list name is looked up on each call because a tap can switch lists. That is why
        // card(1) twice in a row means two different cards below: the bones station, then its
        // level 2.
        auto card = [&](int i) {
            return "mcShop/scrollMc/" + lobby.shop()->pane().content()->name() + "/bt_" + std::to_string(i);
        };
        h->tap("btShop");
        h->advance(600);
        h->tap("mcShop/bt_st");
        h->tap(card(1));
        h->tap(card(1));  // bones, level 2
        h->advance(600);
        h->tap("mcPlaca/but_v");
        auto& save = *h->game().var().saveDataObject;
        // Waits for the saved list to shrink rather than for the bar to go, since the game must
        // end while the completed-task bar is still on show.
        ASSERT_TRUE(h->waitFor([&] { return save.value("arrTipTask").size() == 38; }, 5000));
        EXPECT_EQ(save.at("levelStation", 1), 2);
        EXPECT_EQ(save.i("xp"), 25);
        EXPECT_EQ(save.i("nrTask"), 2);
        EXPECT_EQ(save.s("tipTask"), "") << "nothing counts until the next task is shown";
        EXPECT_TRUE(lobby.completingTask());
    }
    // No setup this time: everything checked below was saved by the first game or set while
    // loading it.
    auto h = playOnRecord(dir);
    auto& save = *h->game().var().saveDataObject;
    EXPECT_EQ(save.value("arrTipTask").size(), 38u);
    EXPECT_EQ(save.i("nrTask"), 2);
    EXPECT_EQ(save.s("tipTask"), "Painting");
    EXPECT_EQ(h->text("mcTask/txtTask"), "Place 0/1 Painting");
}

// The numbers keep the two events apart. 64 + 6 + 25 makes 95, so the allowance of 1 runs out
// without a level-up; the next happy customer brings 101 and with it level 2 and a new allowance
// of 3.
TEST(TaskChain, TheBarGoesWhenTheAllowanceIsSpentAndComesBackWithTheNextLevel) {
    TaskGame g([](engine::Record& r) {
        r.set("xp", 64);
        currentTask(r, "Bones Doctor Customers", 1);
        r.set("nrTask", 1);
    });
    g.treatOne(0.9);  // happy: 6 XP
    ASSERT_TRUE(g.settled());
    EXPECT_EQ(g.save().i("xp"), 64 + 6 + 25);
    EXPECT_EQ(g.save().i("nrTask"), 0);
    EXPECT_FALSE(g.save().b("taskBol"));
    EXPECT_EQ(g.save().s("tipTask"), "");
    EXPECT_FALSE(g.h->visible("mcTask"));
    EXPECT_FALSE(g.h->visible("lobbyMc/bulaTask"));
    g.treatOne(0.9);
    EXPECT_EQ(g.save().i("level"), 2);
    EXPECT_EQ(g.save().i("nrTask"), 3);
    EXPECT_EQ(g.save().i("nrTaskComplete"), 0) << "no task was tracked for that customer";
    EXPECT_TRUE(g.h->visible("mcTask"));
    EXPECT_EQ(g.h->text("mcTask/txtTask"), "Place 0/1 Painting");
}

// Going from level 6 to 7 adds nothing, while 7 to 8 adds three tasks at the end of the chain. One
// draw k from 0 to 3 sets all three counts: k = 2 gives an Earn task of 1000 and customer tasks of
// 8.
TEST(TaskChain, FromLevelEightEveryLevelUpAddsThreeTasksOfOneDraw) {
    for (int from : {6, 7}) {
        SCOPED_TRACE("from level " + std::to_string(from));
        TaskGame g([&](engine::Record& r) {
            r.set("level", from);
            r.set("xp", 99);
            r.set("nrTask", 0);
        });
        g.treatOne(0.9);
        ASSERT_EQ(g.save().i("level"), from + 1);
        std::size_t added = from == 7 ? 3 : 0;
        ASSERT_EQ(g.tasksLeft(), 39 + added);
        // Each added task's count is turned back into its k; a set left with one element shows
        // that they share the draw.
        std::set<long> k;
        for (std::size_t p = 39; p < 39 + added; ++p) {
            std::string type = g.save().value("arrTipTask")[p];
            long count = g.save().value("nrElTask")[p];
            EXPECT_EQ(g.save().value("banTask")[p], 25);
            if (type == "Earn") {
                EXPECT_EQ(g.save().value("task1")[p], "Earn ");
                k.insert(count / 100 - 8);
            } else {
                EXPECT_EQ(g.save().value("task2")[p], " Customers");
                EXPECT_EQ(type, std::string(g.save().value("task1")[p]) + "Customers");
                k.insert(count - 6);
            }
        }
        if (added) {
            ASSERT_EQ(k.size(), 1u) << "one k for all three";
            EXPECT_GE(*k.begin(), 0);
            EXPECT_LE(*k.begin(), 3);
        }
    }
}

// The list shows as many rows as the allowance, up to three, so an allowance of 7 still gives 3.
// Its texts start from 0 even for the current task: the bar reads 2/3 where the list reads 0/3.
TEST(TaskList, ShowsTheTasksTheAllowanceCoversWithTheCurrentOneLitAndNoProgress) {
    struct Case {
        long nrTask;
        int rows;
    } cases[] = {{2, 2}, {3, 3}, {7, 3}};
    for (auto& c : cases) {
        SCOPED_TRACE("allowance " + std::to_string(c.nrTask));
        TaskGame g([&](engine::Record& r) {
            currentTask(r, "Flowers", 3);
            r.set("nrTaskComplete", 2);
            r.set("nrTask", c.nrTask);
        });
        EXPECT_EQ(g.h->text("mcTask/txtTask"), "Task 2/3 Flowers");
        g.h->tap("mcTask");
        ASSERT_NE(g.lobby().taskList(), nullptr);
        EXPECT_FALSE(g.h->visible("lobbyMc/bulaTask"));
        g.h->advance(1000);
        const char* texts[] = {"Task 0/3 Flowers", "Place 0/1 Painting", "Place 0/1 Statue"};
        for (int p = 0; p < 3; ++p) {
            std::string row = "taskMc/task_" + std::to_string(p);
            EXPECT_EQ(g.h->visible(row), p < c.rows) << row;
            if (p >= c.rows) continue;
            EXPECT_EQ(g.h->text(row + "/txtTask"), texts[p]);
            EXPECT_EQ(g.h->text(row + "/txtPct"), "25");
            // Look 2 is the lit row, which belongs to the current task at position 0.
            EXPECT_EQ(g.h->look(row), p == 0 ? 2 : 1);
        }
        g.h->tap("taskMc/btX");
        g.h->advance(600);
        EXPECT_EQ(g.lobby().taskList(), nullptr);
        EXPECT_FALSE(g.h->exists("taskMc"));
    }
}

TEST(TaskList, DropsInBeforeItsCloseButtonReacts) {
    TaskGame g;
    g.h->tap("mcTask");
    g.h->advance(300);
    EXPECT_FALSE(g.lobby().taskList()->closable());
    g.h->tap("taskMc/btX");
    g.h->advance(1000);
    ASSERT_NE(g.lobby().taskList(), nullptr) << "a tap while it falls does nothing";
    EXPECT_DOUBLE_EQ(g.h->obj("taskMc/task_0").y(), 250);
    g.h->tap("mcTask");  // under the pop-up: nothing opens twice
    // Back closes the list as its button does. Finding no list afterwards also shows that the tap
    // on the covered bar did not open a second one.
    g.h->back();
    g.h->advance(600);
    EXPECT_EQ(g.lobby().taskList(), nullptr);
}

TEST(TaskList, OpensOnATapOfTheBarNotWhereADragOfTheViewEnds) {
    TaskGame g;
    auto& view = g.h->obj("lobbyMc");
    double x = view.x(), y = view.y();
    engine::Vec2 bar = g.h->centre("mcTask");
    g.h->drag({600, 320}, {{500, 260}, {350, 180}, bar}, 3);
    g.h->advance(1000);
    // Without this check the test could pass on a drag that was never taken as one, as no list
    // would open then either.
    EXPECT_TRUE(view.x() != x || view.y() != y) << "the drag moved the view";
    EXPECT_EQ(g.lobby().taskList(), nullptr);
    g.h->tap("mcTask");
    EXPECT_NE(g.lobby().taskList(), nullptr);
}

}  // namespace
}  // namespace curavel::testing
