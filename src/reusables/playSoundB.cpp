/*
 * Plays a tune from construction on and lets the switch pause and resume it, keeping var_._vol at
 * 1 while playing and 0 while paused.
 */
#include "reusables/playSoundB.h"

namespace curavel {

using namespace engine;

playSoundB::playSoundB(Runtime& rt, VarClass& var, std::string sound, DisplayObject& switchObj)
    : Screen(rt), var_(var), sound_(std::move(sound)), _mcB(switchObj.handle()) {
    playFromStart();
    button_ = std::make_unique<ButtonClass>(
        rt, switchObj, [this] { stopPlay(); }, false, false);
    var_._vol = 1;
}

void playSoundB::playFromStart() {
    PlayOptions o;
    o.repeats = 999;
    channel_ = sound(sound_, o);
    _playBol = true;
}

void playSoundB::stopPlay() {
    auto sw = _mcB.lock();
    if (_playBol) {
        if (sw) sw->gotoAndStop(2);
        _playBol = false;
        // Read before stop, while the channel is still at the place to resume from.
        lastPosition_ = channel_.positionMs();
        channel_.stop();
        var_._vol = 0;
    } else {
        if (sw) sw->gotoAndStop(1);
        _playBol = true;
        PlayOptions o;
        o.startMs = lastPosition_;
        channel_ = sound(sound_, o);
        // The resumed sound has no repeats set; its end starts the repeating playback from the
        // top.
        channel_.onEnd([this] { reiaSunet(); });
        var_._vol = 1;
    }
}

void playSoundB::reiaSunet() { playFromStart(); }

}  // namespace curavel
