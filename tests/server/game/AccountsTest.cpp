// Accounts and sessions: guests, sign-up and login, social ids, changes of name and password.
#include <gtest/gtest.h>

#include "Harness.h"
#include "server/game/Database.h"
#include "server/game/Secrets.h"

namespace gameserver::testing {
namespace {

// Each test gets a new fixture, so the names and social ids one test takes are free again in the
// next.
class Accounts : public ::testing::Test {
protected:
    // Declared before client, because members are initialised in this order and the reference is
    // taken from the server.
    TestServer server;
    Client& client = server.client();

    // Passes the members of a request without the outer braces. The installation id and the token
    // travel as separate arguments, and the token is empty because a login has no session yet.
    // Values are pasted in unescaped, so a quote or a backslash in a name or password would break
    // the JSON.
    Reply login(const std::string& name, const std::string& pass, const std::string& device = "") {
        return client.send(R"("nombre":")" + name + R"(","pass":")" + pass + R"(","os":"android","accion":"login")",
                           device, "");
    }
    // Returns the raw reply, so a test can look at a refusal; client.signUp is used where the new
    // account itself is wanted. The mail is the same for each caller, so tests that care about the
    // mail write their own request.
    Reply signUpReply(const std::string& name, const std::string& pass) {
        return client.send(R"("nombre":")" + name + R"(","pass":")" + pass +
                               R"(","mail":"a@b.es","os":"android","accion":"crear_usuario_sin_correo")",
                           "", "");
    }
    // Asks for the player's own data, an action that needs a session, so a refusal here means that
    // the token of `a` no longer works.
    bool live(const Account& a) { return client.act(a, "datos_principal").ok(); }
};

TEST_F(Accounts, AGuestGetsAnIdAUniqueShortNameAndALiveToken) {
    Account a = client.guest("dev-a");
    Account b = client.guest("dev-b");
    EXPECT_GT(a.id, 15);  // after the built-in accounts
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.name, b.name);
    // 13 is also the longest name a sign-up may choose, so a generated name keeps to the same
    // limit.
    EXPECT_LE(a.name.size(), 13u);
    EXPECT_EQ(a.token.size(), 64u);
    EXPECT_NE(a.token, b.token);
    EXPECT_TRUE(live(a));
    EXPECT_TRUE(live(b));
}

TEST_F(Accounts, SignUpThenLogInGivesTheSameAccountAndAFreshToken) {
    Account a = client.signUp("Lucia", "s3creta", "dev-1");
    Reply r = login("lucia", "s3creta", "dev-2");  // names compare without case
    ASSERT_TRUE(r.ok()) << r.raw();
    EXPECT_EQ(r.integer("idUsuario"), a.id);
    // The reply carries the name as it was signed up, not as it was typed at this login.
    EXPECT_EQ(r.text("nombre"), "Lucia");
    EXPECT_TRUE(r.has("mail"));
    EXPECT_NE(r.text("token"), a.token);
    EXPECT_TRUE(live(a));  // a session on another installation stays

    // A wrong password and an unknown name get the same message, so a caller cannot find out from
    // it which names exist.
    EXPECT_EQ(login("Lucia", "otra").message(), "error_login");
    EXPECT_EQ(login("Nadie", "s3creta").message(), "error_login");
}

TEST_F(Accounts, ASignUpSentAgainSignsInAndATakenNameIsRefused) {
    Account a = client.signUp("Tomas", "uno");
    // Same name and same password: this counts as a repeat of the sign-up, as when the first reply
    // was lost, and leads to the existing account.
    Reply again = signUpReply("Tomas", "uno");
    ASSERT_TRUE(again.ok()) << again.raw();
    EXPECT_EQ(again.integer("idUsuario"), a.id);
    // The other case still means the same name, and the password differs, so this is a stranger
    // asking for a taken name.
    EXPECT_EQ(signUpReply("TOMAS", "dos").message(), "error_usuario_existe");
    EXPECT_EQ(signUpReply("Marta", "x").message(), "error_usuario_existe");  // a built-in account
    // A guest's name is taken too, though a guest has no password to sign in with.
    Account g = client.guest();
    EXPECT_EQ(signUpReply(g.name, "x").message(), "error_usuario_existe");
}

TEST_F(Accounts, NamesHaveThreeToThirteenCharacters) {
    struct Case {
        std::string name;
        const char* message;
    };
    // Both limits are tried from each side: 2 and 14 characters are refused, 3 and 13 are taken.
    // Length counts characters, not bytes, and the leading space is refused as a bad member
    // although its 4 characters would fit.
    const Case cases[] = {
        {"ab", "error_usuario_corto_largo"},
        {"abc", ""},
        {"abcdefghijklm", ""},
        {"abcdefghijklmn", "error_usuario_corto_largo"},
        {"ñññññññññññññ", ""},  // 13 characters, 26 bytes
        {" ana", "error_campos"},
        {"", "error_usuario_corto_largo"},
    };
    for (const Case& c : cases) {
        Reply r = signUpReply(c.name, "clave");
        EXPECT_EQ(r.message(), c.message) << c.name;
        // An empty message in the table stands for success, so the reply has to be ok exactly when
        // no message is expected.
        EXPECT_EQ(r.ok(), std::string(c.message).empty()) << c.name;
    }
    // The name is long enough and free, which leaves the empty password as the reason.
    EXPECT_EQ(signUpReply("Pedro", "").message(), "error_campos");
}

TEST_F(Accounts, PasswordsAreStoredAsSaltedHashes) {
    // Two accounts share one password, so equal hashes would show that the salt is missing or
    // fixed.
    client.signUp("Ana", "misterio");
    client.signUp("Eva", "misterio");
    // Rows are read from the store itself, past the server's actions, to see what was really
    // written.
    Database db(server.database(), true);
    Query q(db, "SELECT clave FROM usuarios WHERE nombre IN ('Ana', 'Eva')");
    std::vector<std::string> hashes;
    while (q.next()) hashes.push_back(q.text(0));
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_NE(hashes[0], hashes[1]);  // a salt of its own each
    for (const std::string& h : hashes) {
        // The count of 1000 is part of the stored text. It differs from the default of 600000, so
        // verification has to take the count from the hash and not from a constant.
        EXPECT_EQ(h.rfind("pbkdf2-sha256$1000$", 0), 0u) << h;
        EXPECT_EQ(h.find("misterio"), std::string::npos);
    }
    // The store keeps digests of the tokens, not the tokens.
    Account g = client.guest();
    Query t(db, "SELECT token FROM sesiones WHERE usuario = ?");
    t.with(g.id);
    ASSERT_TRUE(t.next());
    // Comparing with tokenDigest ties the stored form to the function; a token kept as plain text
    // would not match it.
    EXPECT_EQ(t.text(0), secrets::tokenDigest(g.token));
}

TEST(Secrets, AHashVerifiesItsPasswordOnlyWhateverItsIterationCount) {
    // Two counts in one test show that hashes made under different settings keep working side by
    // side.
    std::string slow = secrets::hashPassword("clave", 600000);  // the default count
    std::string fast = secrets::hashPassword("clave", 10);
    EXPECT_TRUE(secrets::verifyPassword("clave", slow));
    EXPECT_TRUE(secrets::verifyPassword("clave", fast));
    EXPECT_FALSE(secrets::verifyPassword("Clave", fast));
    // Malformed hashes must give a plain false, neither a match nor an exception: an empty text, a
    // third field of "zz", another scheme name and a count of zero.
    for (const char* broken : {"", "pbkdf2-sha256$10$zz$00", "md5$1$00$00", "pbkdf2-sha256$0$00$00"}) {
        EXPECT_FALSE(secrets::verifyPassword("clave", broken)) << broken;
    }
}

TEST_F(Accounts, EveryOtherActionNeedsTheLiveTokenOfItsAccount) {
    Account a = client.guest("dev-a");
    Account b = client.guest("dev-b");
    // All three variants keep the id of `a` and change only the token. This one carries a token
    // that is live but belongs to `b`, so it is not enough for a token to exist; it has to be that
    // account's.
    Account wrongToken = a;
    wrongToken.token = b.token;
    Account noToken = a;
    noToken.token = "";
    Account unknown = a;
    // Has the 64 characters of a real token, so its length cannot be the reason for the refusal.
    unknown.token = std::string(64, '0');
    for (const Account& who : {wrongToken, noToken, unknown}) {
        EXPECT_EQ(client.act(who, "datos_principal").message(), "old_token");
        EXPECT_EQ(client.act(who, "listar_amigos").message(), "old_token");
    }
    // The token as a number, and no "idUsuario" at all.
    EXPECT_EQ(
        client.post(R"({"idUsuario":)" + std::to_string(a.id) + R"(,"accion":"datos_principal","token":5})").message(),
        "old_token");
    // The token is live here, but without an id there is no account to compare it with, so the
    // request counts as incomplete rather than as an old session.
    EXPECT_EQ(client.send(R"("accion":"datos_principal")", "", a.token).message(), "error_campos");
}

TEST_F(Accounts, EveryActionOfASignedInPlayerChecksTheSessionFirst) {
    const char* signedIn[] = {"datos_principal",
                              "terminar_partida",
                              "eliminar_partida",
                              "eliminar_partida_aleatoria",
                              "rechazar_partida",
                              "obtener_estadis_totales",
                              "aceptar_partida",
                              "buscar_posibles_amigos",
                              "partida_aleatoria",
                              "partida_con_usuario_fb",
                              "partida_usuario",
                              "partida_revancha",
                              "partida_fin",
                              "listar_amigos",
                              "listar_amigos_brelquist",
                              "listar_enemigos",
                              "nuevo_amigo",
                              "nuevo_enemigo",
                              "toma_jugada",
                              "listado_partidas_terminadas_unico",
                              "dame_palabra",
                              "aviso_partida_tiempo_real",
                              "partida_nombrefb",
                              "eliminar_partidas_terminadas",
                              "eliminar_amigo",
                              "eliminar_enemigo",
                              "modificar_clave_con_clave",
                              "info_partida",
                              "mostrar_chat_nuevo",
                              "guardar_chat_nuevo",
                              "modificar_nombreusuario_con_clave",
                              "obtener_estadis_top_ganadas",
                              "obtener_estadis_top_puntos",
                              "obtener_estadis_top_paneles",
                              "obtener_estadis_top_porcentaje",
                              "ding",
                              "me_molesta",
                              "guardar_id_fb"};
    // One live session serves the whole loop. An action that ended it would make the next one
    // answer "old_token" and fail there.
    Account a = client.guest("dev-a");
    Account stale = a;
    stale.token = "caducado";
    for (const char* action : signedIn) {
        // The members name a game that this account does not have. Getting "old_token" rather than
        // a complaint about the game shows that the session is checked before the members are
        // used.
        EXPECT_EQ(client.act(stale, action, R"("idPartida":"1","idJugador2":1)").message(), "old_token") << action;
        // With a live session and none of its members, a refusal that names the fault.
        Reply bare = client.act(a, action);
        EXPECT_NE(bare.message(), "old_token") << action;
        // "error_servidor" would mean that a missing member got past the checks of the action and
        // failed further in. Actions that need no members may succeed here.
        EXPECT_NE(bare.message(), "error_servidor") << action;
    }
    // The sign-in actions need no session, and refuse a request without their members.
    for (const char* action : {"login", "crear_usuario_sin_correo", "login_fb", "recuperar_contrasena_con_correo"}) {
        EXPECT_EQ(client.send(std::string(R"("accion":")") + action + "\"", "", "").message(), "error_campos")
            << action;
    }
    // Actions the app defines but never sends, and any other text, are no actions here.
    for (const char* action : {"modificar_mail", "accion_token", "avisar_brelquist_torvi", "", "LOGIN"}) {
        // Sent with a live session, so the refusal can only concern the action. "LOGIN" shows that
        // action names, unlike player names, are compared with their case.
        EXPECT_EQ(client.act(a, action).message(), "error_accion") << action;
    }
}

TEST_F(Accounts, ANewSignInOnTheSameInstallationEndsTheOldSession) {
    // The installation id "movil" is the same in both sign-ins, and this is what makes the second
    // replace the first.
    Account first = client.signUp("Rosa", "clave", "movil");
    Reply again = login("Rosa", "clave", "movil");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(client.act(first, "datos_principal").message(), "old_token");
    // A copy with only the token changed: the account is the same, and its new session works while
    // the old one is refused.
    Account second = first;
    second.token = again.text("token");
    EXPECT_TRUE(live(second));
    // Without an installation id, sessions never end one another.
    Account noDevice1 = client.signUp("Luis", "clave");
    ASSERT_TRUE(login("Luis", "clave").ok());
    EXPECT_TRUE(live(noDevice1));
}

TEST_F(Accounts, TheSocialLoginFindsOrMakesTheAccountOfItsId) {
    // The mail is sent empty, so these logins also show that a social account does not need one.
    auto socialLogin = [&](const std::string& id, const std::string& name) {
        return client.send(
            R"("idFB":")" + id + R"(","nombre":")" + name + R"(","mail":"","os":"android","accion":"login_fb")", "",
            "");
    };
    Reply first = socialLogin("fb-100", "Maria del Carmen Lopez");
    ASSERT_TRUE(first.ok()) << first.raw();
    EXPECT_EQ(first.text("nombre"), "Maria del Car");  // cut to 13 characters
    EXPECT_EQ(first.text("idFB"), "fb-100");
    // Found by its id alone: the new name in the request neither creates a second account nor
    // renames the first.
    Reply again = socialLogin("fb-100", "Otro nombre");
    EXPECT_EQ(again.integer("idUsuario"), first.integer("idUsuario"));
    EXPECT_EQ(again.text("nombre"), "Maria del Car");
    // Another person of the same name gets digits in place of the name's end.
    Reply other = socialLogin("fb-200", "Maria del Carmen");
    ASSERT_TRUE(other.ok());
    EXPECT_NE(other.text("nombre"), "Maria del Car");
    // The first 9 characters must survive, so with a limit of 13 at most 4 are left for the
    // digits.
    EXPECT_EQ(other.text("nombre").rfind("Maria del", 0), 0u);
    EXPECT_EQ(socialLogin("", "x").message(), "error_campos");

    // Saving a social id: one's own, or a free one; never another's.
    Account a = client.guest();
    Reply saved = client.act(a, "guardar_id_fb", R"("idFB":"fb-300","nombre":"x","mail":"")");
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.text("idFB"), "fb-300");
    // A social login with the saved id now leads to the guest's own account instead of making a
    // new one.
    EXPECT_EQ(socialLogin("fb-300", "x").integer("idUsuario"), a.id);
    // "fb-100" belongs to the first account of this test, so it is refused even to a player with a
    // live session.
    EXPECT_EQ(client.act(a, "guardar_id_fb", R"("idFB":"fb-100","nombre":"x","mail":"")").message(), "error_fb_usado");
}

TEST_F(Accounts, AGuestBecomesANamedAccountWithItsFirstPassword) {
    Account g = client.guest();
    // The guest form sets "invitado" to 1 and sends no "pass", since a guest has no password to
    // prove.
    Reply r = client.act(g, "modificar_nombreusuario_con_clave",
                         R"("nombre":")" + g.name + R"(","nombreNuevo":"Gabriel","passNuevo":"nueva","invitado":1)");
    ASSERT_TRUE(r.ok()) << r.raw();
    Reply in = login("Gabriel", "nueva");
    ASSERT_TRUE(in.ok());
    // The id stays the same, so whatever is tied to the guest's account stays with the named one.
    EXPECT_EQ(in.integer("idUsuario"), g.id);
    // Once named, the guest form no longer applies: changes need the password.
    EXPECT_EQ(client
                  .act(g, "modificar_nombreusuario_con_clave",
                       R"("nombre":"Gabriel","nombreNuevo":"Gabi","passNuevo":"x","invitado":1)")
                  .message(),
              "error_clave");
}

TEST_F(Accounts, ANameChangeNeedsThePasswordAndAFreeName) {
    Account a = client.signUp("Julia", "clave");
    client.signUp("Marcos", "clave");
    // Each request gives "Julia" as the current name, so the refusals must come first; after the
    // one successful change that name is out of date.
    auto rename = [&](const std::string& name, const std::string& pass) {
        return client.act(
            a, "modificar_nombreusuario_con_clave",
            R"("nombre":"Julia","nombreNuevo":")" + name + R"(","pass":")" + pass + R"(","mail":"julia@correo.es")");
    };
    // "Juli" is free and long enough, so the wrong password is the only fault. The two lines after
    // it likewise have one fault each.
    EXPECT_EQ(rename("Juli", "mala").message(), "error_clave");
    EXPECT_EQ(rename("marcos", "clave").message(), "error_usuario_existe");
    EXPECT_EQ(rename("J", "clave").message(), "error_usuario_corto_largo");
    ASSERT_TRUE(rename("Juli", "clave").ok());
    Reply in = login("Juli", "clave");
    ASSERT_TRUE(in.ok());
    // The mail travelled with the name change and was stored with it.
    EXPECT_EQ(in.text("mail"), "julia@correo.es");
}

TEST_F(Accounts, APasswordChangeNeedsTheOldOne) {
    Account a = client.signUp("Sara", "vieja");
    auto change = [&](const std::string& old, const std::string& fresh) {
        return client.act(a, "modificar_clave_con_clave",
                          R"("nombre":"Sara","pass":")" + old + R"(","passNuevo":")" + fresh + "\"");
    };
    EXPECT_EQ(change("otra", "nueva").message(), "error_clave");
    // The old password is right here, so the empty new one is what gets refused. The next change
    // still uses "vieja", which shows that neither refusal altered anything.
    EXPECT_EQ(change("vieja", "").message(), "error_campos");
    ASSERT_TRUE(change("vieja", "nueva").ok());
    EXPECT_FALSE(login("Sara", "vieja").ok());
    EXPECT_TRUE(login("Sara", "nueva").ok());
}

TEST_F(Accounts, APasswordRecoveryIsRecordedAndAnsweredAlike) {
    // Written out instead of using signUpReply, because the recovery below has to give the same
    // mail as the account.
    client.send(
        R"("nombre":"Ines","pass":"x","mail":"ines@correo.es","os":"android","accion":"crear_usuario_sin_correo")", "",
        "");
    EXPECT_TRUE(
        client.send(R"("nombre":"Ines","mail":"ines@correo.es","accion":"recuperar_contrasena_con_correo")", "", "")
            .ok());
    // Whether the account exists is not told.
    EXPECT_TRUE(
        client.send(R"("nombre":"Nadie","mail":"x@y.es","accion":"recuperar_contrasena_con_correo")", "", "").ok());
    Database db(server.database(), true);
    // The second column is 1 when the request was matched to an account and 0 when it was not.
    // Ordering by id puts Ines, who asked first, in the first row.
    Query q(db, "SELECT nombre, usuario IS NOT NULL FROM recuperaciones ORDER BY id");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), "Ines");
    EXPECT_EQ(q.integer(1), 1);
    ASSERT_TRUE(q.next());
    // The request for an unknown name is recorded as well, only without an account; the difference
    // shows in the store and not in the reply.
    EXPECT_EQ(q.integer(1), 0);
}

TEST_F(Accounts, TheLogNamesActionsAndAccountsButNoSecret) {
    Account a = client.signUp("Pilar", "contrasenya");
    login("Pilar", "contrasenya");
    // A failed login is included because a wrong password is often a near miss of the real one and
    // must stay out of the log too.
    login("Pilar", "equivocada");
    client.act(a, "datos_principal");
    // Without this check an empty log would pass the loop below without testing anything.
    ASSERT_FALSE(server.logLines().empty());
    bool sawLogin = false;
    for (const std::string& line : server.logLines()) {
        EXPECT_EQ(line.find("contrasenya"), std::string::npos) << line;
        EXPECT_EQ(line.find("equivocada"), std::string::npos) << line;
        EXPECT_EQ(line.find(a.token), std::string::npos) << line;
        // One line naming the action is enough, so the result is gathered over all lines and
        // checked after the loop.
        sawLogin = sawLogin || line.find("login") != std::string::npos;
    }
    EXPECT_TRUE(sawLogin);
}

}  // namespace
}  // namespace gameserver::testing
