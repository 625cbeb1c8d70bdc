#pragma once
// The parent's side: children started and read back, and the one table of goal lines that
// every measurement adds to. A file of lines registers them with a `Line` at namespace
// scope; they run in the order of their `order`, then of their names.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace goals {

struct Result {
    std::map<std::string, double> v;
    double maxRssMiB = 0;
    double wallMs = 0;
    std::int64_t spawnNs = 0;
    std::string log;
    double at(const std::string& k) const {
        auto it = v.find(k);
        return it == v.end() ? -1 : it->second;
    }
};

class Runner {
public:
    Runner(std::filesystem::path self, std::string display, std::filesystem::path work);

    const std::string& display() const { return display_; }
    const std::filesystem::path& work() const { return work_; }
    // A child of this program (`--child name`), or any program; `env` may name its DISPLAY.
    Result child(const std::string& name, std::map<std::string, std::string> env = {});
    Result program(const std::vector<std::string>& argv);
    pid_t startChild(const std::string& name, std::map<std::string, std::string> env, Result& r);
    pid_t startProgram(const std::vector<std::string>& argv, std::map<std::string, std::string> env, Result& r);
    void finish(pid_t pid, Result& r);

private:
    std::filesystem::path self_;
    std::string display_;
    std::filesystem::path work_;
    int count_ = 0;
    std::map<pid_t, int> countFor_;
};

struct Row {
    std::string what, ours, floor, compare, goal;
    bool met;
};

using LineFn = std::function<void(Runner&, std::vector<Row>&)>;
struct Line {
    Line(int order, std::string name, LineFn fn);
};
struct Registered {
    int order;
    std::string name;
    LineFn fn;
};
std::vector<Registered>& lines();

// A child measurement by name (`--child name`); registered like a line.
struct Child {
    Child(std::string name, std::function<int()> fn);
};
std::map<std::string, std::function<int()>>& children();

std::string fmt(const char* f, double v);
double median(std::vector<double> v);

}  // namespace goals
