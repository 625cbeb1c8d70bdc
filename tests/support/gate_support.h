#pragma once
// Passing the grown-up's gate as a grown-up does: read the number words, tap the digits.
#include <string>

#include "engine/platform/runtime.h"

namespace curavel::testing {

// The digits the gate's words spell ("seven two five" is "725").
std::string gateDigits(const engine::DisplayObject& gate);
// Taps the keys of `digits` on the gate, one tick per press and release.
void typeOnGate(engine::Runtime& rt, engine::DisplayObject& gate, const std::string& digits);
void passGate(engine::Runtime& rt, engine::DisplayObject& gate);

}  // namespace curavel::testing
