#pragma once
#include <string>

namespace curavel {

class SaveData;

// How a run ended, told once its record has had its last commit.
struct RunEnd {
    int status = 0;
    std::string stopped;  // "<who>: stopped by signal N ..." when a signal ended it
};

// Prints the run's last word on the record and returns the exit status. A stopped run always
// says what was saved; one that ended by itself only when some of it was not, and then fails.
int finishRun(const RunEnd& end, const SaveData* record);

}  // namespace curavel
