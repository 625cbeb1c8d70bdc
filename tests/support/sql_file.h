#pragma once
// A second connection to a record file, to see and change what is really in it.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace curavel::testing {

class SqlFile {
public:
    explicit SqlFile(const std::filesystem::path& p);
    ~SqlFile();
    SqlFile(const SqlFile&) = delete;
    SqlFile& operator=(const SqlFile&) = delete;

    void exec(const std::string& sql);
    // Writes a row of `record` as it stands; nullopt writes SQL NULL.
    void put(const std::string& key, const std::optional<std::string>& value);
    // First column of the first row; nullopt for no row or NULL. `param` binds ?1 when the SQL has it.
    std::optional<std::string> one(const std::string& sql, const std::string& param = {});
    std::optional<std::string> value(const std::string& key) {
        return one("SELECT value FROM record WHERE key = ?", key);
    }
    std::string count() { return one("SELECT count(*) FROM record").value_or("?"); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace curavel::testing
