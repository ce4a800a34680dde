#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

// One SQLite connection with its prepared statements kept for reuse. Failures throw
// std::runtime_error carrying SQLite's message.
class Database {
public:
    explicit Database(const std::string& path, bool readOnly = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const char* sql);
    std::int64_t lastInsertId() const;
    int changes() const;

    sqlite3_stmt* statement(std::string_view sql);  // prepared once, then reused
    [[noreturn]] void fail(const char* what) const;

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

// One use of a prepared statement: bind in order, then step. It resets the statement when it
// goes, so the next use starts afresh.
class Query {
public:
    Query(Database& db, std::string_view sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(std::int64_t value);
    Query& bind(int value) { return bind(static_cast<std::int64_t>(value)); }
    Query& bind(std::string_view value);
    Query& bind(const char* value) { return bind(std::string_view(value)); }
    Query& bind(const std::string& value) { return bind(std::string_view(value)); }
    Query& bindNull();
    template <typename... T>
    Query& with(const T&... values) {
        (bind(values), ...);
        return *this;
    }

    bool next();  // steps to the next row; false once there is none
    void run();   // steps a statement that returns no row

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_;
    int index_ = 0;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when it goes without commit().
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace gameserver
