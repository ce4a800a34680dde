#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "server/game/Rules.h"

namespace gameserver {

class Database;
class Json;
class Request;
class WordList;
struct Options;

// What an action works with. The reply object is open, its "correcto" written; a handler adds
// its members or throws a Refusal, which discards them and the transaction's changes.
struct Context {
    const Request& request;
    Json& reply;
    Database& db;
    const Options& options;
    const WordList& words;
    std::mt19937_64& random;
    std::int64_t now;
    std::int64_t user = 0;  // the signed-in account (0 for the sign-in actions)
    std::string device;     // the installation id, "" when none

    RuleContext rules();
};

enum class Access {
    kOpen,        // sign-in actions: no session yet
    kSession,     // the token must be live for "idUsuario"
    kAnySession,  // the token must be live; "idUsuario" names whom the action is about
};

using Handler = void (*)(Context&);
struct Action {
    Access access;
    Handler handler;
};
using ActionTable = std::map<std::string, Action, std::less<>>;

void addAccountActions(ActionTable& table);
void addGameActions(ActionTable& table);
void addSocialActions(ActionTable& table);
void addStatsActions(ActionTable& table);
void addLiveWordActions(ActionTable& table);

// The timed work due now: the built-in opponent joins unpaired games and plays its turns,
// games past their deadlines end. Runs at the start of every signed-in action.
void maintain(Context& ctx);

// An account as the actions need it.
struct Account {
    std::int64_t id = 0;
    std::string name;
    std::string socialId;
    bool bot = false;
};
std::optional<Account> findAccount(Database& db, std::int64_t id);
// The account `id`, which must exist and not be the signed-in one; Refusal("error_buscar_usuario")
// otherwise.
Account otherAccount(Context& ctx, std::int64_t id);
// Whether either of the two has the other as an enemy.
bool blocked(Database& db, std::int64_t a, std::int64_t b);

// Reads a user id member: a number of at least 1.
std::int64_t userId(const Request& request, const char* name);

}  // namespace gameserver
