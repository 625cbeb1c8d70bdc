/*
 * Keeps the chain of tasks in five parallel lists of the save record, so position p across them is
 * one task. Progress and the tracked type are separate fields: customerTreated raises the
 * progress, reached compares it with the task at position 0, and removeCurrent moves the next task
 * up. The lists have to grow and shrink together, or the parts of different tasks would mix. A
 * missing or mistyped entry reads as an empty text or 0.
 */
#include "lobby/tasks/taskChain.h"

#include <array>

#include "reusables/SaveData.h"
#include "reusables/shuffleArrayClass.h"

namespace curavel::tasks {

using nlohmann::json;

namespace {
// appendGenerated fills these by index: text before, text after, reward, count, type.
const char* const kLists[5] = {"task1", "task2", "banTask", "nrElTask", "arrTipTask"};
// Indexed by station number, 0 to 4.
const char* const kCustomerTypes[5] = {"Dentist Customer", "Bones Doctor Customer", "Injury Customer",
                                       "Eye Doctor Customer", "Flu Doctor Customer"};

template <class T>
T entry(const json& list, std::size_t p, T fallback) {
    if (p < list.size()) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (list[p].is_string()) return list[p].get<std::string>();
        } else if (list[p].is_number()) {
            return list[p].get<T>();
        }
    }
    return fallback;
}
}  // namespace

std::size_t length(const SaveData& save) {
    // The shortest list sets the length, so a task counts only when all five lists hold a part of
    // it.
    std::size_t n = save.value(kLists[0]).size();
    for (auto* key : kLists) n = std::min(n, save.value(key).size());
    return n;
}

Task at(const SaveData& save, std::size_t p) {
    Task t;
    t.before = entry<std::string>(save.value("task1"), p, "");
    t.after = entry<std::string>(save.value("task2"), p, "");
    t.type = entry<std::string>(save.value("arrTipTask"), p, "");
    t.count = entry<long>(save.value("nrElTask"), p, 0);
    t.reward = entry<long>(save.value("banTask"), p, 0);
    return t;
}

std::string text(const Task& t, long progress) {
    if (t.count == 0) return t.before;
    // Count 6 at progress 2 gives "Dentist 2/6 Customers" from "Dentist " and " Customers".
    return t.before + std::to_string(progress) + "/" + std::to_string(t.count) + t.after;
}

int unlockStation(const std::string& type) {
    if (type == "Bones Doctor Station") return 1;
    if (type == "Eye Doctor Station") return 3;
    if (type == "Flu Doctor Station") return 4;
    return -1;
}

bool countsCustomerOf(const std::string& type, int station) {
    if (station < 0 || station > 4) return false;
    std::string one = kCustomerTypes[station];
    return type == one || type == one + "s";
}

void customerTreated(SaveData& save, int station, long coins) {
    if (!save.b("taskBol")) return;
    // setTask stores this type and finalTween empties it, so a customer treated between the two
    // counts for no task.
    std::string type = save.s("tipTask");
    long n = save.i("nrTaskComplete");
    if (countsCustomerOf(type, station)) n = addCount(n, 1, save.range("nrTaskComplete"));
    // Only the coins a treated customer pays; the wheel, the card and the ambulance never count.
    if (type == "Earn") n = addCount(n, coins, save.range("nrTaskComplete"));
    save.set("nrTaskComplete", n);
}

bool reached(const SaveData& save) {
    // An empty chain has to stop here: at() would give a task of count 0, which a progress of 0
    // already reaches.
    if (!save.b("taskBol") || length(save) == 0) return false;
    Task t = at(save, 0);
    int station = unlockStation(t.type);
    if (t.count == 0 && station >= 0 && save.at("levelStation", std::size_t(station)) < 1) return false;
    return save.i("nrTaskComplete") >= t.count;
}

void removeCurrent(SaveData& save) {
    for (auto* key : kLists) {
        json list = save.value(key);
        if (!list.empty()) list.erase(list.begin());
        save.set(key, std::move(list));
    }
}

void appendGenerated(SaveData& save, long level, engine::Rng& rng) {
    struct Candidate {
        const char *before, *after, *type;
        bool earn;
    };
    static const Candidate kCandidates[7] = {
        {"Dentist ", " Customers", "Dentist Customers", false},
        {"Bones Doctor ", " Customers", "Bones Doctor Customers", false},
        {"Injury ", " Customers", "Injury Customers", false},
        {"Eye Doctor ", " Customers", "Eye Doctor Customers", false},
        {"Flu Doctor ", " Customers", "Flu Doctor Customers", false},
        {"Earn ", "", "Earn", true},
        {"Earn ", "", "Earn", true},
    };
    // The first three shuffled indexes never repeat, but Earn stands at two of the seven, so two
    // Earn tasks can come together.
    std::array<int, 7> order{0, 1, 2, 3, 4, 5, 6};
    shuffleArray(order, rng);
    long k = rng.roundTimes(3);
    std::array<json, 5> lists;
    for (std::size_t i = 0; i < 5; ++i) lists[i] = save.value(kLists[i]);
    for (std::size_t i = 0; i < 3; ++i) {
        auto& c = kCandidates[order[i]];
        lists[0].push_back(c.before);
        lists[1].push_back(c.after);
        lists[2].push_back(25);
        // With level 8 and k 1 an earning task asks for 900 coins and a customer task for 7
        // customers; k is drawn once for all three.
        lists[3].push_back(c.earn ? 100 * (level + k) : level - 2 + k);
        lists[4].push_back(c.type);
    }
    for (std::size_t i = 0; i < 5; ++i) save.set(kLists[i], std::move(lists[i]));
}

}  // namespace curavel::tasks
