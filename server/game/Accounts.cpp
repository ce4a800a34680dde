// Accounts and sessions: guests, named accounts with passwords, social-network accounts, and
// the changes of name and password.
#include "server/game/Actions.h"
#include "server/game/Database.h"
#include "server/game/Json.h"
#include "server/game/Options.h"
#include "server/game/Refusal.h"
#include "server/game/Request.h"
#include "server/game/Secrets.h"

namespace gameserver {

namespace {

constexpr std::size_t kMaxPassword = 128;
constexpr std::size_t kMaxMail = 100;
constexpr std::size_t kMaxSocialId = 64;
constexpr std::size_t kMinName = 3;
constexpr std::size_t kMaxName = 13;

// Only spaces and tabs count as blanks. The empty check comes first because front() and back()
// need a character.
bool blankAtEnds(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}

// A name of 3 to 13 characters, without blanks around it.
std::string validName(const Request& request, const char* member) {
    // A UTF-8 character takes at most four bytes, so a limit of 52 lets through any 13-character
    // name; the exact length is then counted in characters.
    std::string name = request.text(member, kMaxName * 4);
    std::size_t n = characters(name);
    if (n < kMinName || n > kMaxName) throw Refusal(msg::kNameLength);
    if (blankAtEnds(name)) throw Refusal(msg::kFields);
    return name;
}

std::string validPassword(const Request& request, const char* member) {
    std::string pass = request.text(member, kMaxPassword);
    if (pass.empty()) throw Refusal(msg::kFields);
    return pass;
}

// Searches all rows, built-in accounts included, unlike storedBy(). `except` lets an account keep
// its own name; callers pass 0 when there is no account to leave out.
bool nameTaken(Database& db, const std::string& name, std::int64_t except) {
    Query q(db, "SELECT id FROM usuarios WHERE nombre = ? AND id <> ?");
    q.with(name, except);
    return q.next();
}

// A new session of `user` on this installation: the token goes into the reply, its digest into
// the store. An earlier session of the account on the same installation is ended.
void openSession(Context& ctx, std::int64_t user) {
    std::string os = ctx.request.optionalText("os", 32).value_or("");
    std::string token = secrets::newToken();
    // Without a device id the earlier session of this installation cannot be told apart, so none
    // is ended.
    if (!ctx.device.empty()) {
        Query(ctx.db, "DELETE FROM sesiones WHERE usuario = ? AND dispositivo = ?").with(user, ctx.device).run();
    }
    Query(ctx.db, "INSERT INTO sesiones (token, usuario, dispositivo, creada) VALUES (?, ?, ?, ?)")
        .with(secrets::tokenDigest(token), user, ctx.device, ctx.now)
        .run();
    // One row per account and device: a later login refreshes it, and a request without "os"
    // overwrites the stored value with "".
    Query(ctx.db,
          "INSERT INTO dispositivos (usuario, dispositivo, os, visto) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (usuario, dispositivo) DO UPDATE SET os = excluded.os, visto = excluded.visto")
        .with(user, ctx.device, os, ctx.now)
        .run();
    ctx.user = user;
    ctx.reply.field("idUsuario", user);
    ctx.reply.field("token", token);
}

// hasPassword keeps a NULL `clave` apart from a stored hash; accounts made as guests or by social
// login start without one.
struct Stored {
    std::int64_t id = 0;
    std::string name, hash, mail, socialId;
    bool hasPassword = false, guest = false;
};

// `where` is pasted into the SQL, so it must be a fixed condition with exactly one "?"; the value
// itself is bound. The bot = 0 filter keeps built-in accounts from being found, and so from being
// logged in to.
template <typename T>
std::optional<Stored> storedBy(Database& db, const char* where, const T& value) {
    Query q(db,
            std::string("SELECT id, nombre, clave, mail, id_fb, invitado FROM usuarios WHERE bot = 0 AND ") + where);
    q.with(value);
    if (!q.next()) return std::nullopt;
    Stored s;
    s.id = q.integer(0);
    s.name = q.text(1);
    s.hasPassword = !q.isNull(2);
    s.hash = q.text(2);
    s.mail = q.text(3);
    s.socialId = q.text(4);
    s.guest = q.integer(5) != 0;
    return s;
}

Stored storedUser(Context& ctx) {
    std::optional<Stored> s = storedBy(ctx.db, "id = ?", ctx.user);
    // The session's account is no longer among the ordinary ones, so the client is told that its
    // token is old.
    if (!s) throw Refusal(msg::kOldToken);
    return *s;
}

// The first `count` characters of valid UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
    // Each round passes one lead byte and then its continuation bytes (10xxxxxx), so no character
    // is split. For "ñu" and a count of 1, i ends at 2 and the result is "ñ".
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < count; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

std::string trimmed(std::string s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && blank(s[start])) ++start;
    return s.substr(start);
}

// A free name near `wanted`: cut to 13 characters, with digits in place of its end when taken.
std::string freeName(Context& ctx, const std::string& wanted) {
    // Trimmed again after the cut, which can end on a blank: "Gran Campeon 2000" is cut to "Gran
    // Campeon " and becomes "Gran Campeon".
    std::string base = trimmed(firstCharacters(trimmed(wanted), kMaxName));
    // Covers a missing or blank name too, which arrives here as "".
    if (characters(base) < kMinName) base = "Jugador";
    if (!nameTaken(ctx.db, base, 0)) return base;
    std::uniform_int_distribution<int> digits(1000, 9999);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = std::to_string(digits(ctx.random));
        // Four digits leave room for nine characters: "Gran Campeon" with 4821 gives "Gran
        // Camp4821", exactly 13.
        std::string candidate = firstCharacters(base, kMaxName - suffix.size()) + suffix;
        if (!nameTaken(ctx.db, candidate, 0)) return candidate;
    }
    throw Refusal(msg::kNameTaken);
}

void createGuest(Context& ctx) {
    std::uniform_int_distribution<int> digits(10000, 99999);
    std::string name;
    for (int attempt = 0; attempt < 100 && name.empty(); ++attempt) {
        // Eight letters and five digits make 13 characters, the longest name allowed. After 100
        // taken candidates freeName() tries shorter stems.
        std::string candidate = "Invitado" + std::to_string(digits(ctx.random));
        if (!nameTaken(ctx.db, candidate, 0)) name = candidate;
    }
    if (name.empty()) name = freeName(ctx, "Invitado");
    Query(ctx.db, "INSERT INTO usuarios (nombre, invitado, creado) VALUES (?, 1, ?)").with(name, ctx.now).run();
    // Read before openSession(), whose own inserts would change the last id.
    std::int64_t id = ctx.db.lastInsertId();
    ctx.reply.field("nombre", name);
    openSession(ctx, id);
}

void logIn(Context& ctx) {
    std::string name = ctx.request.text("nombre", kMaxName * 4);
    std::string pass = ctx.request.text("pass", kMaxPassword);
    std::optional<Stored> s = storedBy(ctx.db, "nombre = ?", name);
    // An unknown name, an account without a password and a wrong password get the same refusal, so
    // the reply does not tell which it was.
    if (!s || !s->hasPassword || !secrets::verifyPassword(pass, s->hash)) throw Refusal(msg::kLogin);
    ctx.reply.field("nombre", s->name).field("mail", s->mail);
    openSession(ctx, s->id);
}

void signUp(Context& ctx) {
    std::string name = validName(ctx.request, "nombre");
    std::string pass = validPassword(ctx.request, "pass");
    std::string mail = ctx.request.optionalText("mail", kMaxMail).value_or("");
    // On this path the mail sent is ignored and the stored account stays as it is.
    if (std::optional<Stored> s = storedBy(ctx.db, "nombre = ?", name)) {
        // The app sends a sign-up again when its reply went missing: the same name and password
        // sign in to the account made the first time.
        if (!s->hasPassword || !secrets::verifyPassword(pass, s->hash)) throw Refusal(msg::kNameTaken);
        ctx.reply.field("nombre", s->name);
        openSession(ctx, s->id);
        return;
    }
    if (nameTaken(ctx.db, name, 0)) throw Refusal(msg::kNameTaken);  // a built-in account's name
    Query(ctx.db, "INSERT INTO usuarios (nombre, clave, mail, creado) VALUES (?, ?, ?, ?)")
        .with(name, secrets::hashPassword(pass, ctx.options.hashIterations), mail, ctx.now)
        .run();
    std::int64_t id = ctx.db.lastInsertId();
    ctx.reply.field("nombre", name);
    openSession(ctx, id);
}

std::string socialId(const Request& request) {
    std::string id = request.text("idFB", kMaxSocialId);
    if (id.empty()) throw Refusal(msg::kFields);
    return id;
}

// The social network's login: the account of that social id, made the first time. (The app
// sends no proof from the network, so the server takes the id as given.)
void socialLogIn(Context& ctx) {
    std::string id = socialId(ctx.request);
    std::string wanted = ctx.request.optionalText("nombre", 100).value_or("");
    std::string mail = ctx.request.optionalText("mail", kMaxMail).value_or("");
    // The name and mail sent matter only the first time; later logins answer with the stored name
    // and change neither.
    std::optional<Stored> s = storedBy(ctx.db, "id_fb = ?", id);
    if (!s) {
        std::string name = freeName(ctx, wanted);
        Query(ctx.db, "INSERT INTO usuarios (nombre, mail, id_fb, creado) VALUES (?, ?, ?, ?)")
            .with(name, mail, id, ctx.now)
            .run();
        // Only the fields used below are filled in; the rest keep their defaults.
        s = Stored{};
        s->id = ctx.db.lastInsertId();
        s->name = name;
    }
    ctx.reply.field("nombre", s->name).field("idFB", id);
    openSession(ctx, s->id);
}

void saveSocialId(Context& ctx) {
    std::string id = socialId(ctx.request);
    std::optional<Stored> owner = storedBy(ctx.db, "id_fb = ?", id);
    // Sending the account's own id again is accepted. A new id replaces the one stored before.
    if (owner && owner->id != ctx.user) throw Refusal(msg::kSocialIdUsed);
    Query(ctx.db, "UPDATE usuarios SET id_fb = ? WHERE id = ?").with(id, ctx.user).run();
    ctx.reply.field("idFB", id);
}

// No mail is sent here: the request is kept, with the account it names when name and mail fit.
void recoverPassword(Context& ctx) {
    std::string name = ctx.request.text("nombre", kMaxName * 4);
    std::string mail = ctx.request.text("mail", kMaxMail);
    std::optional<Stored> s = storedBy(ctx.db, "nombre = ?", name);
    Query q(ctx.db, "INSERT INTO recuperaciones (nombre, mail, usuario, fecha) VALUES (?, ?, ?, ?)");
    // Values are bound in column order, so exactly one of the two branches must fill `usuario`
    // before the date follows.
    q.with(name, mail);
    // An account without a mail never fits, even when the request's mail is empty too.
    if (s && !s->mail.empty() && s->mail == mail) {
        q.bind(s->id);
    } else {
        q.bindNull();
    }
    q.with(ctx.now).run();
}

void rename(Context& ctx) {
    Stored me = storedUser(ctx);
    std::string name = validName(ctx.request, "nombreNuevo");
    // The account itself is left out, so keeping the current name is no conflict.
    if (nameTaken(ctx.db, name, ctx.user)) throw Refusal(msg::kNameTaken);
    // The request chooses the branch, but the stored guest flag decides whether it is allowed. A
    // guest that does not ask for this ends in the other branch, where it is refused for having no
    // password.
    if (ctx.request.optionalInteger("invitado", 0, 1).value_or(0) == 1) {
        // A guest account becomes a named one: its name and its first password.
        if (!me.guest) throw Refusal(msg::kPassword);
        std::string pass = validPassword(ctx.request, "passNuevo");
        Query(ctx.db, "UPDATE usuarios SET nombre = ?, clave = ?, invitado = 0 WHERE id = ?")
            .with(name, secrets::hashPassword(pass, ctx.options.hashIterations), ctx.user)
            .run();
    } else {
        std::string pass = ctx.request.text("pass", kMaxPassword);
        if (!me.hasPassword || !secrets::verifyPassword(pass, me.hash)) throw Refusal(msg::kPassword);
        // A missing mail keeps the stored one, while an empty mail that is sent clears it.
        std::string mail = ctx.request.optionalText("mail", kMaxMail).value_or(me.mail);
        Query(ctx.db, "UPDATE usuarios SET nombre = ?, mail = ? WHERE id = ?").with(name, mail, ctx.user).run();
    }
    ctx.reply.field("nombre", name);
}

void changePassword(Context& ctx) {
    Stored me = storedUser(ctx);
    std::string pass = ctx.request.text("pass", kMaxPassword);
    std::string fresh = validPassword(ctx.request, "passNuevo");
    // An account without a password is refused here, so this action cannot give it a first one.
    if (!me.hasPassword || !secrets::verifyPassword(pass, me.hash)) throw Refusal(msg::kPassword);
    Query(ctx.db, "UPDATE usuarios SET clave = ? WHERE id = ?")
        .with(secrets::hashPassword(fresh, ctx.options.hashIterations), ctx.user)
        .run();
}

}  // namespace

// The kSession actions work on ctx.user and need it set beforehand. The kOpen ones find or create
// the account from the request, and all of them but the password recovery finish by opening a
// session. The keys are the action names requests are matched by, so renaming one breaks its
// callers.
void addAccountActions(ActionTable& table) {
    table["crear_invitado"] = {Access::kOpen, createGuest};
    table["login"] = {Access::kOpen, logIn};
    table["crear_usuario_sin_correo"] = {Access::kOpen, signUp};
    table["login_fb"] = {Access::kOpen, socialLogIn};
    table["recuperar_contrasena_con_correo"] = {Access::kOpen, recoverPassword};
    table["guardar_id_fb"] = {Access::kSession, saveSocialId};
    table["modificar_nombreusuario_con_clave"] = {Access::kSession, rename};
    table["modificar_clave_con_clave"] = {Access::kSession, changePassword};
}

}  // namespace gameserver
