#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace curavel {

// One step of scripted input at a simulated time: what --tap, --drag and --input give.
// A target is an instance path (any suffix of whole names of an object on show) or a stage
// point "x,y".
struct InputStep {
    enum class Kind { Press, Move, Release, Tap, Drag, Pinch, Key, Background, Foreground };
    Kind kind = Kind::Tap;
    double seconds = 0;
    std::string target;
    // Drag: where and when the release comes; the finger moves one step a tick until then.
    std::string to;
    double endSeconds = 0;
    double factor = 1;  // Pinch: the zoom factor
    std::string key;    // Key: "Escape" or "Back"
};

// "x,y" as a stage point: two finite numbers; none for anything else.
std::optional<std::pair<double, double>> stagePoint(const std::string& v);

// "PATH@SECONDS" for --tap, "FROM@S1..TO@S2" for --drag. Throw UsageError.
InputStep parseTap(const std::string& v);
InputStep parseDrag(const std::string& v);
// A script, one step a line: "SECONDS press|move|release|tap TARGET", "SECONDS pinch
// FACTOR [TARGET]", "SECONDS key Escape|Back", "SECONDS background|foreground"; blank lines and "#" comments are skipped.
// Errors name `name` and the line.
std::vector<InputStep> parseInputScript(std::istream& in, const std::string& name);

}  // namespace curavel
