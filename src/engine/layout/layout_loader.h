#pragma once
#include <filesystem>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/art_library.h"
#include "engine/display/display_object.h"

namespace engine {

// A layout that cannot be read: the message names the file and the problem.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds display trees from the layout files of assets/layouts.
class LayoutLoader {
public:
    LayoutLoader(std::filesystem::path dir, ArtLibrary& art) : dir_(std::move(dir)), art_(art) {}

    // A fresh tree of the named layout ("title" reads title.json). Throws LayoutError.
    // The first build reads the file; later ones copy that first tree, kept untouched.
    DisplayPtr build(const std::string& layout);
    // Parses every layout file and checks its art, so a broken one stops the start.
    void checkAll();
    // Checks one layout by building it (a part is checked where it is spliced in).
    void check(const std::string& layout);
    // Once every layout has its first tree the parsed files are not needed (a file is read
    // again should anything still ask for it).
    void releaseFiles() { files_.clear(); }
    // The layouts there are, and the size of one's file (for load progress).
    std::vector<std::string> names() const;
    std::size_t fileBytes(const std::string& layout) const;
    // Every art name the layouts read so far refer to.
    const std::set<std::string>& artNames() const { return artNames_; }

private:
    // Where an object is being read: its file and its path of names, for error messages.
    struct At {
        std::string file, path;
        At in(const std::string& name) const { return {file, path.empty() ? name : path + "/" + name}; }
    };
    const nlohmann::json& file(const std::string& layout);
    std::string pathOf(const std::string& layout) const { return (dir_ / (layout + ".json")).string(); }
    nlohmann::json withTemplates(const nlohmann::json& j, const At& at, std::string& source);
    DisplayPtr object(const nlohmann::json& j, const At& parent);
    std::vector<Look> looks(const nlohmann::json& j, const At& at);
    Look look(const nlohmann::json& j, const At& at);
    void place(DisplayObject& o, const nlohmann::json& j, const At& at);
    void flags(DisplayObject& o, const nlohmann::json& j, const At& at);
    void textField(DisplayObject& o, const nlohmann::json& t, const At& at);
    void children(DisplayObject& o, const nlohmann::json& list, const At& at);
    void splice(DisplayObject& o, const nlohmann::json& entry, const At& at);
    void addChecked(DisplayObject& o, DisplayPtr child, const At& at);
    void tracks(DisplayObject& o, const nlohmann::json& t, const At& at);
    void initialLook(DisplayObject& o, const nlohmann::json& j, const At& at);

    std::filesystem::path dir_;
    ArtLibrary& art_;
    std::map<std::string, nlohmann::json> files_;
    std::map<std::string, DisplayPtr> built_;  // never shown: the original of every copy
    std::set<std::string> artNames_;
    int spliceDepth_ = 0;
};

// Objects a screen cannot do without: a missing one stops it at once, naming the layout file
// and the path, instead of failing later in the middle of play.
void requireObjects(const DisplayObject& root, std::initializer_list<std::string_view> paths);

Color parseColor(const std::string& hex);

}  // namespace engine
