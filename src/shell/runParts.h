#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/runtime.h"
#include "shell/options.h"
#include "shell/runEnd.h"

namespace curavel {

class Session;

// What every way of running the game shares (the command line, a browser page).
// Every setting the game reads, with what it may hold.
const std::vector<engine::SettingRule>& settingRules();
// The wall-clock time the run starts at: --date, or now.
std::int64_t startEpochMs(const Options& o);
// Plays --autoplay's customers through input in simulated time and prints its verdict lines.
RunEnd runAutoplay(engine::Runtime& rt, Session& game, const Options& o);

}  // namespace curavel
