// Damaged save records, played by the real binary: what the child sees in the lobby, what is
// left in the file, and what the game says about it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "child_process.h"
#include "engine/store/record.h"
#include "foreign_user.h"
#include "game_process.h"
#include "harness.h"
#include "sql_file.h"

namespace curavel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What the lobby shows: coins, level, the bar's text, and the five stations' looks (a station
// whose level is not built yet stays locked, look 1, whatever its record says).
struct Lobby {
    std::string coins, level, bar, stations;
};
// How the record from writeHealthyRecord must look: 2930 coins, level 2, xp 40 of 100, and station
// levels 1 2 0 0 0 drawn as looks one higher, 2 3 1 1 1. Cases whose damage does not show in the
// lobby reuse it.
const Lobby kHealthy{"2930", "2", "40 / 100", "2 3 1 1 1"};

// Values are the stored JSON text, so a string row carries its quotation marks as part of the
// value.
struct Row {
    std::string key;
    std::optional<std::string> value;  // as stored; nullopt is SQL NULL
};

// A damage done to a healthy record, and what must hold after one run of the game. stays lists
// only the rows worth checking, while copied must be complete, since the number of copied rows is
// checked too.
struct BadRecord {
    const char* damage;
    std::function<void(SqlFile&)> make;
    Lobby sees;
    std::vector<Row> stays;         // rows of `record` afterwards
    std::vector<Row> copied;        // rows of `record_damaged` afterwards
    std::vector<std::string> says;  // parts of the one stderr line; none: nothing said
    // How the game is kept from writing: then it must leave the file exactly as it was.
    enum class Lockout { none, readOnlyFolder, othersFile, othersShm, othersWal } lockout = Lockout::none;
};
using Lockout = BadRecord::Lockout;

// A child at level 2 with 2930 coins, its tasks under way, as the game stores it.
void writeHealthyRecord(const fs::path& file) {
    engine::Record r(file);
    r.set("punctaj", 2930);
    r.set("_firstBol", false);
    r.set("pasTutorial", 4);
    r.set("xp", 40);
    r.set("level", 2);
    r.set("nrTask", 5);
    r.set("tipTask", "Flower");
    r.set("levelStation", json({1, 2, 0, 0, 0}));
    r.set("firstStatie", json({2, 2, 1, 1, 1}));
}

// Reads the lobby out of the node tree the game dumps. A missing or broken file parses to a
// discarded value, which is not an array, so an empty Lobby comes back and the comparisons fail
// without an exception.
Lobby lobbyIn(const fs::path& dumpFile) {
    std::ifstream in(dumpFile);
    json tree = json::parse(in, nullptr, /*allow_exceptions=*/false);
    Lobby l;
    // A station not found in the dump counts as look 0, which no case expects.
    std::map<std::string, int> stationLook;
    // Nodes are matched by the end of their path, whatever stands above them in the tree. The size
    // check comes first because s.size() - end.size() would wrap around for a shorter path.
    auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    if (!tree.is_array()) return l;
    for (auto& node : tree) {
        const std::string path = node.value("path", "");
        const std::string text = node.value("text", "");
        if (endsWith(path, "/mcPunctaj/txtPunctaj")) l.coins = text;
        if (endsWith(path, "/mcBar/txtLevel")) l.level = text;
        if (endsWith(path, "/mcBar/txtProcent")) l.bar = text;
        for (auto* s : {"statie_hair", "statie_make", "statie_mani", "statie_pedi", "statie_sol"})
            if (endsWith(path, std::string("/lobbyMc/") + s)) stationLook[s] = node.value("look", 0);
    }
    for (auto* s : {"statie_hair", "statie_make", "statie_mani", "statie_pedi", "statie_sol"})
        l.stations += (l.stations.empty() ? "" : " ") + std::to_string(stationLook[s]);
    return l;
}

// The first `n` entries of one of the task chain's lists as a new record holds it (all when
// n is -1), in the file's own writing.
std::string taskList(const char* list, int n = -1) {
    std::ifstream in(fs::path(CURAVEL_DEFAULT_ASSETS) / "data" / "tasks.json");
    json l = json::parse(in).at(list);
    if (n >= 0) l.erase(l.begin() + n, l.end());
    // dump() without arguments writes no blanks, the form the expected rows use: [1,5,0,0,0].
    return l.dump();
}

TEST(BadRecord, TheChildKeepsWhatCanBeKeptAndTheGameSaysWhatItChanged) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // Three tasks done (the fourth, "Wall", is on the bar), and the types lost their last entry.
    auto doneThree = [](const char* list, int n) {
        // The first n entries without the first three: n = 39 leaves 36, n = 38 leaves 35.
        json l = json::parse(taskList(list, n));
        l.erase(l.begin(), l.begin() + 3);
        return l.dump();
    };
    // Numbers outside their range are pulled to the nearest bound without a copy: level 1000000
    // becomes 999. Unreadable text, NULL or a value of the wrong kind is copied to record_damaged
    // and gives way to the default, such as 920 coins. A deleted xp row is filled in silently. In
    // the day case 99999 first becomes 31; the run's date then makes it a new day, so 4 is stored.
    // With another user's record the lobby shows 920 coins while the file keeps 2930.
    const BadRecord cases[] = {
        {"nothing wrong", [](SqlFile&) {}, kHealthy, {{"punctaj", "2930"}, {"level", "2"}}, {}, {}},
        {"coins at the largest integer",
         [](SqlFile& db) { db.put("punctaj", "9223372036854775807"); },
         {"9999999", "2", "40 / 100", "2 3 1 1 1"},
         {{"punctaj", "9999999"}},
         {},
         {"punctaj was 9223372036854775807, outside 0 to 9999999; now 9999999"}},
        {"coins below zero",
         [](SqlFile& db) { db.put("punctaj", "-1000000"); },
         {"0", "2", "40 / 100", "2 3 1 1 1"},
         {{"punctaj", "0"}},
         {},
         {"punctaj was -1000000, outside 0 to 9999999; now 0"}},
        {"xp past the largest integer",
         [](SqlFile& db) { db.put("xp", "18446744073709551615"); },
         {"2930", "2", "9999999 / 100", "2 3 1 1 1"},
         {{"xp", "9999999"}},
         {},
         {"xp was 18446744073709551615, outside 0 to 9999999; now 9999999"}},
        {"level below one",
         [](SqlFile& db) { db.put("level", "-3"); },
         {"2930", "1", "40 / 100", "2 3 1 1 1"},
         {{"level", "1"}},
         {},
         {"level was -3, outside 1 to 999; now 1"}},
        {"level far too high",
         [](SqlFile& db) { db.put("level", "1000000"); },
         {"2930", "999", "40 / 100", "2 3 1 1 1"},
         {{"level", "999"}},
         {},
         {"level was 1000000, outside 1 to 999; now 999"}},
        {"a day past the month's end",
         [](SqlFile& db) { db.put("day", "99999"); },
         kHealthy,
         {{"day", "4"}, {"spin", "1"}},  // the run is dated the 4th: a new day
         {},
         {"day was 99999, outside 1 to 31; now 31"}},
        {"station levels out of range",
         [](SqlFile& db) { db.put("levelStation", "[1, 99, 0, 0, -5]"); },
         {"2930", "2", "40 / 100", "2 6 1 1 1"},
         {{"levelStation", "[1,5,0,0,0]"}},
         {},
         {"levelStation was [1,99,0,0,-5], outside 0 to 5; now [1,5,0,0,0]"}},
        {"xp deleted at level 2",
         [](SqlFile& db) { db.exec("DELETE FROM record WHERE key = 'xp'"); },
         {"2930", "2", "0 / 100", "2 3 1 1 1"},
         {{"xp", "0"}, {"level", "2"}, {"nrTask", "5"}, {"tipTask", "\"Flower\""}},
         {},
         {}},
        {"coins that cannot be read",
         [](SqlFile& db) { db.put("punctaj", "abc{"); },
         {"920", "2", "40 / 100", "2 3 1 1 1"},
         {{"punctaj", "920"}, {"_firstBol", "false"}, {"pasTutorial", "4"}},
         {{"punctaj", "abc{"}},
         {"(punctaj) copied to record_damaged; read as absent"}},
        {"a level of SQL NULL",
         [](SqlFile& db) { db.put("level", std::nullopt); },
         {"2930", "1", "40 / 100", "2 3 1 1 1"},
         {{"level", "1"}},
         {{"level", std::nullopt}},
         {"(level) copied to record_damaged; read as absent"}},
        {"station levels nested 200,000 deep",
         [&](SqlFile& db) { db.put("levelStation", deep); },
         {"2930", "2", "40 / 100", "1 2 1 1 1"},
         {{"levelStation", "[0,1,0,0,0]"}, {"firstStatie", "[2,2,1,1,1]"}},
         {{"levelStation", deep}},
         {"(levelStation) copied to record_damaged; read as absent"}},
        {"task lists of unequal length",
         [&](SqlFile& db) {
             // Four lists get 36 entries and arrTipTask 35. Cutting all to the shortest drops just
             // the 39th original entry, which is what doneThree(list, 38) gives.
             for (auto* list : {"task1", "task2", "banTask", "nrElTask"}) db.put(list, doneThree(list, 39));
             db.put("arrTipTask", doneThree("arrTipTask", 38));
         },
         kHealthy,
         {{"task1", doneThree("task1", 38)}, {"nrElTask", doneThree("nrElTask", 38)},
          {"arrTipTask", doneThree("arrTipTask", 38)}, {"nrTask", "5"}, {"tipTask", "\"Wall\""}},
         {},
         {"the lists task1=36 task2=36 banTask=36 nrElTask=36 arrTipTask=35 were not of one length; "
          "each now keeps its first 35"}},
        // The lists written back with their defaults must fit the one left.
        {"task lists lost but one",
         [](SqlFile& db) { db.put("banTask", taskList("banTask", 30)); },
         kHealthy,
         {{"banTask", taskList("banTask", 30)}, {"task2", taskList("task2", 30)}},
         {},
         {"each now keeps its first 30"}},
        {"coins of the wrong kind",
         [](SqlFile& db) { db.put("punctaj", "\"lots\""); },
         {"920", "2", "40 / 100", "2 3 1 1 1"},
         {{"punctaj", "920"}},
         {{"punctaj", "\"lots\""}},
         {"punctaj is \"lots\", not a value like 920; copied to record_damaged and replaced by the default"}},
        {"a folder that cannot be written",
         [](SqlFile&) {},
         kHealthy,
         {{"punctaj", "2930"}, {"level", "2"}},
         {},
         {"for writing", "playing from it read-only, nothing will be saved this run"},
         Lockout::readOnlyFolder},
        // Another user's files in a folder the game may write: not damage, never moved aside.
        {"another user's record of mode 600",
         [](SqlFile&) {},
         {"920", "1", "0 / 100", "1 2 1 1 1"},
         {{"punctaj", "2930"}, {"level", "2"}},
         {},
         {"could not open",
          "playing without it, nothing will be saved this run and the file is left as it is"},
         Lockout::othersFile},
        {"another user's -shm beside it",
         [](SqlFile&) {},
         kHealthy,
         {{"punctaj", "2930"}, {"level", "2"}},
         {},
         {"for writing", "playing from it read-only, nothing will be saved this run"},
         Lockout::othersShm},
        {"another user's -wal beside it",
         [](SqlFile&) {},
         kHealthy,
         {{"punctaj", "2930"}, {"level", "2"}},
         {},
         {"for writing", "playing from it read-only, nothing will be saved this run"},
         Lockout::othersWal},
    };

    // Root writes anywhere: a locked-out game runs as nobody, from a copy nobody can reach.
    const bool asRoot = geteuid() == 0;
    const auto shared = sharedTempFolder();
    if (asRoot && !shared)
        std::cout << "[  NOTE    ] no folder every user can enter: runs as nobody skipped\n";
    TempDir root(shared.value_or(fs::temp_directory_path()));
    // Other users may pass through this folder but not list it or create files in it. That is
    // enough for the user nobody to reach its case folder, dump file and game copy by full path.
    fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const auto game = asRoot && shared ? std::optional(copyGameInto(root.path() / "game")) : std::nullopt;
    struct Run {
        fs::path dir, file, dump;
        std::string before;
    };
    std::vector<Run> runs;
    std::vector<GameRun> games;
    // The table row behind each run. Skipped cases get no run, so an index into runs is not an
    // index into cases.
    std::vector<const BadRecord*> played;
    int n = 0;
    for (auto& c : cases) {
        const bool othersFiles = c.lockout != Lockout::none && c.lockout != Lockout::readOnlyFolder;
        // Handing files to another user takes root. The read-only folder can be played by an
        // ordinary user, since permissions bind it; root is not bound by them and needs the copied
        // game to run as nobody.
        if ((othersFiles && !asRoot) || (c.lockout != Lockout::none && asRoot && !game)) {
            std::cout << "[  SKIPPED ] " << c.damage << ": needs root and a folder nobody can enter\n";
            continue;
        }
        Run run;
        run.dir = root.path() / std::to_string(n++);
        run.file = run.dir / "VuradEzizoz.db";
        // n has already moved on, so folder 0 goes with dump1.json. The dump lies outside the
        // case's folder, which may be made read-only.
        run.dump = root.path() / ("dump" + std::to_string(n) + ".json");
        // The case's folder is not made here; writing through engine::Record has to bring it
        // about, before any permission is taken away.
        writeHealthyRecord(run.file);
        {
            // The block ends this connection before owners and modes change and before the file's
            // bytes are noted.
            SqlFile db(run.file);
            c.make(db);
        }
        ProcessOptions po;
        if (c.lockout != Lockout::none && asRoot) {
            po.asUser = kNobody;
            po.binary = *game;
            // The user nobody cannot create files in root.path(), so an empty dump is made ahead
            // and handed over.
            std::ofstream(run.dump).flush();
            EXPECT_EQ(chown(run.dump.c_str(), kNobody, kNobody), 0);
        }
        if (othersFiles) {
            // The folder and the record are nobody's own; one file in it is root's alone.
            EXPECT_EQ(chown(run.dir.c_str(), kNobody, kNobody), 0);
            EXPECT_EQ(chown(run.file.c_str(), kNobody, kNobody), 0);
            const fs::path theirs = c.lockout == Lockout::othersFile  ? run.file
                                    : c.lockout == Lockout::othersShm ? fs::path(run.file.string() + "-shm")
                                                                      : fs::path(run.file.string() + "-wal");
            // Append mode creates a missing -shm or -wal as an empty file but leaves the record's
            // contents alone; plain output mode would empty the record in the othersFile case.
            std::ofstream(theirs, std::ios::app).flush();
            EXPECT_EQ(chown(theirs.c_str(), 0, 0), 0);
            fs::permissions(theirs, fs::perms::owner_read | fs::perms::owner_write);
        }
        if (c.lockout == Lockout::readOnlyFolder) {
            // File and folder both lose their write permission, so SQLite can neither change the
            // record nor create files beside it.
            fs::permissions(run.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            fs::permissions(run.dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        }
        // Taken after all damage and permission changes, so that a later difference comes from the
        // run and not from the preparation.
        run.before = slurp(run.file);
        // The day case counts on this fixed date. The tap at 2 falls before the end at 4, leaving
        // time for the lobby to be in the dump.
        games.push_back(GameRun{std::vector<std::string>{"--headless", "--seed", "3", "--date", "2026-01-04",
                                                         "--run-for", "4", "--tap", "bt_play@2", "--record",
                                                         run.dir.string(), "--dump", run.dump.string()},
                                po});
        runs.push_back(std::move(run));
        played.push_back(&c);
    }

    const auto results = runGames(games);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const BadRecord& c = *played[i];
        Run& run = runs[i];
        SCOPED_TRACE(c.damage);
        const ProcessResult& r = results[i];
        EXPECT_EQ(r.exitCode, 0) << r.err;

        Lobby l = lobbyIn(run.dump);
        EXPECT_EQ(l.coins, c.sees.coins);
        EXPECT_EQ(l.level, c.sees.level);
        EXPECT_EQ(l.bar, c.sees.bar);
        EXPECT_EQ(l.stations, c.sees.stations);

        auto said = linesOf(r.err);
        // Several expected parts must still share one line, and a case without any must be silent.
        EXPECT_EQ(said.size(), c.says.empty() ? 0u : 1u) << r.err;
        for (auto& part : c.says) EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;

        for (auto& f : fs::directory_iterator(run.dir))
            EXPECT_EQ(f.path().filename().string().find(".broken-"), std::string::npos)
                << "moved aside: " << f.path();
        if (c.lockout != Lockout::none) {
            // EXPECT_TRUE on the comparison keeps a failure from printing the whole binary file.
            EXPECT_TRUE(slurp(run.file) == run.before) << "a record the game may not write was changed";
            // In SQLite's write-ahead mode a change can sit in the -wal while the main file stays
            // the same, so that file is checked too. An empty one is allowed because othersWal
            // itself creates it.
            const fs::path wal = run.file.string() + "-wal";
            EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0) << "written to its -wal";
            // The folder becomes writable again for the reading below, as SQLite may need to
            // create files beside the record.
            fs::permissions(run.dir, fs::perms::owner_all);
        }
        // Opened after the byte comparison, since opening a database can itself touch its files.
        SqlFile db(run.file);
        for (auto& row : c.stays) EXPECT_EQ(db.value(row.key), row.value) << row.key;
        const bool hasSideTable =
            db.one("SELECT name FROM sqlite_schema WHERE name = 'record_damaged'").has_value();
        EXPECT_EQ(hasSideTable, !c.copied.empty());
        if (!hasSideTable) continue;
        // The exact count catches rows copied without cause, which the loop below would not see.
        EXPECT_EQ(db.one("SELECT count(*) FROM record_damaged"), std::to_string(c.copied.size()));
        for (auto& row : c.copied) {
            auto kept = db.one("SELECT value FROM record_damaged WHERE key = ?", row.key);
            // The value is cut to 40 characters for the message because the deeply nested one has
            // 400,000.
            EXPECT_TRUE(kept == row.value) << row.key << " kept as " << kept.value_or("NULL").substr(0, 40);
        }
    }
}

}  // namespace
}  // namespace curavel::testing
