/*
 * Wraps a run in its exit-status rules and prepares the settings, SDL's events and the options
 * that its runtime is built from.
 */
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <stdexcept>

#include "shell/runParts.h"

namespace curavel {

int withOptions(int argc, char** argv, const std::function<int(const Options&)>& run) {
    Options o;
    try {
        // Skips argv[0], the program's name.
        o = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "curavel: " << e.what() << "\n";
        return 2;
    }
    // A separate try from the parsing above: a UsageError thrown inside `run` counts as a failed
    // run and gives 1, not 2.
    try {
        return run(o);
    } catch (const std::exception& e) {
        std::cerr << "curavel: " << e.what() << "\n";
        return 1;
    }
}

engine::Settings startSettings(const Options& o) {
    // Loaded before SDL starts, so a throw here leaves nothing to shut down.
    engine::Settings settings = engine::Settings::load(o.config, settingRules());
    if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    return settings;
}

engine::RuntimeOptions runtimeOptions(const Options& o, const engine::Settings& settings,
                                      std::filesystem::path assets, bool audioDevice) {
    engine::RuntimeOptions ro;
    ro.assets = std::move(assets);
    ro.seed = o.seeded
                  ? o.seed
                  : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    ro.audioDevice = audioDevice;
    ro.settings = settings;
    return ro;
}

}  // namespace curavel
