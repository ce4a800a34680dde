// Turn-based games: making them (invitations, random pairing, rematches), the moves, the lists,
// the answers to a decided game, and the timed work of the built-in opponent and the deadlines.
#include <algorithm>

#include "server/game/Actions.h"
#include "server/game/Database.h"
#include "server/game/Json.h"
#include "server/game/Opponent.h"
#include "server/game/Options.h"
#include "server/game/Refusal.h"
#include "server/game/Request.h"
#include "server/game/Store.h"
#include "server/game/WordList.h"

namespace gameserver {

namespace {

// due() binds this as the LIMIT of each query it runs, so a long backlog is worked off over
// several passes instead of holding up one request.
constexpr int kMaxDuePerPass = 100;  // timed work done at most per action, the rest at the next

// A request without "idioma" gets "es"; a given text also goes through WordList::language() before
// it is used.
std::string language(const Context& ctx) {
    return WordList::language(ctx.request.optionalText("idioma", 8).value_or("es"));
}

// The game the request names ("idPartida", a text of [0-9A-Za-z_-]{1,64}), which must be one
// of the signed-in player's; Refusal("error_info_partida") otherwise.
Game requestedGame(Context& ctx) {
    std::string id = ctx.request.text("idPartida", 64);
    bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
    // A malformed id is a field error, while a well-formed id that names no game gets the game
    // error below. "a b" stops here; "a-1" passes here and stops at the digit check.
    if (!valid) throw Refusal(msg::kFields);
    // The server's ids are decimal numbers; any other id names no game.
    bool digits = id.size() <= 18 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Eighteen digits at most keep std::stoll from overflowing: 999999999999999999 still fits in
    // 64 bits. The empty text was already refused above.
    if (!digits) throw Refusal(msg::kGame);
    std::optional<Game> game = loadGame(ctx.db, std::stoll(id), ctx.user);
    // Callers rely on this check: refuse() and hide() use g.player(ctx.user) without testing it
    // for null.
    if (!game || !game->player(ctx.user)) throw Refusal(msg::kGame);
    return *game;
}

Player playerOf(const Account& account) {
    Player p;
    p.id = account.id;
    p.name = account.name;
    p.socialId = account.socialId;
    p.bot = account.bot;
    return p;
}

Account me(Context& ctx) {
    std::optional<Account> a = findAccount(ctx.db, ctx.user);
    // The session may outlive its account; the player is then told that the token is old.
    if (!a) throw Refusal(msg::kOldToken);
    return *a;
}

// Reads the game again from the database, so the reply shows what was stored. The id must name an
// existing game, because the result is used unchecked.
void writeRoot(Context& ctx, std::int64_t gameId) {
    std::optional<Game> game = loadGame(ctx.db, gameId, ctx.user);
    writeGame(ctx.reply, *game, ctx.user, ctx.now);
}

// An invitation: the inviter is to play at once; the invitee accepts (the built-in accounts at
// once) and then plays in turn.
std::int64_t invite(Context& ctx, const Account& invitee, const std::string& lang) {
    // Checked before anything is built or inserted, so a refused invitation leaves no game behind.
    if (blocked(ctx.db, ctx.user, invitee.id)) throw Refusal(msg::kBlocked);
    Game g;
    g.language = lang;
    g.state = kRunning;
    g.inviter = ctx.user;
    g.invitee = invitee.id;
    // True at once for a built-in account; a person's game stays unaccepted until accept(), though
    // the inviter can already hold the turn.
    g.accepted = invitee.bot;
    g.turn = ctx.user;
    g.created = g.last = ctx.now;
    RuleContext rules = ctx.rules();
    startWord(g, rules);
    // The inviter comes first and the invitee second, the same order that join() gives by
    // appending the second player.
    g.players = {playerOf(me(ctx)), playerOf(invitee)};
    return insertGame(ctx.db, g);
}

// The reply of a new game: its object at the root, which the game screen opens, and the lists,
// which the main screen shows.
void replyNewGame(Context& ctx, std::int64_t gameId) {
    ctx.reply.field("mensaje", msg::kNewGame);
    writeRoot(ctx, gameId);
    writeLists(ctx.reply, ctx.db, ctx.user, ctx.now);
}

// A waiting random game gets its second player, who moves first.
void join(Game& g, const Account& joiner, RuleContext& rules) {
    // Changes the game in memory only. The caller has to save it: randomGame() does so directly,
    // joinWithBot() leaves it to playBot().
    g.invitee = joiner.id;
    g.accepted = true;
    g.state = kRunning;
    g.turn = joiner.id;
    g.last = rules.now;
    startWord(g, rules);
    g.players.push_back(playerOf(joiner));
}

// Whoever holds the turn is taken to be the built-in player, so the caller must pass a game in
// which a built-in account is to move. The game is saved after the move, and the result is
// recorded only if that move finished it.
void playBot(Context& ctx, Game& g) {
    std::int64_t bot = g.turn;
    Move move = opponentMove(g, bot, ctx.words, ctx.random);
    RuleContext rules = ctx.rules();
    MoveOutcome outcome = applyMove(g, bot, move, rules);
    saveGame(ctx.db, g);
    if (outcome == MoveOutcome::kFinished) recordResult(ctx.db, g);
}

// The statement must select the id first and take two parameters in this order: the latest time
// that counts as due, then the limit. The ids are gathered before any game is handled, so callers
// can change or delete those rows without disturbing an open query.
std::vector<std::int64_t> due(Context& ctx, const char* sql, std::int64_t before) {
    std::vector<std::int64_t> ids;
    Query q(ctx.db, sql);
    q.with(before, kMaxDuePerPass);
    while (q.next()) ids.push_back(q.integer(0));
    return ids;
}

void joinWithBot(Context& ctx, Game& g) {
    std::vector<Account> bots;
    for (const BuiltInAccount& b : kBuiltInAccounts) {
        // The result of findAccount() is used unchecked, so every built-in account has to exist in
        // the database.
        if (!blocked(ctx.db, g.inviter, b.id)) bots.push_back(*findAccount(ctx.db, b.id));
    }
    if (bots.empty()) return;  // the player blocked them all: the game waits for a person
    // Both ends of the distribution are included, hence size() - 1: three candidates give an index
    // from 0 to 2. The empty case has to return first, or the subtraction would wrap around.
    const Account& bot = bots[std::uniform_int_distribution<std::size_t>(0, bots.size() - 1)(ctx.random)];
    RuleContext rules = ctx.rules();
    // join() hands the turn to the built-in player, which is what playBot() needs. The pairing and
    // the first move are then stored by one save.
    join(g, bot, rules);
    playBot(ctx, g);
}

// Clears the mark of this player alone, in memory; the other player still has a result to answer.
// An id that is not in the game changes nothing.
void closeFor(Game& g, std::int64_t user) {
    if (Player* p = g.player(user)) p->awaitingEnd = false;
}

// An invitation refused by either side: nobody wins, and it leaves the refuser's lists.
void refuse(Context& ctx, Game& g) {
    endGame(g, kExpired, 0);
    // Only the refuser's side is hidden, so the row is kept for the other player.
    g.player(ctx.user)->hidden = true;
    saveGame(ctx.db, g);
    recordResult(ctx.db, g);
}

void hide(Context& ctx, Game& g) {
    g.player(ctx.user)->hidden = true;
    // Built-in players never hide a game, so they count as if they had. A game against one is
    // deleted as soon as the person hides it; between two people the first hiding is saved and the
    // second deletes the row.
    bool everyone = std::all_of(g.players.begin(), g.players.end(), [](const Player& p) { return p.hidden || p.bot; });
    if (everyone) {
        deleteGame(ctx.db, g.id);
    } else {
        saveGame(ctx.db, g);
    }
}

Move readMove(const Request& r) {
    Move m;
    // The request's "ronda" becomes the number of tries, which starts at 1.
    m.tries = static_cast<int>(r.integer("ronda", 1, 100000));
    m.steal = r.optionalInteger("hayRoboPuntos", 0, 1).value_or(0) == 1;
    // Reads four separate fields, "numComodin0" to "numComodin3".
    for (int i = 0; i < 4; ++i) m.jokers[i] = r.integer(("numComodin" + std::to_string(i)).c_str(), 0, 99);
    m.solved = r.integer("acertada", 0, 1) == 1;
    std::vector<std::int64_t> greens = r.integers("puntosVerde", 4, 0, 1);
    // All four marks are needed because the loop below reads four entries; a shorter list is
    // refused as a field error.
    if (greens.size() != 4) throw Refusal(msg::kFields);
    for (int i = 0; i < 4; ++i) m.greens[i] = static_cast<int>(greens[i]);
    m.oranges = r.text("puntosNaranja", 32);
    // Without this field the list stays empty, which is not an error.
    if (r.has("verdesComodin")) {
        for (std::int64_t v : r.integers("verdesComodin", 5, 0, 4)) m.greenJokers.push_back(static_cast<int>(v));
    }
    m.orangePattern = r.optionalText("mediaPalNaranja", 5).value_or("-----");
    m.starFound = r.integer("comodinDescubierto", 0, 1) == 1;
    m.points = r.integers("puntosPartida1", 8, 0, 1000000);
    m.guesses = r.texts("palabrasPuestas", 5, 5);
    for (const std::string& w : m.guesses) {
        // Each guess must be exactly five bytes of plain a to z. Capitals, accented letters and
        // shorter words refuse the whole move.
        bool word = w.size() == 5 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (!word) throw Refusal(msg::kFields);
    }
    return m;
}

// -- the actions --

void mainLists(Context& ctx) {
    writeLists(ctx.reply, ctx.db, ctx.user, ctx.now);
}

void finishedList(Context& ctx) {
    std::vector<Game> games = gamesOf(ctx.db, ctx.user);
    ctx.reply.beginArray("listaJugadasTerminadas");
    for (const Game& g : games) {
        // The state is judged as this player sees it, through viewOf(), and the comparison relies
        // on the ended states being numbered from kFinished up. removeGame() and removeFinished()
        // use the same test, so what is listed here can also be removed.
        if (viewOf(g, ctx.user).state < kFinished) continue;
        // writeGame() writes only the members, so each array element needs its own object around
        // them; gameInfo() lets the same members land at the root.
        ctx.reply.beginObject();
        writeGame(ctx.reply, g, ctx.user, ctx.now);
        ctx.reply.endObject();
    }
    ctx.reply.endArray();
}

void gameInfo(Context& ctx) {
    Game g = requestedGame(ctx);
    writeGame(ctx.reply, g, ctx.user, ctx.now);
}

void takeMove(Context& ctx) {
    // The move is read before the game is loaded, so a malformed one is refused without touching
    // the game.
    Move m = readMove(ctx.request);
    Game g = requestedGame(ctx);
    RuleContext rules = ctx.rules();
    MoveOutcome outcome = applyMove(g, ctx.user, m, rules);
    // A repeated move is not stored or counted again, but it still gets the game as its reply, so
    // an app that lost the first answer can send the move once more.
    if (outcome != MoveOutcome::kRepeated) saveGame(ctx.db, g);
    if (outcome == MoveOutcome::kFinished) recordResult(ctx.db, g);
    writeGame(ctx.reply, g, ctx.user, ctx.now);
}

void remind(Context& ctx) {
    Game g = requestedGame(ctx);
    const Player* other = g.opponentOf(ctx.user);
    // A waiting random game has no second player to remind, and an ended game has no turn to
    // hurry.
    if (!other || g.state != kRunning) throw Refusal(msg::kGame);
    Query(ctx.db, "INSERT INTO avisos (tipo, de, para, partida, fecha) VALUES ('ding', ?, ?, ?, ?)")
        .with(ctx.user, other->id, g.id, ctx.now)
        .run();
    ctx.reply.field("mensaje", msg::kFriendReminded);
}

void withUser(Context& ctx) {
    Account other = otherAccount(ctx, userId(ctx.request, "idJugador2"));
    replyNewGame(ctx, invite(ctx, other, language(ctx)));
}

// The other account whose social id the request names ("idFB").
Account socialFriend(Context& ctx) {
    std::string id = ctx.request.text("idFB", 64);
    Query q(ctx.db, "SELECT id FROM usuarios WHERE id_fb = ?");
    q.with(id);
    // The empty id is refused before the query runs, so it can never match a row whose id_fb is
    // empty.
    if (id.empty() || !q.next()) throw Refusal(msg::kNoUser);
    return otherAccount(ctx, q.integer(0));
}

void withSocialFriend(Context& ctx) {
    Account other = socialFriend(ctx);
    replyNewGame(ctx, invite(ctx, other, language(ctx)));
}

// Only looks the account up and names it; no game is made.
void socialFriendName(Context& ctx) {
    Account other = socialFriend(ctx);
    ctx.reply.field("nombre", other.name).field("idFB", other.socialId).field("idUsuario", other.id);
}

void randomGame(Context& ctx) {
    std::string lang = language(ctx);
    {
        // One waiting game per player and language.
        Query q(ctx.db,
                "SELECT id FROM partidas WHERE estado = 0 AND aceptada = 0 AND invitador = ? AND idioma = ? LIMIT 1");
        q.with(ctx.user, lang);
        // Asking again while a game still waits adds nothing: the reply is the current lists. A
        // waiting game in another language does not count.
        if (q.next()) {
            writeLists(ctx.reply, ctx.db, ctx.user, ctx.now);
            return;
        }
    }
    // The candidates are read completely, oldest first, so the query is closed before a game is
    // changed.
    std::vector<std::pair<std::int64_t, std::int64_t>> waiting;
    {
        Query q(ctx.db,
                "SELECT id, invitador FROM partidas WHERE estado = 0 AND aceptada = 0 AND idioma = ? AND invitador <> ?"
                " ORDER BY creada, id");
        q.with(lang, ctx.user);
        while (q.next()) waiting.emplace_back(q.integer(0), q.integer(1));
    }
    for (auto [id, creator] : waiting) {
        // A blocked pairing only skips this candidate. If the oldest creator is blocked and the
        // second is not, the second game is joined.
        if (blocked(ctx.db, ctx.user, creator)) continue;
        Game g = *loadGame(ctx.db, id, ctx.user);
        RuleContext rules = ctx.rules();
        join(g, me(ctx), rules);
        saveGame(ctx.db, g);
        writeLists(ctx.reply, ctx.db, ctx.user, ctx.now);
        return;
    }
    // Nobody suitable waits, so the player opens a game of their own. It has one player, no turn
    // and an empty word; join() fills in the rest.
    Game g;
    g.language = lang;
    g.state = kWaiting;
    g.inviter = ctx.user;
    g.random = true;
    g.word = "";
    g.created = g.last = ctx.now;
    g.players = {playerOf(me(ctx))};
    insertGame(ctx.db, g);
    writeLists(ctx.reply, ctx.db, ctx.user, ctx.now);
}

void accept(Context& ctx) {
    Game g = requestedGame(ctx);
    // Only the invitee can accept, and only once. Games with a built-in player were accepted when
    // made, so they are refused here.
    if (g.state != kRunning || g.accepted || g.invitee != ctx.user) throw Refusal(msg::kGame);
    g.accepted = true;
    saveGame(ctx.db, g);
}

void reject(Context& ctx) {
    Game g = requestedGame(ctx);
    // Unlike accept(), this does not ask which side is calling: the inviter can withdraw the
    // invitation in the same way.
    if (g.state != kRunning || g.accepted) throw Refusal(msg::kGame);
    refuse(ctx, g);
}

void resign(Context& ctx) {
    Game g = requestedGame(ctx);
    Player* mine = g.player(ctx.user);
    // What giving up means depends on how far the game has come, and the order of the tests
    // matters. A waiting game has no opponent, so it must be handled before the branch that names
    // the opponent as winner.
    if (g.state == kWaiting) {
        deleteGame(ctx.db, g.id);
    } else if (g.state == kRunning && !g.accepted) {
        refuse(ctx, g);
    } else if (g.state == kRunning && !g.decided()) {
        // The opponent is the winner of a game that was accepted and still undecided.
        endGame(g, kGivenUp, g.opponentOf(ctx.user)->id);
        saveGame(ctx.db, g);
        recordResult(ctx.db, g);
    } else if (mine->awaitingEnd) {
        // The game is already decided, so giving up only answers its result. If this player has
        // nothing left to answer, the call changes nothing.
        mine->awaitingEnd = false;
        saveGame(ctx.db, g);
    }
}

void removeGame(Context& ctx) {
    Game g = requestedGame(ctx);
    if (viewOf(g, ctx.user).state < kFinished) throw Refusal(msg::kGame);
    hide(ctx, g);
}

void removeFinished(Context& ctx) {
    for (Game& g : gamesOf(ctx.db, ctx.user)) {
        // Games still in play are passed over. hide() may delete the row, which does not matter to
        // the loop because it walks a list already read.
        if (viewOf(g, ctx.user).state >= kFinished) hide(ctx, g);
    }
}

void removeRandom(Context& ctx) {
    Game g = requestedGame(ctx);
    // Only the creator can withdraw a random game, and only before a second player has joined.
    if (g.state != kWaiting || g.inviter != ctx.user) throw Refusal(msg::kGame);
    deleteGame(ctx.db, g.id);
}

void answerEnd(Context& ctx) {
    Game g = requestedGame(ctx);
    // There is a result to answer only once the game is decided; the opponent's own answer stays
    // open.
    if (!g.decided()) throw Refusal(msg::kGame);
    closeFor(g, ctx.user);
    saveGame(ctx.db, g);
}

void rematch(Context& ctx) {
    Game g = requestedGame(ctx);
    const Player* other = g.opponentOf(ctx.user);
    if (!g.decided() || !other) throw Refusal(msg::kGame);
    // The request must also name the opponent, and it has to be the one of this game.
    if (userId(ctx.request, "idJugador2") != other->id) throw Refusal(msg::kFields);
    // Asking for a rematch also answers the result of the old game, as answerEnd() does.
    closeFor(g, ctx.user);
    saveGame(ctx.db, g);
    Account opponent = otherAccount(ctx, other->id);
    // Without "idioma" the rematch keeps the language of the old game; language() alone would fall
    // back to "es".
    std::string lang = ctx.request.has("idioma") ? language(ctx) : g.language;
    replyNewGame(ctx, invite(ctx, opponent, lang));
}

// Stores a notice for the other player without a game id, since no game of this module belongs to
// it.
void realTimeNotice(Context& ctx) {
    Account other = otherAccount(ctx, userId(ctx.request, "idJugador2"));
    Query(ctx.db, "INSERT INTO avisos (tipo, de, para, fecha) VALUES ('tiempo_real', ?, ?, ?)")
        .with(ctx.user, other.id, ctx.now)
        .run();
}

}  // namespace

// Works through the overdue games in a fixed order: built-in players join and move, then turns and
// invitations expire, unanswered results close, and unpaired games are deleted. Because joining
// comes first, an old waiting game can still get an opponent before the last step would delete it.
void maintain(Context& ctx) {
    const Options& o = ctx.options;
    // Times are compared in seconds: 48 hours become 172800.
    const std::int64_t turnSeconds = static_cast<std::int64_t>(o.turnHours) * 3600;
    const std::int64_t pendingSeconds = static_cast<std::int64_t>(o.pendingDays) * 86400;
    // A negative delay switches the built-in players' joining and moving off; 0 lets them act at
    // the first pass.
    if (o.botDelaySeconds >= 0) {
        for (std::int64_t id : due(ctx,
                                   "SELECT id FROM partidas WHERE estado = 0 AND aceptada = 0 AND creada <= ?"
                                   " ORDER BY creada LIMIT ?",
                                   ctx.now - o.botDelaySeconds)) {
            Game g = *loadGame(ctx.db, id, 0);
            joinWithBot(ctx, g);
        }
        // This covers every later turn of a built-in player, and its first one when it was invited
        // by name, since invite() gives the inviter the opening move.
        for (std::int64_t id : due(ctx, "SELECT id FROM partidas WHERE bot_turno = 1 AND ultima <= ? LIMIT ?",
                                   ctx.now - o.botDelaySeconds)) {
            Game g = *loadGame(ctx.db, id, 0);
            playBot(ctx, g);
        }
    }
    // A turn left unplayed past the deadline, or an invitation left unanswered for days: the
    // game expires, nobody wins.
    auto expire = [&](const char* sql, std::int64_t before) {
        for (std::int64_t id : due(ctx, sql, before)) {
            Game g = *loadGame(ctx.db, id, 0);
            endGame(g, kExpired, 0);
            saveGame(ctx.db, g);
            recordResult(ctx.db, g);
        }
    };
    // An accepted game is timed from its last activity, so each turn has its own deadline.
    expire("SELECT id FROM partidas WHERE estado = 1 AND aceptada = 1 AND ultima <= ? LIMIT ?", ctx.now - turnSeconds);
    // An invitation is timed from its creation, so a move by the inviter does not prolong the
    // wait.
    expire("SELECT id FROM partidas WHERE estado = 1 AND aceptada = 0 AND creada <= ? LIMIT ?",
           ctx.now - pendingSeconds);
    // A decided game whose result was never answered closes by itself.
    for (std::int64_t id :
         due(ctx, "SELECT id FROM partidas WHERE espera_fin = 1 AND ultima <= ? LIMIT ?", ctx.now - turnSeconds)) {
        Game g = *loadGame(ctx.db, id, 0);
        // Both players' marks are cleared, whichever of them failed to answer.
        for (Player& p : g.players) p.awaitingEnd = false;
        saveGame(ctx.db, g);
    }
    for (std::int64_t id : due(ctx, "SELECT id FROM partidas WHERE estado = 0 AND aceptada = 0 AND creada <= ? LIMIT ?",
                               ctx.now - pendingSeconds)) {
        // An unpaired game is deleted instead of expired: it has no second player and no result to
        // record.
        deleteGame(ctx.db, id);
    }
}

// Ties the action name in a request to its handler. Each entry asks for a session because the
// handlers work on ctx.user; a new action that does so needs the same.
void addGameActions(ActionTable& table) {
    table["datos_principal"] = {Access::kSession, mainLists};
    table["listado_partidas_terminadas_unico"] = {Access::kSession, finishedList};
    table["info_partida"] = {Access::kSession, gameInfo};
    table["toma_jugada"] = {Access::kSession, takeMove};
    table["ding"] = {Access::kSession, remind};
    table["partida_usuario"] = {Access::kSession, withUser};
    table["partida_con_usuario_fb"] = {Access::kSession, withSocialFriend};
    table["partida_nombrefb"] = {Access::kSession, socialFriendName};
    table["partida_aleatoria"] = {Access::kSession, randomGame};
    table["aceptar_partida"] = {Access::kSession, accept};
    table["rechazar_partida"] = {Access::kSession, reject};
    table["terminar_partida"] = {Access::kSession, resign};
    table["eliminar_partida"] = {Access::kSession, removeGame};
    table["eliminar_partidas_terminadas"] = {Access::kSession, removeFinished};
    table["eliminar_partida_aleatoria"] = {Access::kSession, removeRandom};
    table["partida_fin"] = {Access::kSession, answerEnd};
    table["partida_revancha"] = {Access::kSession, rematch};
    table["aviso_partida_tiempo_real"] = {Access::kSession, realTimeNotice};
}

}  // namespace gameserver
