#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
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
    DisplayPtr build(const std::string& layout);
    // Parses every layout file and checks its art, so a broken one stops the start.
    void checkAll();
    // The layouts there are, and the size of one's file (for load progress).
    std::vector<std::string> names() const;
    std::size_t fileBytes(const std::string& layout) const;
    // Every art name the layouts read so far refer to.
    const std::set<std::string>& artNames() const { return artNames_; }

private:
    const nlohmann::json& file(const std::string& layout);
    DisplayPtr object(const nlohmann::json& j, const std::string& file, const std::string& where);
    Look look(const nlohmann::json& j, const std::string& file, const std::string& where);

    std::filesystem::path dir_;
    ArtLibrary& art_;
    std::map<std::string, nlohmann::json> files_;
    std::set<std::string> artNames_;
    int templateDepth_ = 0;
};

Color parseColor(const std::string& hex);

}  // namespace engine
