// Friends, enemies, the user search, the chat between two players, and the reports of a
// bothersome player.
#include <algorithm>

#include "server/game/Actions.h"
#include "server/game/Database.h"
#include "server/game/Game.h"
#include "server/game/Json.h"
#include "server/game/Refusal.h"
#include "server/game/Request.h"

namespace gameserver {

namespace {

constexpr int kMaxFound = 50;   // rows of a user search
constexpr int kChatLines = 50;  // the latest lines a chat reply carries
// In bytes, measured before the blanks around the text are trimmed.
constexpr std::size_t kMaxChatText = 400;
constexpr std::int64_t kRepeatWindow = 60;  // seconds within which the same line is the same sending

// Table and column names are joined into the SQL, since they cannot be bound, so callers must pass
// fixed names and never request text. The ids are bound. The delete and the insert share the
// action's transaction, so a player does not end up moved halfway. Only the caller's own lists
// change, not those of the other player.
void addTo(Context& ctx, const char* table, const char* column, const char* member, const char* otherTable,
           const char* otherColumn) {
    Account other = otherAccount(ctx, userId(ctx.request, member));
    // A friend is no enemy, and an enemy no friend.
    Query(ctx.db, std::string("DELETE FROM ") + otherTable + " WHERE usuario = ? AND " + otherColumn + " = ?")
        .with(ctx.user, other.id)
        .run();
    // OR IGNORE skips a row that would break a uniqueness rule, so adding the same player again is
    // no error.
    Query(ctx.db, std::string("INSERT OR IGNORE INTO ") + table + " (usuario, " + column + ") VALUES (?, ?)")
        .with(ctx.user, other.id)
        .run();
}

void newFriend(Context& ctx) {
    addTo(ctx, "amigos", "amigo", "idNuevoAmigo", "enemigos", "enemigo");
}
void newEnemy(Context& ctx) {
    addTo(ctx, "enemigos", "enemigo", "idNuevoEnemigo", "amigos", "amigo");
}

// Removes the caller's entry alone; the other player's list is untouched. When no row matches, the
// action still succeeds.
void removeFriend(Context& ctx) {
    Query(ctx.db, "DELETE FROM amigos WHERE usuario = ? AND amigo = ?")
        .with(ctx.user, userId(ctx.request, "idJugador2"))
        .run();
}

void removeEnemy(Context& ctx) {
    Query(ctx.db, "DELETE FROM enemigos WHERE usuario = ? AND enemigo = ?")
        .with(ctx.user, userId(ctx.request, "idJugador2"))
        .run();
}

// The join leaves out entries without a user row, and COALESCE makes idFB an empty text where the
// account has none.
void listFriends(Context& ctx) {
    Query q(ctx.db,
            "SELECT u.id, u.nombre, COALESCE(u.id_fb, '') FROM amigos a JOIN usuarios u ON u.id = a.amigo"
            " WHERE a.usuario = ? ORDER BY u.nombre");
    q.with(ctx.user);
    ctx.reply.beginArray("listaAmigosEncontrados");
    while (q.next()) {
        ctx.reply.beginObject().field("idUsuario", q.integer(0)).field("nombre", q.text(1)).field("idFB", q.text(2));
        ctx.reply.endObject();
    }
    ctx.reply.endArray();
}

// The player's friends in the trivia product: that product has no server here, so none.
void listTriviaFriends(Context& ctx) {
    ctx.reply.beginArray("listaAmigosEncontrados").endArray();
}

void listEnemies(Context& ctx) {
    Query q(ctx.db,
            "SELECT u.id, u.nombre FROM enemigos e JOIN usuarios u ON u.id = e.enemigo WHERE e.usuario = ?"
            " ORDER BY u.nombre");
    q.with(ctx.user);
    ctx.reply.beginArray("listaEnemigosEncontrados");
    while (q.next()) ctx.reply.beginObject().field("idUsuario", q.integer(0)).field("nombre", q.text(1)).endObject();
    ctx.reply.endArray();
}

void search(Context& ctx) {
    std::string text = ctx.request.text("nombre", 64);
    // An empty text would make the pattern "%%", which matches all names.
    if (text.empty()) throw Refusal(msg::kNoUser);
    // The text is matched as it is: LIKE's wildcards in it are escaped.
    std::string pattern = "%";
    // Searching "a_b" gives "%a\_b%", so the underscore matches itself and not just any character.
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += "%";
    // The searcher is left out, so a text that fits nobody but the searcher ends in the refusal
    // below.
    Query q(ctx.db,
            "SELECT id, nombre FROM usuarios WHERE nombre LIKE ? ESCAPE '\\' AND id <> ? ORDER BY nombre LIMIT ?");
    q.with(pattern, ctx.user, kMaxFound);
    // Rows are written to the reply as they are read, so emptiness is known only at the end. The
    // refusal may still be thrown then, because handle() discards this reply.
    int found = 0;
    ctx.reply.beginArray("listaUsuariosEncontrados");
    while (q.next()) {
        ++found;
        ctx.reply.beginObject().field("idUsuario", std::to_string(q.integer(0))).field("nombre", q.text(1)).endObject();
    }
    ctx.reply.endArray();
    // The search screen shows its "nobody found" row for a refusal, and a blank list otherwise.
    if (found == 0) throw Refusal(msg::kNoUser);
}

// Shared end of showing and saving a chat: it lists the latest lines and marks the conversation as
// read. A pair is stored under its smaller and larger id, so players 7 and 3 meet at menor 3,
// mayor 7, whoever writes.
void writeChat(Context& ctx, std::int64_t other) {
    std::int64_t low = std::min(ctx.user, other), high = std::max(ctx.user, other);
    Query q(ctx.db, "SELECT id, de, texto, fecha FROM chat WHERE menor = ? AND mayor = ? ORDER BY id DESC LIMIT ?");
    q.with(low, high, kChatLines);
    // Newest first: the chat adds them from the last to the first.
    ctx.reply.beginArray("listaComentarios");
    while (q.next()) {
        std::int64_t from = q.integer(1);
        // idUsuario is the writer and idAmigo the addressee. When player 3 reads a line by player
        // 7, they are 7 and 3, and esMio is 0.
        ctx.reply.beginObject()
            .field("idChat", std::to_string(q.integer(0)))
            .field("idUsuario", from)
            .field("idAmigo", from == ctx.user ? other : ctx.user)
            .field("texto", q.text(2))
            .field("fecha", dateText(q.integer(3)))
            .field("esMio", from == ctx.user ? 1 : 0)
            .endObject();
    }
    ctx.reply.endArray();
    // Clears the reader's counter only; the other player's unread lines stay counted.
    Query(ctx.db, "UPDATE conversaciones SET sin_leer = 0 WHERE usuario = ? AND otro = ?").with(ctx.user, other).run();
}

// Not a pure read: writeChat also resets the unread counter.
void showChat(Context& ctx) {
    Account other = otherAccount(ctx, userId(ctx.request, "idAmigo"));
    writeChat(ctx, other.id);
}

void saveChat(Context& ctx) {
    Account other = otherAccount(ctx, userId(ctx.request, "idAmigo"));
    std::string text = ctx.request.text("texto", kMaxChatText);
    // Trimming comes before the repeat check, so the text is compared in the form in which it was
    // stored. Line breaks need no handling, as text() has already refused control characters.
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    while (!text.empty() && blank(text.front())) text.erase(0, 1);
    if (text.empty()) throw Refusal(msg::kFields);
    std::int64_t low = std::min(ctx.user, other.id), high = std::max(ctx.user, other.id);
    // The inner block ends the SELECT's Query before the writes begin.
    bool repeated = false;
    {
        // The chat sends a line again, as it was, when the reply went missing.
        Query q(ctx.db, "SELECT de, texto, fecha FROM chat WHERE menor = ? AND mayor = ? ORDER BY id DESC LIMIT 1");
        q.with(low, high);
        // next() must come first, as the columns are read only if there is a row. Only the pair's
        // latest line counts: the same text after an answer is a new line. A line stored at 1000
        // is taken as repeated up to 1060 and stored again from 1061.
        repeated = q.next() && q.integer(0) == ctx.user && q.text(1) == text && ctx.now - q.integer(2) <= kRepeatWindow;
    }
    // A repeated line is neither stored nor counted as unread again, but the sender still gets the
    // normal chat reply.
    if (!repeated) {
        Query(ctx.db, "INSERT INTO chat (menor, mayor, de, texto, fecha) VALUES (?, ?, ?, ?, ?)")
            .with(low, high, ctx.user, text, ctx.now)
            .run();
        // On an existing row the new count is added to the old: 2 unread plus 1 gives 3. A first
        // line creates the row.
        const char* upsert =
            "INSERT INTO conversaciones (usuario, otro, ultimo, sin_leer) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (usuario, otro) DO UPDATE SET ultimo = excluded.ultimo,"
            " sin_leer = sin_leer + excluded.sin_leer";
        // Each player has a row for the conversation. The sender's adds 0, the receiver's 1.
        Query(ctx.db, upsert).with(ctx.user, other.id, ctx.now, 0).run();
        Query(ctx.db, upsert).with(other.id, ctx.user, ctx.now, 1).run();
    }
    // Runs after the insert so that the reply includes the new line.
    writeChat(ctx, other.id);
}

// Repeated reports are not merged; each one adds a row with its own time.
void report(Context& ctx) {
    Account other = otherAccount(ctx, userId(ctx.request, "idJugador2"));
    Query(ctx.db, "INSERT INTO reportes (de, contra, fecha) VALUES (?, ?, ?)").with(ctx.user, other.id, ctx.now).run();
}

}  // namespace

// The handlers use ctx.user unchecked, so they must be registered with kSession, which has signIn
// match the token to idUsuario before they run.
void addSocialActions(ActionTable& table) {
    table["nuevo_amigo"] = {Access::kSession, newFriend};
    table["nuevo_enemigo"] = {Access::kSession, newEnemy};
    table["eliminar_amigo"] = {Access::kSession, removeFriend};
    table["eliminar_enemigo"] = {Access::kSession, removeEnemy};
    table["listar_amigos"] = {Access::kSession, listFriends};
    table["listar_amigos_brelquist"] = {Access::kSession, listTriviaFriends};
    table["listar_enemigos"] = {Access::kSession, listEnemies};
    table["buscar_posibles_amigos"] = {Access::kSession, search};
    table["mostrar_chat_nuevo"] = {Access::kSession, showChat};
    table["guardar_chat_nuevo"] = {Access::kSession, saveChat};
    table["me_molesta"] = {Access::kSession, report};
}

}  // namespace gameserver
