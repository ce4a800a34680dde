// "dame_palabra": the words of real-time and bot games, whose play happens elsewhere, and the
// reports of their ends, which count in the players' totals.
#include <numeric>

#include "server/game/Actions.h"
#include "server/game/Database.h"
#include "server/game/Game.h"
#include "server/game/Json.h"
#include "server/game/Refusal.h"
#include "server/game/Request.h"
#include "server/game/WordList.h"

namespace gameserver {

namespace {

std::int64_t sum(const std::vector<std::int64_t>& v) {
    return std::accumulate(v.begin(), v.end(), std::int64_t{0});
}

// One finished real-time or bot game, counted once: both players of a real-time game may report
// it. The pair and the game's words tell a game apart.
void recordLiveGame(Context& ctx, const Account& other, const std::vector<std::int64_t>& mine,
                    const std::vector<std::int64_t>& theirs, const std::vector<std::string>& words,
                    std::int64_t winner) {
    std::string key = std::to_string(std::min(ctx.user, other.id)) + "-" +
                      std::to_string(std::max(ctx.user, other.id)) + ":" + joinWords(words);
    Query(ctx.db, "INSERT OR IGNORE INTO informes (clave, fecha) VALUES (?, ?)").with(key, ctx.now).run();
    if (ctx.db.changes() == 0) return;
    auto add = [&](std::int64_t user, std::int64_t points) {
        bool won = winner == user;
        bool lost = winner != 0 && !won;
        Query(ctx.db,
              "UPDATE usuarios SET ganadas = ganadas + ?, perdidas = perdidas + ?, puntos = puntos + ?"
              " WHERE id = ? AND bot = 0")
            .with(won ? 1 : 0, lost ? 1 : 0, points, user)
            .run();
    };
    add(ctx.user, sum(mine));
    add(other.id, sum(theirs));
}

void liveWord(Context& ctx) {
    const Request& r = ctx.request;
    Account other = otherAccount(ctx, userId(r, "idJugador2"));
    std::string lang = WordList::language(r.optionalText("idioma", 8).value_or("es"));
    bool leftByOther = r.optionalInteger("abandono", 0, 1).value_or(0) == 1;
    bool leftByMe = r.optionalInteger("abandonoAuto", 0, 1).value_or(0) == 1;

    if (leftByOther || leftByMe || (r.has("palabras") && r.has("ronda"))) {
        // The rounds so far: "ronda" is the round just played, 4 after the last.
        int round = static_cast<int>(r.integer("ronda", 0, 5));
        std::vector<std::int64_t> mine = r.integers("puntosPartida1", 8, 0, 1000000);
        std::vector<std::int64_t> theirs = r.integers("puntosPartida2", 8, 0, 1000000);
        std::vector<std::string> words = r.texts("palabras", 8, 16);
        if (leftByOther || leftByMe) {
            // The other left a real-time game (the sender wins), or the sender left a bot game.
            recordLiveGame(ctx, other, mine, theirs, words, leftByOther ? ctx.user : other.id);
            return;
        }
        if (round >= 4) {
            std::int64_t a = sum(mine), b = sum(theirs);
            recordLiveGame(ctx, other, mine, theirs, words, a > b ? ctx.user : b > a ? other.id : 0);
        }
        ctx.reply.field("palabra", ctx.words.pick(lang, words, ctx.random)).field("idioma", lang);
        return;
    }
    std::string word = ctx.words.pick(lang, {}, ctx.random);
    if (r.has("nombre")) {
        // A new game: the reply names the opponent, as the app then shows it.
        ctx.reply.field("palabra", word)
            .field("idioma", lang)
            .field("idUsuario", other.id)
            .field("nombre", r.text("nombre", 100))
            .field("idFB", r.optionalText("idFB", 64).value_or(""))
            .field("posComodin", std::uniform_int_distribution<int>(2, 4)(ctx.random));
        return;
    }
    // The word of the round replaced.
    ctx.reply.field("palabra", word).field("idioma", lang);
}

}  // namespace

void addLiveWordActions(ActionTable& table) {
    table["dame_palabra"] = {Access::kSession, liveWord};
}

}  // namespace gameserver
