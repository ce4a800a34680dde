// A player's totals and the four top lists.
#include <optional>
#include <vector>

#include "server/game/Actions.h"
#include "server/game/Database.h"
#include "server/game/Json.h"
#include "server/game/Refusal.h"
#include "server/game/Request.h"

namespace gameserver {

namespace {

constexpr int kTopRows = 100;

// Ranked are the people (not the built-in accounts) with at least one won or lost game. Ties go
// to the older account.
constexpr const char* kRanked = "bot = 0 AND ganadas + perdidas > 0";

void topList(Context& ctx, const char* value) {
    std::string order = std::string(value) + " DESC, id";
    {
        Query q(ctx.db, std::string("SELECT nombre, ") + value + " FROM usuarios WHERE " + kRanked + " ORDER BY " +
                            order + " LIMIT ?");
        q.with(kTopRows);
        std::vector<std::pair<std::string, std::int64_t>> rows;
        while (q.next()) rows.emplace_back(q.text(0), q.integer(1));
        ctx.reply.beginArray("listaNombres");
        for (const auto& row : rows) ctx.reply.value(row.first);
        ctx.reply.endArray().beginArray("listaNumPartidasGanadas");
        for (const auto& row : rows) ctx.reply.value(std::to_string(row.second));
        ctx.reply.endArray();
    }
    std::int64_t total = 0;
    {
        Query q(ctx.db, std::string("SELECT COUNT(*) FROM usuarios WHERE ") + kRanked);
        if (q.next()) total = q.integer(0);
    }
    // The player's place, 1 for the first; 0 when not ranked.
    std::int64_t position = 0;
    std::optional<std::int64_t> mine;
    {
        Query q(ctx.db, std::string("SELECT ") + value + " FROM usuarios WHERE id = ? AND " + kRanked);
        q.with(ctx.user);
        if (q.next()) mine = q.integer(0);
    }
    if (mine) {
        Query q(ctx.db, std::string("SELECT COUNT(*) FROM usuarios WHERE ") + kRanked + " AND (" + value + " > ? OR (" +
                            value + " = ? AND id < ?))");
        q.with(*mine, *mine, ctx.user);
        if (q.next()) position = q.integer(0) + 1;
    }
    ctx.reply.field("posicionUsuario", position).field("totalUsu", total);
}

// The share of won games, as a whole per cent.
constexpr const char* kShare = "(ganadas * 100 / (ganadas + perdidas))";

void topWon(Context& ctx) {
    topList(ctx, "ganadas");
}
void topPoints(Context& ctx) {
    topList(ctx, "puntos");
}
void topWords(Context& ctx) {
    topList(ctx, "palabras");
}
void topShare(Context& ctx) {
    topList(ctx, kShare);
}

// The totals of any player: "idUsuario" names whose, the session only has to be live.
void totals(Context& ctx) {
    std::int64_t shown = userId(ctx.request, "idUsuario");
    Query q(ctx.db, "SELECT ganadas, perdidas, palabras, puntos FROM usuarios WHERE id = ?");
    q.with(shown);
    if (!q.next()) throw Refusal(msg::kNoUser);
    ctx.reply.field("partidasGanadas", q.integer(0))
        .field("partidasPerdidas", q.integer(1))
        .field("palabras", q.integer(2))
        .field("puntos", q.integer(3));
}

}  // namespace

void addStatsActions(ActionTable& table) {
    table["obtener_estadis_top_ganadas"] = {Access::kSession, topWon};
    table["obtener_estadis_top_puntos"] = {Access::kSession, topPoints};
    table["obtener_estadis_top_paneles"] = {Access::kSession, topWords};
    table["obtener_estadis_top_porcentaje"] = {Access::kSession, topShare};
    table["obtener_estadis_totales"] = {Access::kAnySession, totals};
}

}  // namespace gameserver
