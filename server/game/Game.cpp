/*
 * Moves turn-based games between the SQLite tables and the Game and Player structs, and writes
 * them as JSON for one viewer. A game is one partidas row plus a jugadores row for each player,
 * with its lists stored as comma-separated texts. loadGame() or gamesOf() builds the structs, and
 * insertGame() or saveGame() writes a whole game back. viewOf() turns the stored state into what
 * one player sees, and both writeGame() and writeLists() rest on it.
 */
#include "server/game/Game.h"

#include <cstdlib>
#include <ctime>
#include <map>

#include "server/game/Database.h"
#include "server/game/Json.h"

namespace gameserver {

namespace {

constexpr std::size_t kMaxActiveRows = 200;    // per list of running and pending games
constexpr std::size_t kMaxFinishedRows = 100;  // the latest finished games

// Splits a comma-separated text, keeping empty entries ("a,,b" gives three).
std::vector<std::string> split(const std::string& text) {
    // An empty text yields one empty entry, not none, so callers that want an empty list test for
    // it first.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t cut = text.find(',', start);
        out.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) return out;
        start = cut + 1;
    }
}

template <typename T, std::size_t N>
std::string joinNumbers(const std::array<T, N>& values) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

std::string joinNumbers(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

template <typename T, std::size_t N>
std::array<T, N> splitNumbers(const std::string& text) {
    std::array<T, N> out{};
    std::vector<std::string> parts = split(text);
    // Missing entries stay 0 and surplus ones are ignored: with N = 4, "7,3" gives {7, 3, 0, 0}.
    // An entry that is no number reads as 0.
    for (std::size_t i = 0; i < N && i < parts.size(); ++i)
        out[i] = static_cast<T>(std::strtoll(parts[i].c_str(), nullptr, 10));
    return out;
}

std::vector<int> splitNumberList(const std::string& text) {
    std::vector<int> out;
    if (text.empty()) return out;
    for (const std::string& part : split(text)) out.push_back(static_cast<int>(std::strtol(part.c_str(), nullptr, 10)));
    return out;
}

// readGame() reads these by position, so a column added or moved here shifts the indices there.
constexpr const char* kGameColumns =
    "p.id, p.idioma, p.estado, p.ganador, p.invitador, p.invitado, p.aceptada, p.aleatoria, p.turno, p.ronda, "
    "p.intentos, p.palabra, p.pos_comodin, p.puestas, p.puntos_verde, p.puntos_naranja, p.verdes_comodin, "
    "p.media_pal_naranja, p.comodin_descubierto, p.palabras_partida, p.usadas, p.creada, p.ultima";

// Read by position in readPlayer(), except column 0, the game's id, by which gamesOf() finds the
// game. The query must supply the aliases j, u and c.
constexpr const char* kPlayerColumns =
    "j.partida, j.usuario, u.nombre, u.id_fb, u.bot, j.puntos, j.comodines, j.resueltas, j.palabra_resuelta, "
    "j.palabra_antigua, j.robo, j.espera_fin, j.oculta, j.ultima_jugada, c.ultimo, c.sin_leer";

Game readGame(const Query& q) {
    Game g;
    g.id = q.integer(0);
    g.language = q.text(1);
    g.state = static_cast<int>(q.integer(2));
    g.winner = q.integer(3);
    g.inviter = q.integer(4);
    g.invitee = q.integer(5);
    g.accepted = q.integer(6) != 0;
    g.random = q.integer(7) != 0;
    g.turn = q.integer(8);
    g.round = static_cast<int>(q.integer(9));
    g.tries = static_cast<int>(q.integer(10));
    g.word = q.text(11);
    g.star = static_cast<int>(q.integer(12));
    g.guesses = splitWords(q.text(13));
    g.greens = splitNumbers<int, 4>(q.text(14));
    g.oranges = q.text(15);
    g.greenJokers = splitNumberList(q.text(16));
    g.orangePattern = q.text(17);
    g.starFound = q.integer(18) != 0;
    // Plain split() keeps empty entries, so each word stays at its round: "casa,,," gives casa for
    // the first round and three empty words.
    std::vector<std::string> words = split(q.text(19));
    for (std::size_t i = 0; i < 4 && i < words.size(); ++i) g.roundWords[i] = words[i];
    g.used = splitWords(q.text(20));
    g.created = q.integer(21);
    g.last = q.integer(22);
    return g;
}

Player readPlayer(const Query& q) {
    Player p;
    p.id = q.integer(1);
    p.name = q.text(2);
    p.socialId = q.text(3);
    p.bot = q.integer(4) != 0;
    p.points = splitNumbers<std::int64_t, 4>(q.text(5));
    p.jokers = splitNumbers<std::int64_t, 4>(q.text(6));
    p.solved = static_cast<int>(q.integer(7));
    p.solvedWord = q.text(8);
    p.oldWord = q.text(9);
    p.robbed = q.integer(10) != 0;
    p.awaitingEnd = q.integer(11) != 0;
    p.hidden = q.integer(12) != 0;
    p.lastMove = q.text(13);
    // These come from a LEFT JOIN: without a conversation both are NULL, which integer() reads as
    // 0, so there is no last chat and nothing unread.
    p.lastChat = q.integer(14);
    p.unreadChat = q.integer(15) > 0;
    return p;
}

// The inviter first, whatever order the store gives.
void addPlayer(Game& game, Player player) {
    if (player.id == game.inviter) {
        game.players.insert(game.players.begin(), std::move(player));
    } else {
        game.players.push_back(std::move(player));
    }
}

void fourTexts(Json& out, const char* key, const std::array<std::int64_t, 4>& values) {
    out.beginArray(key);
    for (std::int64_t v : values) out.value(std::to_string(v));
    out.endArray();
}

}  // namespace

// For example, 86400 gives "1970-01-02 00:00:00".
std::string dateText(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// The words must hold no comma, since nothing is escaped and splitWords() cuts at each one.
std::string joinWords(const std::vector<std::string>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) out += (i ? "," : "") + words[i];
    return out;
}

std::vector<std::string> splitWords(const std::string& text) {
    if (text.empty()) return {};
    return split(text);
}

// The pointer leads into `players`, so it goes stale once that vector grows or is reordered. Null
// when the user does not play.
Player* Game::player(std::int64_t user) {
    for (Player& p : players) {
        if (p.id == user) return &p;
    }
    return nullptr;
}

const Player* Game::player(std::int64_t user) const {
    return const_cast<Game*>(this)->player(user);
}

// Takes the first player with another id: null while the inviter is alone, and simply the first
// entry when `user` is not in the game.
Player* Game::opponentOf(std::int64_t user) {
    for (Player& p : players) {
        if (p.id != user) return &p;
    }
    return nullptr;
}

const Player* Game::opponentOf(std::int64_t user) const {
    return const_cast<Game*>(this)->opponentOf(user);
}

// Until the invitee accepts, only the inviter can move. With inviter 7 and invitee 9, 7 may play
// while turn is 7; once it is 9, nobody is on turn until `accepted` is set.
bool Game::onTurn(std::int64_t user) const {
    return state == kRunning && winner == -1 && invitee != 0 && turn == user && (accepted || user == inviter);
}

View viewOf(const Game& game, std::int64_t viewer) {
    const Player* me = game.player(viewer);
    // A finished game still waiting for this viewer's answer is shown as running and on their
    // turn; a player without the mark sees it finished.
    bool awaiting = game.state == kFinished && me && me->awaitingEnd;
    View v;
    v.state = awaiting ? kRunning : game.state;
    v.myTurn = awaiting || game.onTurn(viewer);
    v.pending = -1;
    if (game.state == kWaiting) {
        v.pending = 0;
    } else if (game.state == kRunning && !game.accepted) {
        // In an unaccepted game the inviter gets -1 while on turn, so it lists among their own
        // moves. With inviter 7 and turn 9, 7 sees 1 and 9 sees 2.
        v.pending = viewer == game.inviter ? (game.turn == game.inviter ? -1 : 1) : 2;
    }
    return v;
}

// The viewer selects only the chat marks; neither playing in the game nor having hidden it affects
// whether it is returned.
std::optional<Game> loadGame(Database& db, std::int64_t id, std::int64_t viewer) {
    std::optional<Game> game;
    {
        Query q(db, std::string("SELECT ") + kGameColumns + " FROM partidas p WHERE p.id = ?");
        q.with(id);
        if (!q.next()) return std::nullopt;
        game = readGame(q);
    }
    Query q(db, std::string("SELECT ") + kPlayerColumns +
                    " FROM jugadores j JOIN usuarios u ON u.id = j.usuario"
                    " LEFT JOIN conversaciones c ON c.usuario = ? AND c.otro = j.usuario WHERE j.partida = ?");
    q.with(viewer, id);
    while (q.next()) addPlayer(*game, readPlayer(q));
    return game;
}

// Uses two queries however many games there are: one for the games in order, one for the players
// of them all, matched up through `index`.
std::vector<Game> gamesOf(Database& db, std::int64_t viewer) {
    std::vector<Game> games;
    std::map<std::int64_t, std::size_t> index;
    {
        Query q(db, std::string("SELECT ") + kGameColumns +
                        " FROM jugadores yo JOIN partidas p ON p.id = yo.partida"
                        " WHERE yo.usuario = ? AND yo.oculta = 0 ORDER BY p.ultima DESC, p.id DESC");
        q.with(viewer);
        while (q.next()) {
            games.push_back(readGame(q));
            // Positions are kept, not pointers, because push_back() may move the games.
            index[games.back().id] = games.size() - 1;
        }
    }
    // yo is the viewer's own row, which picks the games; j runs over every player of those games,
    // the viewer included.
    Query q(db, std::string("SELECT ") + kPlayerColumns +
                    " FROM jugadores yo JOIN jugadores j ON j.partida = yo.partida"
                    " JOIN usuarios u ON u.id = j.usuario"
                    " LEFT JOIN conversaciones c ON c.usuario = yo.usuario AND c.otro = j.usuario"
                    " WHERE yo.usuario = ? AND yo.oculta = 0");
    q.with(viewer);
    while (q.next()) {
        auto it = index.find(q.integer(0));
        if (it != index.end()) addPlayer(games[it->second], readPlayer(q));
    }
    return games;
}

namespace {

// Inserts a missing row or overwrites the one with the same game and user. Name, social id, bot
// flag and chat marks are read from other tables and are not written here.
void savePlayers(Database& db, const Game& game) {
    for (const Player& p : game.players) {
        // The Query is a temporary, gone at the end of the statement, so the cached statement is
        // reset before the next player binds to it.
        Query(db,
              "INSERT INTO jugadores (partida, usuario, puntos, comodines, resueltas, palabra_resuelta,"
              " palabra_antigua, robo, espera_fin, oculta, ultima_jugada) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
              " ON CONFLICT (partida, usuario) DO UPDATE SET puntos = excluded.puntos,"
              " comodines = excluded.comodines, resueltas = excluded.resueltas,"
              " palabra_resuelta = excluded.palabra_resuelta, palabra_antigua = excluded.palabra_antigua,"
              " robo = excluded.robo, espera_fin = excluded.espera_fin, oculta = excluded.oculta,"
              " ultima_jugada = excluded.ultima_jugada")
            .with(game.id, p.id, joinNumbers(p.points), joinNumbers(p.jokers), p.solved, p.solvedWord, p.oldWord,
                  p.robbed ? 1 : 0, p.awaitingEnd ? 1 : 0, p.hidden ? 1 : 0, p.lastMove)
            .run();
    }
}

bool botOnTurn(const Game& game) {
    const Player* p = game.player(game.turn);
    return game.state == kRunning && game.winner == -1 && game.accepted && p && p->bot;
}

bool awaitingAnswer(const Game& game) {
    for (const Player& p : game.players) {
        if (p.awaitingEnd) return true;
    }
    return false;
}

}  // namespace

namespace {

// The stored columns of a game besides its id, in the order bindGame() binds them.
constexpr const char* kStoredColumns[] = {
    "idioma",           "estado",       "ganador",        "invitador",      "invitado",          "aceptada",
    "aleatoria",        "turno",        "ronda",          "intentos",       "palabra",           "pos_comodin",
    "puestas",          "puntos_verde", "puntos_naranja", "verdes_comodin", "media_pal_naranja", "comodin_descubierto",
    "palabras_partida", "usadas",       "creada",         "ultima",         "bot_turno",         "espera_fin"};

// The last two values are worked out afresh on every save, and readGame() does not read them back:
// bot_turno is 1 when a bot is to play, espera_fin when a player's answer is outstanding. Swapping
// two values here would store each in the other's column.
void bindGame(Query& q, const Game& game) {
    q.with(game.language, game.state, game.winner, game.inviter, game.invitee, game.accepted ? 1 : 0,
           game.random ? 1 : 0, game.turn, game.round, game.tries, game.word, game.star, joinWords(game.guesses),
           joinNumbers(game.greens), game.oranges, joinNumbers(game.greenJokers), game.orangePattern,
           game.starFound ? 1 : 0, joinWords(std::vector<std::string>(game.roundWords.begin(), game.roundWords.end())),
           joinWords(game.used), game.created, game.last, botOnTurn(game) ? 1 : 0, awaitingAnswer(game) ? 1 : 0);
}

const std::string& insertSql() {
    static const std::string sql = [] {
        std::string columns, marks;
        for (const char* c : kStoredColumns) {
            columns += (columns.empty() ? "" : ", ") + std::string(c);
            marks += marks.empty() ? "?" : ", ?";
        }
        return "INSERT INTO partidas (" + columns + ") VALUES (" + marks + ")";
    }();
    return sql;
}

// The id is the last placeholder, after the stored columns, so it is bound after bindGame().
const std::string& updateSql() {
    static const std::string sql = [] {
        std::string sets;
        for (const char* c : kStoredColumns) sets += (sets.empty() ? "" : ", ") + std::string(c) + " = ?";
        return "UPDATE partidas SET " + sets + " WHERE id = ?";
    }();
    return sql;
}

}  // namespace

std::int64_t insertGame(Database& db, Game& game) {
    Query q(db, insertSql());
    bindGame(q, game);
    q.run();
    // The id must be read before savePlayers(), whose own inserts can change the last insert id,
    // and the player rows need it.
    game.id = db.lastInsertId();
    savePlayers(db, game);
    return game.id;
}

// Rewrites every stored column, so a partly filled Game would replace stored values with defaults.
// It runs several statements and opens no transaction itself; a caller needs one for them to land
// together.
void saveGame(Database& db, const Game& game) {
    Query q(db, updateSql());
    bindGame(q, game);
    q.bind(game.id).run();
    savePlayers(db, game);
}

void deleteGame(Database& db, std::int64_t id) {
    Query(db, "DELETE FROM partidas WHERE id = ?").with(id).run();
}

// Adds to running totals, so a second call for the same game would count it twice. With winner 7,
// player 7 gains a win and 9 a loss; with winner 0 neither does, but words and points are still
// added.
void recordResult(Database& db, const Game& game) {
    for (const Player& p : game.players) {
        if (p.bot) continue;
        bool won = game.winner == p.id;
        bool lost = game.winner > 0 && !won;
        Query(db,
              "UPDATE usuarios SET ganadas = ganadas + ?, perdidas = perdidas + ?, palabras = palabras + ?,"
              " puntos = puntos + ? WHERE id = ?")
            .with(won ? 1 : 0, lost ? 1 : 0, p.solved, p.total(), p.id)
            .run();
    }
}

void writeGame(Json& out, const Game& game, std::int64_t viewer, std::int64_t now) {
    // Supplies default values when the viewer or the opponent is absent, so the point lists still
    // have four entries, all 0.
    static const Player kNobody;
    const Player* me = game.player(viewer);
    const Player* other = game.opponentOf(viewer);
    if (!me) me = &kNobody;
    View view = viewOf(game, viewer);
    std::int64_t age = now > game.last ? now - game.last : 0;

    out.field("idPartida", std::to_string(game.id));
    out.field("estado", view.state);
    out.field("ganador", game.winner);
    // This can be 1 for a finished game whose end the viewer has yet to answer; palabra below
    // stays empty then, as it goes by onTurn().
    out.field("tuturno", view.myTurn ? 1 : 0);
    out.field("ronda", game.round);
    out.field("intentos", game.tries);
    out.field("idContrincante", other ? other->id : 0);
    if (other) {
        out.field("jugador2", other->id);
    } else {
        out.nullField("jugador2");
    }
    out.field("nombreContrincante", other ? other->name : "");
    out.field("fecha", dateText(game.last));
    // The three members are parts of one age: 93784 seconds is 1 day, 2 hours and 3 minutes.
    out.field("dias", age / 86400);
    out.field("horas", age % 86400 / 3600);
    out.field("minutos", age % 3600 / 60);
    out.field("tipoPendiente", view.pending);
    out.field("fechaUltimoChat", other ? other->lastChat : 0);
    out.field("chat", other && other->unreadChat ? 1 : 0);
    out.field("fbContrincante", other ? other->socialId : "");
    fourTexts(out, "puntosPartida1", me->points);
    fourTexts(out, "puntosPartida2", other ? other->points : kNobody.points);
    out.beginArray("palabrasPartida");
    for (const std::string& w : game.roundWords) out.value(w);
    out.endArray();
    // The word goes only to the player who is to guess it.
    out.field("palabra", game.onTurn(viewer) ? game.word : "");
    out.field("idioma", game.language);
    out.beginArray("palabrasPuestas");
    for (const std::string& w : game.guesses) out.value(w);
    out.endArray();
    out.field("palabraResuelta", me->solvedWord);
    out.field("palabraAntigua", me->oldWord);
    out.beginArray("puntosVerde");
    for (int g : game.greens) out.value(std::to_string(g));
    out.endArray();
    out.field("puntosNaranja", game.oranges);
    out.field("posComodin", game.star);
    out.field("comodinDescubierto", game.starFound ? 1 : 0);
    for (int i = 0; i < 4; ++i) out.field("numComodin" + std::to_string(i), me->jokers[i]);
    out.field("hayRoboPuntos", me->robbed ? 1 : 0);
    out.field("mediaPalNaranja", game.orangePattern);
    out.beginArray("verdesComodin");
    for (int g : game.greenJokers) out.value(std::to_string(g));
    out.endArray();
    out.field("tipo", 1);
    out.field("ordenPublicidad", "");
}

void writeLists(Json& out, Database& db, std::int64_t viewer, std::int64_t now) {
    std::vector<Game> games = gamesOf(db, viewer);
    // These point into `games`, which must not change until the lists are written. It comes latest
    // first, so each limit keeps the most recent games.
    std::vector<const Game*> mine, theirs, pending, finished;
    for (const Game& g : games) {
        View v = viewOf(g, viewer);
        // Pending is tested first, since an unanswered invitation also has state kRunning and
        // would otherwise land in `mine` or `theirs`.
        if (v.pending >= 0) {
            if (pending.size() < kMaxActiveRows) pending.push_back(&g);
        } else if (v.state == kRunning) {
            auto& list = v.myTurn ? mine : theirs;
            if (list.size() < kMaxActiveRows) list.push_back(&g);
        } else if (v.state >= kFinished) {
            // Takes finished, given-up and expired games; one still awaiting the viewer's answer
            // went to `mine` above.
            if (finished.size() < kMaxFinishedRows) finished.push_back(&g);
        }
    }
    auto list = [&](const char* key, const std::vector<const Game*>& rows) {
        out.beginArray(key);
        for (const Game* g : rows) {
            out.beginObject();
            writeGame(out, *g, viewer, now);
            out.endObject();
        }
        out.endArray();
    };
    list("listaJugadasMias", mine);
    list("listaJugadasOtro", theirs);
    list("listaJugadasPendientes", pending);
    list("listaJugadasTerminadas", finished);
    out.field("tiempoReal", 1);
    out.field("actualAnd", "0");
    out.field("ordenPublicidad", "");
    out.beginArray("otrosJuegos").endArray();
}

}  // namespace gameserver
