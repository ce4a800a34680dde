/*
 * Wraps one SQLite connection and lends out its cached statements. A Query borrows the statement
 * for its SQL text, binds the parameters from left to right, steps through the rows and gives the
 * statement back reset. A failed prepare, bind or step becomes an exception, and a Transaction
 * undoes its work when an exception unwinds past it.
 */
#include "server/game/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace gameserver {

Database::Database(const std::string& path, bool readOnly) {
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use one
    // Database at the same time.
    if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that has to be closed; the message is copied
        // first because it belongs to that handle.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
}

Database::~Database() {
    // Statements go first: sqlite3_close() refuses a connection that still has unfinalized ones.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void Database::fail(const char* what) const {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

sqlite3_stmt* Database::statement(std::string_view sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
        fail("prepare");
    }
    statements_.emplace(std::string(sql), stmt);
    return stmt;
}

// Two live Query objects with the same SQL would share one statement and its position, so the
// first must be gone before the second starts.
Query::Query(Database& db, std::string_view sql) : db_(db), stmt_(db.statement(sql)) {}

Query::~Query() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Query& Query::bind(std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, ++index_, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

Query& Query::bind(std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed.
    if (sqlite3_bind_text(stmt_, ++index_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        db_.fail("bind");
    }
    return *this;
}

Query& Query::bindNull() {
    if (sqlite3_bind_null(stmt_, ++index_) != SQLITE_OK) db_.fail("bind");
    return *this;
}

bool Query::next() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("step");
}

void Query::run() {
    while (next()) {
    }
}

std::int64_t Query::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

// A NULL column gives an empty text; isNull() tells the two apart.
std::string Query::text(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, column)) : std::string();
}

bool Query::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        db_.exec("ROLLBACK");
    } catch (const std::exception&) {
        // The rollback of a failed transaction: SQLite may have rolled it back already.
    }
}

void Transaction::commit() {
    // If COMMIT throws, open_ stays true and the destructor still tries to roll back.
    db_.exec("COMMIT");
    open_ = false;
}

}  // namespace gameserver
