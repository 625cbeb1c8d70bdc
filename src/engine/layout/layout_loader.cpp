#include "engine/layout/layout_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_set>

namespace engine {

using nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
    throw LayoutError(file + ": " + (where.empty() ? "" : where + ": ") + what);
}

double num(const json& j, const char* key, double def, const std::string& file, const std::string& where) {
    if (!j.contains(key)) return def;
    if (!j[key].is_number()) fail(file, where, std::string("'") + key + "' must be a number");
    return j[key].get<double>();
}

std::vector<int> parseIn(const json& j, const std::string& file, const std::string& where) {
    if (!j.is_array()) fail(file, where, "'in' must be a list");
    std::vector<int> out;
    for (auto& e : j) {
        if (e.is_number_integer()) {
            if (e.get<int>() < 1)
                fail(file, where, "look " + std::to_string(e.get<int>()) + " in 'in': looks count from 1");
            out.push_back(e.get<int>());
        } else if (e.is_string()) {
            auto s = e.get<std::string>();
            auto dash = s.find('-');
            auto whole = [&](const std::string& t) {
                if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
                    fail(file, where, "bad look range '" + s + "' in 'in'");
                return std::stoi(t);
            };
            int a = whole(s.substr(0, dash));
            int b = dash == std::string::npos ? a : whole(s.substr(dash + 1));
            if (a < 1 || b < a) fail(file, where, "bad look range '" + s + "' in 'in'");
            for (int i = a; i <= b; ++i) out.push_back(i);
        } else {
            fail(file, where, "'in' entries are look numbers or \"a-b\" ranges");
        }
    }
    return out;
}

}  // namespace

Color parseColor(const std::string& hex) {
    auto h = hex.size() && hex[0] == '#' ? hex.substr(1) : hex;
    if (h.size() != 6 && h.size() != 8) throw std::invalid_argument("colour '" + hex + "' is not #rrggbb");
    unsigned long v = std::stoul(h, nullptr, 16);
    if (h.size() == 6) v = (v << 8) | 0xff;
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

const json& LayoutLoader::file(const std::string& layout) {
    auto it = files_.find(layout);
    if (it != files_.end()) return it->second;
    auto path = dir_ / (layout + ".json");
    std::ifstream in(path);
    if (!in) throw LayoutError(path.string() + ": cannot open layout");
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        throw LayoutError(path.string() + ": broken JSON: " + e.what());
    }
    if (!j.is_object() || !j.contains("root") || !j["root"].is_object())
        throw LayoutError(path.string() + ": needs a \"root\" object");
    return files_[layout] = std::move(j);
}

void LayoutLoader::checkAll() {
    for (auto& name : names()) build(name);
}

std::vector<std::string> LayoutLoader::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir_, ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    if (ec) throw LayoutError(dir_.string() + ": " + ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t LayoutLoader::fileBytes(const std::string& layout) const {
    std::error_code ec;
    auto n = std::filesystem::file_size(dir_ / (layout + ".json"), ec);
    return ec ? 0 : static_cast<std::size_t>(n);
}

DisplayPtr LayoutLoader::build(const std::string& layout) {
    const json& j = file(layout);
    return object(j["root"], (dir_ / (layout + ".json")).string(), "");
}

Look LayoutLoader::look(const json& j, const std::string& file, const std::string& where) {
    Look l;
    if (j.is_null()) return l;
    std::string art;
    if (j.is_string()) {
        art = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == "art" && v.is_string())
                art = v.get<std::string>();
            else if (k == "tint" && v.is_string()) {
                try {
                    l.tint = parseColor(v.get<std::string>());
                } catch (const std::exception& e) {
                    fail(file, where, e.what());
                }
            } else
                fail(file, where, "unknown look field '" + k + "'");
        }
    } else {
        fail(file, where, "a look is an art name, an object or null");
    }
    if (!art.empty()) {
        try {
            l.art = art_.get(art);
        } catch (const std::exception& e) {
            fail(file, where, e.what());
        }
        artNames_.insert(art);
    }
    return l;
}

DisplayPtr LayoutLoader::object(const json& jIn, const std::string& file, const std::string& parentWhere) {
    if (!jIn.is_object()) fail(file, parentWhere, "an object must be a JSON object");
    // Only an object made from a template needs a copy of its own, merged.
    json merged;
    if (jIn.contains("template")) {
        merged = jIn;
        // A template's root may itself name a template: resolve down the chain.
        for (int depth = 0; merged.contains("template"); ++depth) {
            if (!merged["template"].is_string()) fail(file, parentWhere, "'template' must be a layout name");
            if (depth >= 8) fail(file, parentWhere, "templates nest too deep");
            json base = this->file(merged["template"].get<std::string>())["root"];
            merged.erase("template");
            base.merge_patch(merged);
            merged = std::move(base);
        }
    }
    const json& j = merged.is_null() ? jIn : merged;
    if (!j.contains("name") || !j["name"].is_string())
        fail(file, parentWhere, "every object needs a \"name\"");
    std::string name = j["name"].get<std::string>();
    std::string where = parentWhere.empty() ? name : parentWhere + "/" + name;

    static const std::unordered_set<std::string_view> known = {
        "name",  "x",  "y",      "scale", "scaleX", "scaleY",   "rotation", "alpha", "visible", "look",
        "looks", "in", "labels", "end",   "text",   "children", "tracks",   "mouse", "comment"};
    for (auto& [k, v] : j.items())
        if (!known.count(std::string_view(k))) fail(file, where, "unknown field '" + k + "'");

    std::vector<Look> looks;
    if (j.contains("looks")) {
        auto& l = j["looks"];
        if (l.is_number_integer())
            looks.resize(static_cast<std::size_t>(std::max(1, l.get<int>())));
        else if (l.is_array())
            for (auto& e : l) looks.push_back(look(e, file, where));
        else
            fail(file, where, "'looks' must be a count or a list");
    }
    auto o = DisplayObject::create(name, 1);
    if (!looks.empty()) o->setLooks(std::move(looks));

    o->setPosition(num(j, "x", 0, file, where), num(j, "y", 0, file, where));
    double s = num(j, "scale", 1, file, where);
    o->setScaleX(num(j, "scaleX", s, file, where));
    o->setScaleY(num(j, "scaleY", s, file, where));
    o->setRotation(num(j, "rotation", 0, file, where));
    o->setAlpha(num(j, "alpha", 1, file, where));
    if (j.contains("visible")) {
        if (!j["visible"].is_boolean()) fail(file, where, "'visible' must be true or false");
        o->setVisible(j["visible"].get<bool>());
    }
    if (j.contains("mouse")) {
        if (!j["mouse"].is_boolean()) fail(file, where, "'mouse' must be true or false");
        o->setMouseEnabled(j["mouse"].get<bool>());
        o->setMouseChildren(j["mouse"].get<bool>());
    }
    if (j.contains("in")) o->setPresentIn(parseIn(j["in"], file, where));
    if (j.contains("labels")) {
        if (!j["labels"].is_object()) fail(file, where, "'labels' must map label to look");
        for (auto& [label, at] : j["labels"].items()) {
            if (!at.is_number_integer()) fail(file, where, "label '" + label + "' needs a look number");
            o->setLabel(label, at.get<int>());
        }
    }
    if (j.contains("end")) {
        if (!j["end"].is_string()) fail(file, where, "'end' must be an event name");
        o->setEndEvent(j["end"].get<std::string>());
    }
    if (j.contains("text")) {
        auto& t = j["text"];
        if (!t.is_object()) fail(file, where, "'text' must be an object");
        TextStyle st;
        std::string value;
        for (auto& [k, v] : t.items()) {
            if (k == "value" && v.is_string())
                value = v.get<std::string>();
            else if (k == "size" && v.is_number())
                st.size = v.get<double>();
            else if (k == "w" && v.is_number())
                st.w = v.get<double>();
            else if (k == "h" && v.is_number())
                st.h = v.get<double>();
            else if (k == "bold" && v.is_boolean())
                st.bold = v.get<bool>();
            else if (k == "color" && v.is_string()) {
                try {
                    st.color = parseColor(v.get<std::string>());
                } catch (const std::exception& e) {
                    fail(file, where, e.what());
                }
            } else if (k == "align" && v.is_string()) {
                auto a = v.get<std::string>();
                if (a == "left")
                    st.align = Align::Left;
                else if (a == "center" || a == "centre")
                    st.align = Align::Center;
                else if (a == "right")
                    st.align = Align::Right;
                else
                    fail(file, where, "unknown text align '" + a + "'");
            } else
                fail(file, where, "unknown or mistyped text field '" + k + "'");
        }
        o->setTextField(st, value);
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) fail(file, where, "'children' must be a list");
        for (auto& c : j["children"]) {
            auto child = object(c, file, where);
            for (int look : child->presentIn())
                if (look > o->lookCount())
                    fail(file, where + "/" + child->name(),
                         "'in' names look " + std::to_string(look) + " but the parent has " +
                             std::to_string(o->lookCount()));
            o->addChild(child);
        }
    }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_object()) fail(file, where, "'tracks' must map child name to keys");
        for (auto& [childName, keys] : j["tracks"].items()) {
            if (!o->child(childName)) fail(file, where, "track for unknown child '" + childName + "'");
            if (!keys.is_array()) fail(file, where, "track '" + childName + "' must be a list");
            std::vector<DisplayObject::Key> ks;
            for (auto& k : keys) {
                if (!k.is_object() || !k.contains("at") || !k["at"].is_number_integer())
                    fail(file, where, "track key of '" + childName + "' needs \"at\"");
                DisplayObject::Key key;
                key.at = k["at"].get<int>();
                for (auto& [p, v] : k.items()) {
                    if (p == "at") continue;
                    static const std::set<std::string> props = {"x",     "y",        "scaleX", "scaleY",
                                                                "scale", "rotation", "alpha",  "look"};
                    if (!props.count(p) || !v.is_number())
                        fail(file, where, "track of '" + childName + "': bad property '" + p + "'");
                    key.values[p] = v.get<double>();
                }
                ks.push_back(std::move(key));
            }
            o->setTrack(childName, std::move(ks));
        }
    }
    if (j.contains("look")) {
        if (!j["look"].is_number_integer()) fail(file, where, "'look' must be a look number");
        int n = j["look"].get<int>();
        if (n < 1 || n > o->lookCount())
            fail(file, where,
                 "'look' " + std::to_string(n) + " outside 1.." + std::to_string(o->lookCount()));
        o->gotoAndStop(n);
    }
    return o;
}

}  // namespace engine
