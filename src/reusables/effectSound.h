#pragma once
#include <string>

#include "engine/platform/screen.h"
#include "reusables/VarClass.h"

namespace curavel {

// The effect-sound routine every screen shares: the named sound from its start, once, at
// the effects volume, centred; the screen keeps the newest channel and earlier sounds
// play on to their end.
class EffectChannel {
public:
    EffectChannel(engine::Screen& owner, const VarClass& var) : owner_(owner), var_(var) {}
    engine::Audio::Channel& play(const std::string& name, int repeats = 0) {
        engine::PlayOptions o;
        o.volume = var_._volE;
        o.repeats = repeats;
        channel_ = owner_.sound(name, o);
        return channel_;
    }
    engine::Audio::Channel& channel() { return channel_; }

private:
    engine::Screen& owner_;
    const VarClass& var_;
    engine::Audio::Channel channel_;
};

}  // namespace curavel
