#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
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
// Runs `run` with the command line read: a wrong one is told on stderr and ends with
// status 2, a failure while starting or running with status 1.
int withOptions(int argc, char** argv, const std::function<int(const Options&)>& run);
// The settings (and --config's file), then SDL's events; throws saying what failed.
engine::Settings startSettings(const Options& o);
// The runtime's options: the seed given, or one from the clock.
engine::RuntimeOptions runtimeOptions(const Options& o, const engine::Settings& settings,
                                      std::filesystem::path assets, bool audioDevice);
// Plays --autoplay's customers through input in simulated time and prints its verdict lines.
RunEnd runAutoplay(engine::Runtime& rt, Session& game, const Options& o);

}  // namespace curavel
