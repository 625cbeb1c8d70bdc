// A save record that lost or spoiled a key: the child goes on from what is left.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/record.h"
#include "harness.h"
#include "reusables/SaveData.h"
#include "sql_file.h"

namespace curavel::testing {
namespace {

using nlohmann::json;

// Reads the task lists from the game's own assets, so the expected lists follow the data the game
// plays with.
json taskTables() {
    std::ifstream in(std::filesystem::path(CURAVEL_DEFAULT_ASSETS) / "data" / "tasks.json");
    return json::parse(in);
}

TEST(RecordRepair, ALevelTwoRecordWithoutXpOpensAtLevelTwoWithItsTasks) {
    // The xp group of a child at level 2 who finished the first task; then `xp` was lost.
    json group = {{"level", 2}, {"taskBol", true}, {"nrTask", 4}, {"nrTaskComplete", 1}};
    // Finishing a task drops the head of every list, so the first entry is erased from all five
    // together to keep their positions matched.
    json tasks = taskTables();
    for (auto* list : {"task1", "task2", "banTask", "nrElTask", "arrTipTask"}) {
        json l = tasks.at(list);
        l.erase(l.begin());
        group[list] = l;
    }
    // The tracked type has to be that of the task now at the head, or the record would contradict
    // itself before the game even opens it.
    group["tipTask"] = group["arrTipTask"][0];
    TempDir dir;
    auto h = playOnRecord(dir, [&](engine::Record& r) {
        for (auto& [k, v] : group.items()) r.set(k, v);
    });
    EXPECT_EQ(h->text("mcBar/txtLevel"), "2");
    EXPECT_EQ(h->text("mcBar/txtProcent"), "0 / 100");
    auto& save = *h->game().var().saveDataObject;
    for (auto& [k, v] : group.items()) {
        // Both views are needed: raw shows what is stored, while value shows what the game reads,
        // which could be a default even though the stored entry is intact.
        EXPECT_EQ(save.raw(k), v) << k << " was overwritten";
        EXPECT_EQ(save.value(k), v) << k << " does not read as stored";
    }
    // The database file is read only after a tick, which gives the game its chance to write the
    // record back.
    h->ticks(1);
    SqlFile db(dir.path() / "VuradEzizoz.db");
    EXPECT_EQ(db.value("xp"), "0") << "the lost key is written back with its default";
    EXPECT_EQ(db.value("level"), "2");
}

TEST(RecordRepair, UnreadableCoinsAreKeptInRecordDamagedAndTheRestOfTheirGroupStays) {
    TempDir dir;
    const auto file = dir.path() / "VuradEzizoz.db";
    {
        // The inner block closes this record before the file is opened again for the direct edit
        // below.
        engine::Record r(file);
        r.set("punctaj", 2930);
        r.set("_firstBol", false);
        r.set("pasTutorial", 4);
    }
    // Written straight into the table, past the record class, because the text is not valid JSON.
    SqlFile(file).put("punctaj", "abc{");
    // The second run opens the file the first one repaired. It must find 920 as an ordinary value
    // and add no second row to record_damaged.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto h = playOnRecord(dir);
        h->ticks(1);
        EXPECT_EQ(h->text("mcPunctaj/txtPunctaj"), "920");
        SqlFile db(file);
        EXPECT_EQ(db.value("punctaj"), "920");
        EXPECT_EQ(db.value("_firstBol"), "false");
        EXPECT_EQ(db.value("pasTutorial"), "4");
        EXPECT_EQ(db.one("SELECT value FROM record_damaged WHERE key = 'punctaj'"), "abc{");
        EXPECT_EQ(db.one("SELECT count(*) FROM record_damaged"), "1") << "copied once, kept for good";
    }
}

}  // namespace
}  // namespace curavel::testing
