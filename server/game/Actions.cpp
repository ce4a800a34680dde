/*
 * Looks up accounts by id, refuses an absent one or the caller's own, and tests whether either of
 * two users lists the other as an enemy.
 */
#include "server/game/Actions.h"

#include <limits>

#include "server/game/Database.h"
#include "server/game/Refusal.h"
#include "server/game/Request.h"

namespace gameserver {

std::optional<Account> findAccount(Database& db, std::int64_t id) {
    Query q(db, "SELECT id, nombre, COALESCE(id_fb, ''), bot FROM usuarios WHERE id = ?");
    q.with(id);
    if (!q.next()) return std::nullopt;
    return Account{q.integer(0), q.text(1), q.text(2), q.integer(3) != 0};
}

Account otherAccount(Context& ctx, std::int64_t id) {
    // The caller's own id counts as not found, without a query.
    std::optional<Account> a = id == ctx.user ? std::nullopt : findAccount(ctx.db, id);
    if (!a) throw Refusal(msg::kNoUser);
    return *a;
}

bool blocked(Database& db, std::int64_t a, std::int64_t b) {
    Query q(db, "SELECT 1 FROM enemigos WHERE (usuario = ? AND enemigo = ?) OR (usuario = ? AND enemigo = ?) LIMIT 1");
    // The pair is bound both ways round, so (3, 8) also finds the row in which 8 lists 3.
    q.with(a, b, b, a);
    return q.next();
}

std::int64_t userId(const Request& request, const char* name) {
    return request.integer(name, 1, std::numeric_limits<std::int64_t>::max());
}

}  // namespace gameserver
