/*
 * Finds shown objects whose path ends in given names, walking down from the root's children in
 * drawing order.
 */
#include "engine/display/path_search.h"

namespace engine {

namespace {

bool endsWithNames(const std::string& path, std::string_view suffix) {
    if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    // The match must begin at a whole name: "play" fits "title/play" but not "display".
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

void search(DisplayObject& o, const std::string& path, std::string_view suffix, std::vector<PathMatch>& out) {
    // A hidden or absent object rules out everything inside it.
    if (!o.present() || !o.visible()) return;
    if (endsWithNames(path, suffix) && !o.boundsOnStage().empty()) out.push_back({&o, path});
    for (auto& c : o.children()) search(*c, path.empty() ? c->name() : path + "/" + c->name(), suffix, out);
}

}  // namespace

std::vector<PathMatch> findOnShow(DisplayObject& root, std::string_view suffix) {
    std::vector<PathMatch> out;
    while (!suffix.empty() && suffix.front() == '/') suffix.remove_prefix(1);
    if (suffix.empty()) return out;
    // The root is never a match, and its name is not part of the paths.
    for (auto& c : root.children()) search(*c, c->name(), suffix, out);
    return out;
}

}  // namespace engine
