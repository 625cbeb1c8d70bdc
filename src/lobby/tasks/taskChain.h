#pragma once
// The task chain as the save record keeps it: five parallel lists with the current task at
// position 0, its progress, its type and the allowance. No drawing here.
#include <cstddef>
#include <string>

#include "engine/time/rng.h"

namespace curavel {

class SaveData;

namespace tasks {

struct Task {
    std::string before, after, type;
    long count = 0, reward = 0;
};

std::size_t length(const SaveData& save);
// Position p of the five lists; an empty task past their end.
Task at(const SaveData& save, std::size_t p);
// "Place 0/1 Flower": the counter between the two texts; a task without one shows its first.
std::string text(const Task& t, long progress);

// The station whose unlock a task of this type asks for, or -1.
int unlockStation(const std::string& type);
// The customer types of a station, singular then plural.
bool countsCustomerOf(const std::string& type, int station);

// A treated customer of `station` who paid `coins`; counted only while a task is tracked.
void customerTreated(SaveData& save, int station, long coins);
// The current task is reached: its count, while tracked, and an unlock task only once its
// station is open (a task of count 0 would otherwise be done before it was started).
bool reached(const SaveData& save);
// Pays nothing: the caller grants the reward. Position 0 leaves all five lists.
void removeCurrent(SaveData& save);
// From level 8 on, every level-up appends three tasks drawn from seven candidates.
void appendGenerated(SaveData& save, long level, engine::Rng& rng);

}  // namespace tasks
}  // namespace curavel
