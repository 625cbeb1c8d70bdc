/*
 * Answers the gate from what it shows: gateDigits turns its number words into digits, typeOnGate
 * taps the matching keys, and passGate joins the two.
 */
#include "gate_support.h"

#include <sstream>
#include <stdexcept>

namespace curavel::testing {

using namespace engine;

std::string gateDigits(const DisplayObject& gate) {
    static const char* const words[10] = {"zero", "one", "two",   "three", "four",
                                          "five", "six", "seven", "eight", "nine"};
    std::istringstream in(gate.at("txtWords").text()->value);
    std::string digits;
    // Words that are not in the table are skipped, so other text around the numbers does no harm.
    for (std::string w; in >> w;)
        for (int d = 0; d < 10; ++d)
            if (w == words[d]) digits += char('0' + d);
    if (digits.empty()) throw std::runtime_error("gate: no number words to read");
    return digits;
}

void typeOnGate(Runtime& rt, DisplayObject& gate, const std::string& digits) {
    auto keep = gate.self();  // a wrong key closes the gate while the rest are typed
    for (char c : digits) {
        Vec2 p = gate.at(std::string("bt_") + c).boundsOnStage().centre();
        rt.input().pointerMove(p);
        rt.input().pointerDown(p);
        // A tick between press and release lets the game handle them as separate steps.
        rt.tick();
        rt.input().pointerUp(p);
        rt.tick();
    }
}

void passGate(Runtime& rt, DisplayObject& gate) { typeOnGate(rt, gate, gateDigits(gate)); }

}  // namespace curavel::testing
