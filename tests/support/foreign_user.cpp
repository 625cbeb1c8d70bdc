#include "foreign_user.h"

namespace curavel::testing {

namespace fs = std::filesystem;

namespace {
// Every folder on the way can be entered by a user who owns none of them.
bool enterableByAll(const fs::path& dir) {
    std::error_code ec;
    fs::path p = fs::canonical(dir, ec);
    if (ec) return false;
    for (; !p.empty(); p = p.parent_path()) {
        if ((fs::status(p, ec).permissions() & fs::perms::others_exec) == fs::perms::none || ec) return false;
        if (p == p.root_path()) return true;
    }
    return true;
}
}  // namespace

std::optional<fs::path> sharedTempFolder() {
    for (const fs::path& p : {fs::temp_directory_path(), fs::path("/tmp"), fs::path("/var/tmp")})
        if (enterableByAll(p)) return p;
    return std::nullopt;
}

fs::path copyGameInto(const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path binary = dir / "curavel";
    fs::copy_file(CURAVEL_BINARY, binary, fs::copy_options::overwrite_existing);
    // The game looks for its assets beside itself first.
    fs::copy(CURAVEL_DEFAULT_ASSETS, dir / "assets", fs::copy_options::recursive);
    fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        const auto all = e.is_directory() || e.path() == binary
                             ? fs::perms::others_read | fs::perms::others_exec
                             : fs::perms::others_read;
        fs::permissions(e.path(), all, fs::perm_options::add);
    }
    return binary;
}

}  // namespace curavel::testing
