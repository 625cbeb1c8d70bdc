/*
 * Turns JSON layout files into trees of display objects and stops at the first thing its checks
 * refuse, with a LayoutError that names the file and the place. build() takes the parsed file from
 * file(), hands its root to object(), keeps the finished tree in built_ and gives out clones.
 * object() resolves templates and then fills the new object step by step; children() calls back
 * into object(), directly or through splice(), so one recursion makes the whole tree. An At goes
 * down with it, carrying the file and the path of names for messages.
 */
#include "engine/layout/layout_loader.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <unordered_set>

namespace engine {

using nlohmann::json;

namespace {

// Being [[noreturn]], it lets parseAlign() end in a call to it without returning a value. `where`
// is empty until the root's name is known, and the message then holds just the file and the
// problem.
[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
    throw LayoutError(file + ": " + (where.empty() ? "" : where + ": ") + what);
}

// `def` stands in for a missing key only: "x": null or "x": "5" stops the load instead of falling
// back.
double num(const json& j, const char* key, double def, const std::string& file, const std::string& where) {
    if (!j.contains(key)) return def;
    if (!j[key].is_number()) fail(file, where, std::string("'") + key + "' must be a number");
    return j[key].get<double>();
}

// The key must be there: flags() tests contains() first, because operator[] on a const json may
// not be asked for a missing key.
bool flag(const json& j, const char* key, const std::string& file, const std::string& where) {
    if (!j[key].is_boolean()) fail(file, where, std::string("'") + key + "' must be true or false");
    return j[key].get<bool>();
}

// Spreads the list out into single look numbers: [1, "3-5"] gives 1, 3, 4, 5. Order and duplicates
// stay as written. The upper limit is not known here; addChecked() compares the numbers with the
// parent's looks.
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
            // Digits only, so that stoi never sees a sign or a space. "-3" and "3-" fail on their
            // empty half, and "1-2-3" fails because the part after the first dash is "2-3".
            auto whole = [&](const std::string& t) {
                if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
                    fail(file, where, "bad look range '" + s + "' in 'in'");
                return std::stoi(t);
            };
            int a = whole(s.substr(0, dash));
            // Without a dash the text is a range of one: "4" becomes 4..4. The next check refuses
            // "0-2" and "5-3".
            int b = dash == std::string::npos ? a : whole(s.substr(dash + 1));
            if (a < 1 || b < a) fail(file, where, "bad look range '" + s + "' in 'in'");
            for (int i = a; i <= b; ++i) out.push_back(i);
        } else {
            fail(file, where, "'in' entries are look numbers or \"a-b\" ranges");
        }
    }
    return out;
}

Align parseAlign(const std::string& a, const std::string& file, const std::string& where) {
    if (a == "left") return Align::Left;
    if (a == "center" || a == "centre") return Align::Center;
    if (a == "right") return Align::Right;
    fail(file, where, "unknown text align '" + a + "'");
}

}  // namespace

// Reports bad text with a standard exception, since it knows no file or path; look() and
// textField() catch it and add both through fail().
Color parseColor(const std::string& hex) {
    auto h = hex.size() && hex[0] == '#' ? hex.substr(1) : hex;
    if (h.size() != 6 && h.size() != 8) throw std::invalid_argument("colour '" + hex + "' is not #rrggbb");
    unsigned long v = std::stoul(h, nullptr, 16);
    // Six digits mean opaque: "#ff8000" is read as 0xff8000 and becomes 0xff8000ff. Both forms
    // then have four bytes, split from the highest down into ff, 80, 00, ff.
    if (h.size() == 6) v = (v << 8) | 0xff;
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

// Reads and parses a layout once and answers from files_ after that. The reference stays good
// while further files are loaded, because a std::map does not move its entries; withTemplates(),
// splice() and build() rely on this. releaseFiles() ends it, so no reference may be held across
// that call.
const json& LayoutLoader::file(const std::string& layout) {
    auto it = files_.find(layout);
    if (it != files_.end()) return it->second;
    auto path = pathOf(layout);
    std::ifstream in(path);
    if (!in) throw LayoutError(path + ": cannot open layout");
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        throw LayoutError(path + ": broken JSON: " + e.what());
    }
    // With a "root" the file counts as a screen, and that root must be an object even if
    // "children" is there too. Only a file without "root" can pass as a part.
    bool screen = j.is_object() && j.contains("root") && j["root"].is_object();
    bool part = j.is_object() && !j.contains("root") && j.contains("children") && j["children"].is_array();
    if (!screen && !part)
        throw LayoutError(path +
                          ": needs a \"root\" object (or, for a part to splice in, a \"children\" list)");
    // Stored only after the checks above, so a file that failed is read afresh the next time it is
    // asked for.
    return files_[layout] = std::move(j);
}

// Goes through the layouts in sorted order, so of several broken ones the first by name is
// reported. Each successful build() also leaves its tree in built_, which is what makes
// releaseFiles() possible afterwards.
void LayoutLoader::checkAll() {
    for (auto& name : names()) check(name);
}

void LayoutLoader::check(const std::string& layout) {
    // Parts are checked where they are spliced in, against their real parent.
    if (file(layout).contains("root")) build(layout);
}

std::vector<std::string> LayoutLoader::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir_, ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    if (ec) throw LayoutError(dir_.string() + ": " + ec.message());
    // Directory order is unspecified; sorting gives the same order on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t LayoutLoader::fileBytes(const std::string& layout) const {
    std::error_code ec;
    auto n = std::filesystem::file_size(pathOf(layout), ec);
    // A size that cannot be read counts as 0 instead of stopping the load.
    return ec ? 0 : static_cast<std::size_t>(n);
}

DisplayPtr LayoutLoader::build(const std::string& layout) {
    // Even the first caller gets a clone, so nothing done to a shown tree can reach the original
    // that later clones are made from.
    if (auto it = built_.find(layout); it != built_.end()) return it->second->cloneTree();
    const json& j = file(layout);
    if (!j.contains("root"))
        throw LayoutError(pathOf(layout) + ": a part has no root: splice it into a layout");
    auto o = object(j["root"], {pathOf(layout), ""});
    // A root made from a template already carries the template's file and keeps it.
    if (o->layoutFile().empty()) o->setLayoutFile(pathOf(layout));
    // Reached only when the whole tree was built, so a layout that throws leaves no half-made
    // original behind.
    built_[layout] = o;
    return o->cloneTree();
}

// Null gives an empty look, which still takes a number in the list: in ["a", null, "b"], "b" is
// look 3. A plain string is short for an object with just "art".
Look LayoutLoader::look(const json& j, const At& at) {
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
                    fail(at.file, at.path, e.what());
                }
            } else
                fail(at.file, at.path, "unknown look field '" + k + "'");
        }
    } else {
        fail(at.file, at.path, "a look is an art name, an object or null");
    }
    // An empty art name is the same as none, so a look may have a tint alone.
    if (!art.empty()) {
        try {
            l.art = art_.get(art);
        } catch (const std::exception& e) {
            fail(at.file, at.path, e.what());
        }
        // Noted after art_.get() succeeded, so artNames_ holds no name that failed to load.
        artNames_.insert(art);
    }
    return l;
}

std::vector<Look> LayoutLoader::looks(const json& j, const At& at) {
    std::vector<Look> out;
    if (!j.contains("looks")) return out;
    auto& l = j["looks"];
    // A count makes that many empty looks, and 0 or a negative count still makes one.
    if (l.is_number_integer())
        out.resize(static_cast<std::size_t>(std::max(1, l.get<int>())));
    else if (l.is_array())
        for (auto& e : l) out.push_back(look(e, at));
    else
        fail(at.file, at.path, "'looks' must be a count or a list");
    return out;
}

// A template's root may itself name a template: resolved down the chain; `source` becomes
// the file the base came from.
json LayoutLoader::withTemplates(const json& jIn, const At& at, std::string& source) {
    // Works on a copy, as the fields are merged in place and `jIn` may belong to the cached file.
    json j = jIn;
    for (int depth = 0; j.contains("template"); ++depth) {
        if (!j["template"].is_string()) fail(at.file, at.path, "'template' must be a layout name");
        // Eight templates in a chain are accepted and a ninth is refused. This also ends a chain
        // that leads back to itself.
        if (depth >= 8) fail(at.file, at.path, "templates nest too deep");
        auto name = j["template"].get<std::string>();
        const json& f = this->file(name);
        if (!f.contains("root")) fail(at.file, at.path, "template '" + name + "' is a part, not a layout");
        json base = f["root"];
        source = pathOf(name);
        // The name just used must go before the merge, or it would replace the base's own
        // "template" and the loop would load the same file again.
        j.erase("template");
        // The object's fields win over the base: {"name": "ok", "x": 5} over {"name": "button",
        // "x": 0, "y": 3} gives name ok, x 5, y 3. A null removes the base's field, nested objects
        // merge field by field, and lists such as "children" are replaced whole.
        base.merge_patch(j);
        j = std::move(base);
    }
    return j;
}

DisplayPtr LayoutLoader::object(const json& jIn, const At& parent) {
    if (!jIn.is_object()) fail(parent.file, parent.path, "an object must be a JSON object");
    std::string source;
    // Only an object made from a template needs a merged copy of its own.
    json merged;
    if (jIn.contains("template")) merged = withTemplates(jIn, parent, source);
    // `merged` is still null when there was no template, and the object is then read straight from
    // the file's json without a copy.
    const json& j = merged.is_null() ? jIn : merged;
    if (!j.contains("name") || !j["name"].is_string())
        fail(parent.file, parent.path, "every object needs a \"name\"");
    // From here on messages can name the object itself; the checks before this have only the
    // parent's path.
    At at = parent.in(j["name"].get<std::string>());

    static const std::unordered_set<std::string_view> known = {
        "name",  "x",  "y",      "scale", "scaleX", "scaleY",   "rotation", "alpha", "visible", "look",
        "looks", "in", "labels", "end",   "text",   "children", "tracks",   "mouse", "comment", "ticksPerLook"};
    // Runs on the merged fields, so a misspelt field in a template is caught as well. "splice" is
    // not in the set: children() picks such entries out before they get here.
    for (auto& [k, v] : j.items())
        if (!known.count(std::string_view(k))) fail(at.file, at.path, "unknown field '" + k + "'");

    auto o = DisplayObject::create(j["name"].get<std::string>(), 1);
    if (!source.empty()) o->setLayoutFile(source);
    // Looks come first, because addChecked() and initialLook() compare against the look count.
    // Children come before tracks, because tracks() looks each child up by name.
    if (auto l = looks(j, at); !l.empty()) o->setLooks(std::move(l));
    place(*o, j, at);
    flags(*o, j, at);
    if (j.contains("text")) textField(*o, j["text"], at);
    if (j.contains("children")) children(*o, j["children"], at);
    if (j.contains("tracks")) tracks(*o, j["tracks"], at);
    initialLook(*o, j, at);
    return o;
}

void LayoutLoader::place(DisplayObject& o, const json& j, const At& at) {
    o.setPosition(num(j, "x", 0, at.file, at.path), num(j, "y", 0, at.file, at.path));
    // "scale" is the default for both axes and either can override it: scale 2 with scaleX 3 gives
    // 3 across and 2 down.
    double s = num(j, "scale", 1, at.file, at.path);
    o.setScaleX(num(j, "scaleX", s, at.file, at.path));
    o.setScaleY(num(j, "scaleY", s, at.file, at.path));
    o.setRotation(num(j, "rotation", 0, at.file, at.path));
    o.setAlpha(num(j, "alpha", 1, at.file, at.path));
}

void LayoutLoader::flags(DisplayObject& o, const json& j, const At& at) {
    if (j.contains("visible")) o.setVisible(flag(j, "visible", at.file, at.path));
    if (j.contains("mouse")) {
        // One switch sets both the object and its children.
        bool m = flag(j, "mouse", at.file, at.path);
        o.setMouseEnabled(m);
        o.setMouseChildren(m);
    }
    if (j.contains("in")) o.setPresentIn(parseIn(j["in"], at.file, at.path));
    if (j.contains("labels")) {
        if (!j["labels"].is_object()) fail(at.file, at.path, "'labels' must map label to look");
        for (auto& [label, look] : j["labels"].items()) {
            if (!look.is_number_integer())
                fail(at.file, at.path, "label '" + label + "' needs a look number");
            o.setLabel(label, look.get<int>());
        }
    }
    // A fraction is cut off: 2.7 becomes 2.
    if (j.contains("ticksPerLook")) o.setTicksPerLook(int(num(j, "ticksPerLook", 1, at.file, at.path)));
    if (j.contains("end")) {
        if (!j["end"].is_string()) fail(at.file, at.path, "'end' must be an event name");
        o.setEndEvent(j["end"].get<std::string>());
    }
}

void LayoutLoader::textField(DisplayObject& o, const json& t, const At& at) {
    if (!t.is_object()) fail(at.file, at.path, "'text' must be an object");
    TextStyle st;
    std::string value;
    // An unknown field and a known one of the wrong type both end in the last branch. Fields left
    // out keep the defaults of TextStyle.
    for (auto& [k, v] : t.items()) {
        if (k == "value" && v.is_string())
            value = v.get<std::string>();
        else if ((k == "size" || k == "w" || k == "h") && v.is_number())
            (k == "size" ? st.size : k == "w" ? st.w : st.h) = v.get<double>();
        else if (k == "bold" && v.is_boolean())
            st.bold = v.get<bool>();
        else if (k == "color" && v.is_string()) {
            try {
                st.color = parseColor(v.get<std::string>());
            } catch (const std::exception& e) {
                fail(at.file, at.path, e.what());
            }
        } else if (k == "align" && v.is_string())
            st.align = parseAlign(v.get<std::string>(), at.file, at.path);
        else
            fail(at.file, at.path, "unknown or mistyped text field '" + k + "'");
    }
    o.setTextField(st, value);
}

void LayoutLoader::children(DisplayObject& o, const json& list, const At& at) {
    if (!list.is_array()) fail(at.file, at.path, "'children' must be a list");
    // Children are added in list order, and a spliced part adds all of its own before the next
    // entry is read.
    for (auto& c : list) {
        if (c.is_object() && c.contains("splice"))
            splice(o, c, at);
        else
            addChecked(o, object(c, at), at);
    }
}

// {"splice": "part"}: the children of the part file part.json, put here in its place.
void LayoutLoader::splice(DisplayObject& o, const json& entry, const At& at) {
    for (auto& [k, v] : entry.items())
        if (k != "splice" && k != "comment")
            fail(at.file, at.path, "a splice entry has only \"splice\", not '" + k + "'");
    if (!entry["splice"].is_string()) fail(at.file, at.path, "'splice' must name a part file");
    auto name = entry["splice"].get<std::string>();
    const json* found = nullptr;
    // Caught so that the message starts with the layout that asked for the part and then gives the
    // part's own error.
    try {
        found = &file(name);
    } catch (const LayoutError& e) {
        fail(at.file, at.path, e.what());
    }
    const json& part = *found;
    if (!part.contains("children")) fail(at.file, at.path, "'" + name + "' has no children to splice");
    // The depth is a member because nested splices come back here through object() and children().
    // Eight levels pass and the ninth is refused, which also stops a part that splices itself.
    if (spliceDepth_ >= 8) fail(at.file, at.path, "splices nest too deep");
    ++spliceDepth_;
    // Lowers the depth on every way out, exceptions included; otherwise a failed part would leave
    // less room for later layouts.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{spliceDepth_};
    // Messages name the part's file, but the path still runs from the root of the layout it is
    // spliced into.
    At inPart{pathOf(name), at.path};
    // file() checks this list only in files without a root; a layout with both "root" and
    // "children" can also be spliced and needs the check here.
    if (!part["children"].is_array()) fail(inPart.file, "", "'children' must be a list");
    for (auto& c : part["children"]) {
        auto child = object(c, inPart);
        // A child made from a template keeps the template's file, as in build().
        if (child->layoutFile().empty()) child->setLayoutFile(inPart.file);
        addChecked(o, child, inPart);
    }
}

// A child's "in" can be checked only here, where the parent is known: "in": [3] under a parent
// with two looks is refused. The parent's looks must be set before its children are added.
void LayoutLoader::addChecked(DisplayObject& o, DisplayPtr child, const At& at) {
    for (int look : child->presentIn())
        if (look > o.lookCount())
            fail(at.file, at.in(child->name()).path,
                 "'in' names look " + std::to_string(look) + " but the parent has " +
                     std::to_string(o.lookCount()));
    o.addChild(child);
}

void LayoutLoader::tracks(DisplayObject& o, const json& t, const At& at) {
    if (!t.is_object()) fail(at.file, at.path, "'tracks' must map child name to keys");
    static const std::set<std::string> props = {"x",     "y",        "scaleX", "scaleY",
                                                "scale", "rotation", "alpha",  "look"};
    for (auto& [childName, keys] : t.items()) {
        if (!o.child(childName)) fail(at.file, at.path, "track for unknown child '" + childName + "'");
        if (!keys.is_array()) fail(at.file, at.path, "track '" + childName + "' must be a list");
        std::vector<DisplayObject::Key> ks;
        for (auto& k : keys) {
            if (!k.is_object() || !k.contains("at") || !k["at"].is_number_integer())
                fail(at.file, at.path, "track key of '" + childName + "' needs \"at\"");
            DisplayObject::Key key;
            key.at = k["at"].get<int>();
            // Whatever is not "at" must be a listed property with a number: {"at": 4, "x": 10,
            // "alpha": 0.5} becomes a key at 4 with x 10 and alpha 0.5.
            for (auto& [p, v] : k.items()) {
                if (p == "at") continue;
                if (!props.count(p) || !v.is_number())
                    fail(at.file, at.path, "track of '" + childName + "': bad property '" + p + "'");
                key.values[p] = v.get<double>();
            }
            ks.push_back(std::move(key));
        }
        o.setTrack(childName, std::move(ks));
    }
}

void LayoutLoader::initialLook(DisplayObject& o, const json& j, const At& at) {
    if (!j.contains("look")) return;
    if (!j["look"].is_number_integer()) fail(at.file, at.path, "'look' must be a look number");
    int n = j["look"].get<int>();
    // Looks count from 1, so with three looks 1 to 3 pass, while 0 and 4 are refused.
    if (n < 1 || n > o.lookCount())
        fail(at.file, at.path,
             "'look' " + std::to_string(n) + " outside 1.." + std::to_string(o.lookCount()));
    o.gotoAndStop(n);
}

// Stops at the first missing path in the order given. The file in the message comes from the
// object deepestOf() returns for that path, or is "a layout" when that object has none recorded.
void requireObjects(const DisplayObject& root, std::initializer_list<std::string_view> paths) {
    for (auto p : paths) {
        if (root.find(p)) continue;
        const std::string& file = root.deepestOf(p).layoutFile();
        throw LayoutError((file.empty() ? std::string("a layout") : file) + ": " + root.name() + "/" +
                          std::string(p) + ": missing, and the game needs it");
    }
}

}  // namespace engine
