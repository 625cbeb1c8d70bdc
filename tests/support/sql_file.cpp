/*
 * Keeps its own SQLite connection open for the object's lifetime and runs raw SQL over it. Failed
 * statements become non-fatal gtest failures carrying SQLite's message, so the calling test runs
 * on.
 */
#include "sql_file.h"

#include <gtest/gtest.h>

namespace curavel::testing {

SqlFile::SqlFile(const std::filesystem::path& p) {
    sqlite3_open(p.c_str(), &db_);
    // When another connection holds the lock, a statement retries for up to a second before it
    // fails as busy.
    sqlite3_busy_timeout(db_, 1000);
}

SqlFile::~SqlFile() { sqlite3_close(db_); }

void SqlFile::exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
}

void SqlFile::put(const std::string& key, const std::optional<std::string>& value) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO record(key, value) VALUES(?, ?)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A parameter that is never bound is NULL to SQLite, which is how nullopt gets stored.
    if (value) sqlite3_bind_text(s, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) ADD_FAILURE() << "put " << key << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(s);
}

std::optional<std::string> SqlFile::one(const std::string& sql, const std::string& param) {
    sqlite3_stmt* s = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        return out;
    }
    if (sqlite3_bind_parameter_count(s)) sqlite3_bind_text(s, 1, param.c_str(), -1, SQLITE_TRANSIENT);
    // The type is asked first to tell NULL from an empty string; the byte count then keeps text
    // with embedded zeros whole.
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
        out.emplace(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
    sqlite3_finalize(s);
    return out;
}

}  // namespace curavel::testing
