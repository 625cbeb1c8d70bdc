#include "shell/scriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/display/path_search.h"

namespace curavel {

using namespace engine;

namespace {

// to_string gives six decimals: 2.500000 becomes "2.5" and 3.000000 becomes "3." and then "3". The
// point keeps the zeros of 10 from being cut.
std::string seconds(double s) {
    std::string t = std::to_string(s);
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Runtime& rt, std::vector<InputStep> steps) : rt_(rt), steps_(std::move(steps)) {
    std::stable_sort(steps_.begin(), steps_.end(), [](auto& a, auto& b) { return a.seconds < b.seconds; });
    // Its steps must reach a resting game, as a finger does.
    rt_.onInputTick(scope_, [this] { onTickEnd(); });
    // A window's loop sleeps until something is due: each step is.
    for (auto& s : steps_) rt_.timers().after(std::llround(s.seconds * 1000), scope_, [] {});
}

double ScriptPlayer::endSeconds() const {
    double end = 0;
    for (auto& s : steps_) end = std::max(end, s.kind == InputStep::Kind::Drag ? s.endSeconds : s.seconds);
    return end;
}

bool ScriptPlayer::point(const std::string& target, Vec2& out) {
    if (auto p = stagePoint(target)) {
        out = {p->first, p->second};
        return true;
    }
    auto found = findOnShow(rt_.stage(), target);
    if (found.size() == 1) {
        out = found.front().object->boundsOnStage().centre();
        return true;
    }
    std::string when = " at " + seconds(rt_.clock().nowSeconds()) + " s";
    if (found.empty()) {
        failure_ = "no object '" + target + "' on show" + when;
    } else {
        failure_ = "'" + target + "' is ambiguous" + when + ": it matches";
        for (std::size_t i = 0; i < found.size(); ++i) failure_ += (i ? ", " : " ") + found[i].path;
    }
    return false;
}

void ScriptPlayer::onTickEnd() {
    if (!failure_.empty()) return;
    auto& in = rt_.input();
    if (releasePending_) {
        // The tap's finger lifts where the pointer is now, before any new step is played.
        in.pointerUp(in.pointer());
        releasePending_ = false;
    }
    double now = rt_.clock().nowSeconds();
    if (drag_) {
        double span = drag_->endSeconds - drag_->seconds;
        // A drag from 1 s to 3 s is a quarter done at 1.5 s. A drag without length counts as done,
        // which avoids dividing by zero, and a tick past the end is held at 1.
        double t = span <= 0 ? 1 : std::min(1.0, (now - drag_->seconds) / span);
        Vec2 p{dragFrom_.x + (dragTo_.x - dragFrom_.x) * t, dragFrom_.y + (dragTo_.y - dragFrom_.y) * t};
        in.pointerMove(p);
        if (now >= drag_->endSeconds) {
            in.pointerUp(p);
            drag_ = nullptr;
        } else {
            rt_.timers().after(0, scope_, [] {});
        }
        // Steps that fell due during the drag wait for the next tick, even when the drag ends on
        // this one.
        return;
    }
    while (next_ < steps_.size() && steps_[next_].seconds <= now && failure_.empty() && !releasePending_ &&
           !drag_)
        play(steps_[next_++]);
    // A release or a drag goes on next tick.
    if (releasePending_ || drag_) rt_.timers().after(0, scope_, [] {});
}

void ScriptPlayer::play(const InputStep& s) {
    auto& in = rt_.input();
    using K = InputStep::Kind;
    Vec2 p;
    if (s.kind == K::Key) {
        in.back();  // Escape and the phone's Back are one key to the game
        return;
    }
    if (s.kind == K::Background || s.kind == K::Foreground) {
        rt_.lifecycle(s.kind == K::Foreground);
        return;
    }
    if (!point(s.target, p)) return;
    switch (s.kind) {
        case K::Press:
            in.pointerMove(p);
            in.pointerDown(p);
            break;
        case K::Move:
            in.pointerMove(p);
            break;
        case K::Release:
            // The lift itself, as the driver gives it: a recorded run plays back the same.
            in.pointerUp(p);
            break;
        case K::Tap:
            in.pointerMove(p);
            in.pointerDown(p);
            releasePending_ = true;
            break;
        case K::Drag:
            // Both ends are taken now: the finger's path does not follow a moving target.
            if (!point(s.to, dragTo_)) return;
            dragFrom_ = p;
            in.pointerMove(p);
            in.pointerDown(p);
            drag_ = &s;
            break;
        case K::Pinch:
            in.pinch(s.factor, s.factor, p);
            break;
        case K::Key:
        case K::Background:
        case K::Foreground:
            break;
    }
}

}  // namespace curavel
