#include "shell/runEnd.h"

#include <iostream>

#include "reusables/SaveData.h"

namespace curavel {

int finishRun(const RunEnd& end, const SaveData* record) {
    // Before Play there is no record, and nothing to save.
    const std::string state = record ? record->record().saveState() : "no record was opened";
    if (!end.stopped.empty()) {
        std::cerr << end.stopped << "; " << state << "\n";
        return end.status;
    }
    // A run that could not save at all said so when it opened the record.
    if (!record || !record->record().persistent() || record->record().saved()) return end.status;
    std::cerr << "curavel: " << state << "\n";
    return end.status ? end.status : 1;
}

}  // namespace curavel
