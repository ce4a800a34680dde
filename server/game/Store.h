#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace gameserver {

class Database;

// The built-in accounts: the opponents the app shows in its games against the bot, and the
// opponent the server itself plays in turn-based games. Their ids and names are fixed, so the
// app's own table of bot identities can name them.
struct BuiltInAccount {
    std::int64_t id;
    const char* name;
};
extern const std::array<BuiltInAccount, 15> kBuiltInAccounts;

// Opens (creating when needed) the server's data file: WAL journal, foreign keys, the tables,
// and the built-in accounts.
std::unique_ptr<Database> openStore(const std::string& path, std::int64_t now);

}  // namespace gameserver
