/*
 * Flattens a display tree into one JSON array, depth first with each parent ahead of its children,
 * and lists hidden and absent objects too.
 */
#include "engine/display/dump.h"

namespace engine {

namespace {
void dumpInto(const DisplayObject& o, const std::string& path, nlohmann::json& out) {
    nlohmann::json e = {{"path", path},
                        {"look", o.look()},
                        {"looks", o.lookCount()},
                        {"visible", o.visible()},
                        {"present", o.present()},
                        {"alpha", o.alpha()},
                        {"x", o.x()},
                        {"y", o.y()},
                        {"scaleX", o.scaleX()},
                        {"scaleY", o.scaleY()},
                        {"rotation", o.rotation()}};
    // Where it draws on the stage, so a driver outside the game (a browser test) can aim.
    if (Rect b = o.boundsOnStage(); !b.empty()) e["box"] = {b.x, b.y, b.w, b.h};
    if (o.text()) e["text"] = o.text()->value;
    out.push_back(std::move(e));
    // The starting object has the empty path, so names below it carry no leading slash: "", then
    // "a", then "a/b". Unlike path(), the result leaves out the starting object's own name.
    for (auto& c : o.children()) dumpInto(*c, path.empty() ? c->name() : path + "/" + c->name(), out);
}
}  // namespace

nlohmann::json dumpTree(const DisplayObject& root) {
    nlohmann::json out = nlohmann::json::array();
    dumpInto(root, "", out);
    return out;
}

}  // namespace engine
