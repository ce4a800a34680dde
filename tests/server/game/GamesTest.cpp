// Turn-based games through the server's actions: invitations, moves and their rules, the end of
// a game and the answers to it, random pairing, deletion and the deadlines.
#include <gtest/gtest.h>

#include "Harness.h"
#include "server/game/Database.h"

namespace gameserver::testing {
namespace {

// Runs a server with two guests, Alice and Bob, and gives the tests short forms for reading a
// game, moving in it and finding the list it is in. Derived fixtures change the server's options
// through the constructor.
class Games : public ::testing::Test {
protected:
    // A derived fixture's tweak replaces the default one and is not added to it, so each has to
    // set botDelaySeconds again.
    explicit Games(const std::function<void(Options&)>& tweak = [](Options& o) { o.botDelaySeconds = -1; })
        : server(tweak) {}

    // The order of these four members matters: the client comes from the server, and both guests
    // are signed in through the client.
    TestServer server;
    Client& client = server.client();
    Account alice = client.guest("a");
    Account bob = client.guest("b");

    Reply lists(const Account& who) { return client.act(who, "datos_principal"); }
    // Expects success but does not stop the test. Where a refusal is the expected answer, tests
    // call client.game instead.
    Reply game(const Account& who, const std::string& id) {
        Reply r = client.game(who, id);
        EXPECT_TRUE(r.ok()) << r.raw();
        return r;
    }
    Reply play(const Account& who, const std::string& id, const Turn& turn) {
        // The move is built from the game as `who` sees it now, so it carries the current round
        // and turn. A test that needs an outdated move has to keep its own members, as the one for
        // repeated moves does.
        Reply before = game(who, id);
        return client.act(who, "toma_jugada", moveMembers(before.root(), turn));
    }
    // A number of the game `id` in `list`; a failure when the game is not there.
    std::int64_t field(const Reply& r, const char* list, const std::string& id, const char* name) {
        const rapidjson::Value* g = r.game(list, id);
        if (!g) {
            ADD_FAILURE() << id << " is not in " << list;
            // The failure is recorded already; -999 only lets the test go on, and it equals none
            // of the values the tests expect.
            return -999;
        }
        return integer(*g, name);
    }
    // The list of `who` that holds the game, or "".
    std::string listOf(const Account& who, const std::string& id) {
        // Asks for the lists anew on each call, so the answer reflects what the other player has
        // done in the meantime.
        Reply r = lists(who);
        for (const char* l :
             {"listaJugadasMias", "listaJugadasOtro", "listaJugadasPendientes", "listaJugadasTerminadas"}) {
            if (r.game(l, id)) return l;
        }
        return "";
    }
    // Alice invites Bob, who accepts: a running game with Alice to play.
    std::string running() {
        // Bob accepts before any move is made, so the turn is still Alice's, as the inviter. Many
        // tests build on this starting point.
        std::string id = client.invite(alice, bob);
        EXPECT_TRUE(client.act(bob, "aceptar_partida", R"("idPartida":")" + id + "\"").ok());
        return id;
    }
    // Each round solved by the player on turn, with these points.
    void solveRounds(const std::string& id, int rounds, std::int64_t alicePoints, std::int64_t bobPoints) {
        for (int i = 0; i < rounds; ++i) {
            // "tuturno" is read from Alice's view, where 1 means her turn and anything else Bob's.
            // Since each solved word passes the turn, four rounds from a new game go Alice, Bob,
            // Alice, Bob.
            const Account& mover = integer(game(alice, id).root(), "tuturno") == 1 ? alice : bob;
            Turn t;
            t.solve = true;
            // Comparing addresses works because mover is a reference to one of the two members; as
            // a copy it would always get Bob's points.
            t.points = &mover == &alice ? alicePoints : bobPoints;
            // A failed ASSERT leaves only this helper. The calling test goes on and fails at its
            // own checks.
            ASSERT_TRUE(play(mover, id, t).ok());
        }
    }
};

TEST_F(Games, AnInvitationIsPlayedAtOnceAndWaitsForItsAnswer) {
    Reply made =
        client.act(alice, "partida_usuario", R"("idioma":"en","nombre":"x","idJugador2":)" + std::to_string(bob.id));
    ASSERT_TRUE(made.ok()) << made.raw();
    EXPECT_EQ(made.message(), "crear_partida");
    std::string id = made.text("idPartida");
    // The new game at the root, as Alice sees it: hers to play, not pending yet.
    EXPECT_EQ(made.integer("estado"), 1);
    EXPECT_EQ(made.integer("tuturno"), 1);
    EXPECT_EQ(made.integer("tipoPendiente"), -1);
    EXPECT_EQ(made.integer("ganador"), -1);
    EXPECT_EQ(made.integer("ronda"), 1);
    EXPECT_EQ(made.integer("intentos"), 1);
    EXPECT_EQ(made.integer("jugador2"), bob.id);
    EXPECT_EQ(made.text("nombreContrincante"), bob.name);
    EXPECT_EQ(made.text("idioma"), "en");
    EXPECT_EQ(made.text("palabra").size(), 5u);
    EXPECT_EQ(texts(made.root(), "puntosPartida1"), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(made.text("mediaPalNaranja"), "-----");
    // The joker's position may vary from game to game, so only its range of 2 to 4 is checked.
    EXPECT_GE(made.integer("posComodin"), 2);
    EXPECT_LE(made.integer("posComodin"), 4);
    // ...and the lists, for the main screen.
    EXPECT_NE(made.game("listaJugadasMias", id), nullptr);
    EXPECT_EQ(made.integer("tiempoReal"), 1);

    // The reply gets a name because the pointer found in it refers to its contents; taken from a
    // temporary, it would dangle on the next line. Other tests keep their replies for the same
    // reason.
    Reply invitationList = lists(bob);
    const rapidjson::Value* invitation = invitationList.game("listaJugadasPendientes", id);
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(integer(*invitation, "tipoPendiente"), 2);
    EXPECT_EQ(integer(*invitation, "tuturno"), 0);
    EXPECT_EQ(text(*invitation, "palabra"), "");  // the word goes to the player on turn only
    EXPECT_EQ(text(*invitation, "nombreContrincante"), alice.name);

    // Alice may move before Bob has answered. Her move takes the game out of her own turn list and
    // into the pending one, where type 1 marks an invitation sent and type 2 one received.
    ASSERT_TRUE(play(alice, id, Turn{}).ok());
    Reply sentList = lists(alice);
    const rapidjson::Value* sent = sentList.game("listaJugadasPendientes", id);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(integer(*sent, "tipoPendiente"), 1);
    // Bob cannot play before he accepts, nor can Alice accept for him.
    EXPECT_EQ(play(bob, id, Turn{}).message(), "error_info_partida");
    EXPECT_EQ(client.act(alice, "aceptar_partida", R"("idPartida":")" + id + "\"").message(), "error_info_partida");

    ASSERT_TRUE(client.act(bob, "aceptar_partida", R"("idPartida":")" + id + "\"").ok());
    // The turn was passed while the invitation was pending, so accepting puts the game straight
    // into Bob's list of games to play.
    EXPECT_EQ(listOf(bob, id), "listaJugadasMias");
    EXPECT_EQ(listOf(alice, id), "listaJugadasOtro");
    EXPECT_EQ(client.act(bob, "aceptar_partida", R"("idPartida":")" + id + "\"").message(), "error_info_partida");
}

TEST_F(Games, EitherSideMayRefuseAnInvitation) {
    // Each pass makes a new invitation, since the first one is over once it has been refused.
    for (bool inviterRefuses : {true, false}) {
        std::string id = client.invite(alice, bob);
        const Account& refuser = inviterRefuses ? alice : bob;
        const Account& other = inviterRefuses ? bob : alice;
        ASSERT_TRUE(client.act(refuser, "rechazar_partida", R"("idPartida":")" + id + "\"").ok());
        // Whoever refuses no longer sees the game at all. The other player finds it among the
        // finished ones with state 4 and winner 0, meaning nobody.
        EXPECT_EQ(listOf(refuser, id), "");
        Reply gList = lists(other);
        const rapidjson::Value* g = gList.game("listaJugadasTerminadas", id);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(integer(*g, "estado"), 4);
        EXPECT_EQ(integer(*g, "ganador"), 0);
    }
    // A game under way is resigned, not refused.
    std::string id = running();
    EXPECT_EQ(client.act(bob, "rechazar_partida", R"("idPartida":")" + id + "\"").message(), "error_info_partida");
}

TEST_F(Games, AGameIsOnlyItsPlayersAndIsNamedByItsId) {
    Account carol = client.guest("c");
    // Alice has no part in this game, so she may do nothing with it although its id is real.
    std::string theirs = client.invite(bob, carol);
    struct Case {
        std::string members;
        const char* message;
    };
    // Two refusals are told apart. An id of valid form that is unknown or not Alice's gives
    // "error_info_partida", and "abc-_9" shows that letters, a hyphen and an underscore are valid.
    // A slash, an empty id, an id without quotes, one of 65 characters or none at all gives
    // "error_campos".
    const Case cases[] = {
        {R"("idPartida":")" + theirs + "\"", "error_info_partida"},
        {R"("idPartida":"999999")", "error_info_partida"},
        {R"("idPartida":"abc-_9")", "error_info_partida"},
        {R"("idPartida":"1/2")", "error_campos"},
        {R"("idPartida":"")", "error_campos"},
        {R"("idPartida":)" + theirs, "error_campos"},
        {R"("idPartida":")" + std::string(65, '1') + "\"", "error_campos"},
        {"", "error_campos"},
    };
    for (const char* action : {"info_partida", "ding", "terminar_partida", "rechazar_partida", "aceptar_partida",
                               "eliminar_partida", "partida_fin", "eliminar_partida_aleatoria"}) {
        for (const Case& c : cases) {
            // Every action gets every case, so the check of the id has to be the same whichever
            // action uses it.
            EXPECT_EQ(client.act(alice, action, c.members).message(), c.message) << action << " " << c.members;
        }
    }
    // A move on another's game, made from that game's own view.
    Reply carolsView = client.game(bob, theirs);
    EXPECT_EQ(client.act(alice, "toma_jugada", moveMembers(carolsView.root(), Turn{})).message(), "error_info_partida");
    EXPECT_EQ(listOf(bob, theirs), "listaJugadasMias");  // untouched
}

TEST_F(Games, AnUnsolvedTurnKeepsItsPointsAndGuessesAndPassesTheTurn) {
    std::string id = running();
    // The word is read from Alice's view because she is on turn; in Bob's it would be empty.
    std::string word = game(alice, id).text("palabra");
    Turn t;
    t.guesses = {wrongGuess(word, 0), wrongGuess(word, 1)};
    t.points = 250;
    // Four counts, one per kind of joker, which come back as numComodin0 to numComodin3: here 1 of
    // the first and 2 of the third.
    t.jokers = {1, 0, 2, 0};
    Reply after = play(alice, id, t);
    ASSERT_TRUE(after.ok()) << after.raw();
    // The reply is the game as the mover now sees it.
    EXPECT_EQ(after.integer("tuturno"), 0);
    EXPECT_EQ(after.text("palabra"), "");
    // The attempt counts turns, not guesses: two guesses in one turn raise it from 1 to 2.
    EXPECT_EQ(after.integer("intentos"), 2);
    EXPECT_EQ(texts(after.root(), "puntosPartida1"), (std::vector<std::string>{"250", "0", "0", "0"}));
    EXPECT_EQ(after.integer("numComodin0"), 1);
    EXPECT_EQ(after.integer("numComodin2"), 2);

    Reply bobs = game(bob, id);
    EXPECT_EQ(bobs.integer("tuturno"), 1);
    EXPECT_EQ(bobs.text("palabra"), word);
    EXPECT_EQ(bobs.integer("intentos"), 2);
    // Each player sees their own points as puntosPartida1 and the opponent's as puntosPartida2, so
    // Alice's 250 change sides in Bob's view.
    EXPECT_EQ(texts(bobs.root(), "puntosPartida2"), (std::vector<std::string>{"250", "0", "0", "0"}));
    EXPECT_EQ(bobs.integer("numComodin0"), 0);  // jokers are each player's own
    EXPECT_EQ(texts(bobs.root(), "palabrasPuestas"), t.guesses);

    Turn u;
    u.guesses = {wrongGuess(word, 2)};
    ASSERT_TRUE(play(bob, id, u).ok());
    std::vector<std::string> all = t.guesses;
    all.push_back(u.guesses[0]);
    // Guesses of both players pile up in the order they were made, here Alice's two and then Bob's
    // one, for as long as the word stays unsolved.
    EXPECT_EQ(texts(game(alice, id).root(), "palabrasPuestas"), all);  // the rows of the next board
}

TEST_F(Games, AMoveIsTakenOnlyFromThePlayerOnTurnAtTheCurrentTurn) {
    std::string id = running();
    Reply view = game(alice, id);
    // Kept from before the move, so that exactly the same request can be sent twice further down.
    std::string members = moveMembers(view.root(), Turn{});
    EXPECT_EQ(play(bob, id, Turn{}).message(), "error_info_partida");  // not his turn
    std::string stale = members;
    // The text "ronda":1 with its quotes is 9 characters long. Round 3 is not the current one, so
    // the move belongs to another moment of the game.
    stale.replace(stale.find("\"ronda\":1"), 9, "\"ronda\":3");
    EXPECT_EQ(client.act(alice, "toma_jugada", stale).message(), "error_info_partida");

    // The same move sent again (its reply was lost): taken once, answered with the game.
    ASSERT_TRUE(client.act(alice, "toma_jugada", members).ok());
    Reply again = client.act(alice, "toma_jugada", members);
    ASSERT_TRUE(again.ok()) << again.raw();
    // A repeat taken as a new move would have raised this to 3 or been refused, since it is Bob's
    // turn by now. The reply is the game as it stands after the first.
    EXPECT_EQ(again.integer("intentos"), 2);
    EXPECT_EQ(game(bob, id).integer("intentos"), 2);
    EXPECT_EQ(game(bob, id).integer("tuturno"), 1);
}

TEST_F(Games, AMoveOfTheWrongShapeIsRefusedAndChangesNothing) {
    std::string id = running();
    Reply view = game(alice, id);
    // An empty Turn gives an unsolved move with no guesses and 100 points in the first round. The
    // replacements below rely on these exact texts.
    std::string good = moveMembers(view.root(), Turn{});
    // Starts from a new copy of the good move each time, so every variant has a single fault. The
    // check on the position catches a fragment that no longer matches what moveMembers writes.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string m = good;
        std::size_t at = m.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return m.replace(at, from.size(), to);
    };
    // Covers an array that is too short or empty, a flag of 2, text where a number belongs,
    // negative points, guesses with a digit or in capitals, and a plain text in place of the list
    // of guesses.
    const std::string broken[] = {
        with(R"("puntosVerde":[0,0,0,0])", R"("puntosVerde":[0,0,0])"),
        with(R"("puntosVerde":[0,0,0,0])", R"("puntosVerde":[0,2,0,0])"),
        with(R"("acertada":0)", R"("acertada":2)"),
        with(R"("numComodin1":0)", R"("numComodin1":"x")"),
        with(R"("puntosPartida1":[100,0,0,0])", R"("puntosPartida1":[-5,0,0,0])"),
        with(R"("puntosPartida1":[100,0,0,0])", R"("puntosPartida1":[])"),
        with(R"("palabrasPuestas":[])", R"("palabrasPuestas":["casas1"])"),
        with(R"("palabrasPuestas":[])", R"("palabrasPuestas":["CASAS"])"),
        with(R"("palabrasPuestas":[])", R"("palabrasPuestas":"casas")"),
        with(R"("ronda":1)", R"("ronda":"uno")"),
        // Solved, but the last guess is not the word.
        with(R"("acertada":0)", R"("acertada":1)"),
    };
    for (const std::string& m : broken) {
        EXPECT_EQ(client.act(alice, "toma_jugada", m).message(), "error_campos") << m;
    }
    // Attempt 1 and Alice's turn, as at the start: a refused move must not be stored even in part.
    Reply unchanged = game(alice, id);
    EXPECT_EQ(unchanged.integer("intentos"), 1);
    EXPECT_EQ(unchanged.integer("tuturno"), 1);
}

TEST_F(Games, ASolvedWordOpensTheNextRoundForTheOtherPlayer) {
    std::string id = running();
    std::string first = game(alice, id).text("palabra");
    Turn t;
    t.solve = true;
    t.points = 700;
    Reply after = play(alice, id, t);
    ASSERT_TRUE(after.ok()) << after.raw();
    // Solving raises the round and puts the attempt back to 1, whereas an unsolved turn raises
    // only the attempt.
    EXPECT_EQ(after.integer("ronda"), 2);
    EXPECT_EQ(after.integer("intentos"), 1);
    EXPECT_EQ(after.text("palabraResuelta"), "");  // the solver is not told his own word
    // One place per round, four in all, filled as the words are solved; the rest stay empty, so
    // the reply gives away nothing about the next word.
    EXPECT_EQ(texts(after.root(), "palabrasPartida"), (std::vector<std::string>{first, "", "", ""}));

    Reply bobs = game(bob, id);
    EXPECT_EQ(bobs.integer("tuturno"), 1);
    EXPECT_EQ(bobs.text("palabraResuelta"), first);
    std::string second = bobs.text("palabra");
    EXPECT_EQ(second.size(), 5u);
    EXPECT_NE(second, first);
    // The new word starts on an empty board, without the rows or the marks of the last one.
    EXPECT_TRUE(texts(bobs.root(), "palabrasPuestas").empty());
    EXPECT_EQ(texts(bobs.root(), "puntosVerde"), (std::vector<std::string>{"0", "0", "0", "0"}));
    // Shown until his next move.
    ASSERT_TRUE(play(bob, id, Turn{}).ok());
    EXPECT_EQ(game(bob, id).text("palabraResuelta"), "");
}

TEST_F(Games, TheStealJokerTakesTheOtherPlayersPointsOfTheRound) {
    std::string id = running();
    Turn first;
    // These 300 points are what Bob takes in the next move.
    first.points = 300;
    ASSERT_TRUE(play(alice, id, first).ok());
    Turn steal;
    steal.steal = true;
    // A move reports the player's full points for the round, so the stolen ones are already in the
    // 450. The server then has to set Alice's to 0, or the 300 would count twice.
    steal.points = 450;  // his 150 and the 300 taken
    ASSERT_TRUE(play(bob, id, steal).ok());
    Reply alices = game(alice, id);
    // Only the player who lost the points is told, and only until she has moved, as the last check
    // shows.
    EXPECT_EQ(alices.integer("hayRoboPuntos"), 1);
    EXPECT_EQ(texts(alices.root(), "puntosPartida1")[0], "0");
    EXPECT_EQ(texts(alices.root(), "puntosPartida2")[0], "450");
    EXPECT_EQ(game(bob, id).integer("hayRoboPuntos"), 0);
    Turn next;
    next.points = 100;
    ASSERT_TRUE(play(alice, id, next).ok());
    EXPECT_EQ(game(alice, id).integer("hayRoboPuntos"), 0);
}

// The same game with a limit of three unsolved turns for each word, low enough to be reached with
// a few moves.
class GamesRenewing : public Games {
protected:
    GamesRenewing()
        : Games([](Options& o) {
              o.botDelaySeconds = -1;
              o.renewAfterTurns = 3;
          }) {}
};

TEST_F(GamesRenewing, AWordUnsolvedForItsTurnsIsReplacedInTheSameRound) {
    std::string id = running();
    std::string old = game(alice, id).text("palabra");
    ASSERT_TRUE(play(alice, id, Turn{}).ok());
    ASSERT_TRUE(play(bob, id, Turn{}).ok());
    // Two unsolved turns are behind it, so attempt 3 is the last one this word gets.
    EXPECT_EQ(game(alice, id).integer("intentos"), 3);
    // Both players' turns count towards the limit: Alice, Bob and Alice make three.
    ASSERT_TRUE(play(alice, id, Turn{}).ok());  // the third unsolved turn
    Reply bobs = game(bob, id);
    // The round stays at 1, because a word nobody solved does not use up one of the four rounds;
    // only the attempts start again.
    EXPECT_EQ(bobs.integer("ronda"), 1);
    EXPECT_EQ(bobs.integer("intentos"), 1);
    EXPECT_NE(bobs.text("palabra"), old);
    EXPECT_EQ(bobs.text("palabraAntigua"), old);
    EXPECT_TRUE(texts(bobs.root(), "palabrasPuestas").empty());
    // The old word is shown to Bob, who comes next and has not seen it replaced, but not to Alice,
    // whose move replaced it.
    EXPECT_EQ(game(alice, id).text("palabraAntigua"), "");
}

TEST_F(Games, TheFourthWordDecidesAndTheOtherPlayerAnswersTheResult) {
    std::string id = running();
    // Alice solves rounds 1 and 3 for 600 each, 1200 in all, and Bob round 2 for 500. The fourth
    // is then his, with the turn and the last word.
    solveRounds(id, 3, 600, 500);  // Alice, Bob, Alice
    Turn last;
    last.solve = true;
    last.points = 500;
    Reply ended = play(bob, id, last);  // Bob solves the fourth: 1000 against Alice's 1200
    ASSERT_TRUE(ended.ok()) << ended.raw();
    EXPECT_EQ(ended.integer("estado"), 2);
    EXPECT_EQ(ended.integer("ganador"), alice.id);
    // One past the fourth round, the sign that no word is left to play.
    EXPECT_EQ(ended.integer("ronda"), 5);
    // Bob made the last move and has seen the result in its reply, so for him the game is over at
    // once.
    EXPECT_EQ(listOf(bob, id), "listaJugadasTerminadas");

    // Alice learns it from the game: still running for her, hers to open, with the last word.
    Reply hersList = lists(alice);
    const rapidjson::Value* hers = hersList.game("listaJugadasMias", id);
    ASSERT_NE(hers, nullptr);
    EXPECT_EQ(integer(*hers, "estado"), 1);
    EXPECT_EQ(integer(*hers, "tuturno"), 1);
    EXPECT_EQ(integer(*hers, "ganador"), alice.id);
    EXPECT_FALSE(text(*hers, "palabraResuelta").empty());
    EXPECT_EQ(text(*hers, "palabra"), "");
    // The game is in her list and marked as her turn, but only so that she opens the result; a
    // move is no longer taken.
    EXPECT_EQ(play(alice, id, Turn{}).message(), "error_info_partida");

    // Her rematch closes the old game and invites Bob to a new one.
    Reply rematch = client.act(
        alice, "partida_revancha",
        R"("idioma":"es","idUsuario2":0,"idJugador2":)" + std::to_string(bob.id) + R"(,"idPartida":")" + id + "\"");
    ASSERT_TRUE(rematch.ok()) << rematch.raw();
    EXPECT_EQ(rematch.message(), "crear_partida");
    std::string fresh = rematch.text("idPartida");
    EXPECT_NE(fresh, id);
    EXPECT_EQ(rematch.integer("tuturno"), 1);
    EXPECT_EQ(listOf(alice, id), "listaJugadasTerminadas");
    // State 2, as Bob has seen since the last move. The rematch changes which list Alice finds the
    // game in, not its outcome.
    EXPECT_EQ(field(lists(alice), "listaJugadasTerminadas", id, "estado"), 2);
    EXPECT_EQ(field(lists(bob), "listaJugadasPendientes", fresh, "tipoPendiente"), 2);
    // A rematch names the game's own opponent.
    EXPECT_EQ(
        client
            .act(bob, "partida_revancha",
                 R"("idioma":"es","idJugador2":)" + std::to_string(alice.id + 100) + R"(,"idPartida":")" + id + "\"")
            .message(),
        "error_campos");
}

TEST_F(Games, EqualTotalsMakeADrawThatTheEndOfGameAnswerCloses) {
    std::string id = running();
    // Two rounds each at 400 points give 800 to 800. Winner 0 goes with state 2 here, so a draw is
    // told from a refused game by the state.
    solveRounds(id, 4, 400, 400);
    Reply ended = game(bob, id);
    EXPECT_EQ(ended.integer("estado"), 2);
    EXPECT_EQ(ended.integer("ganador"), 0);
    // A draw also waits for the player who did not make the last move, and Bob made it.
    EXPECT_EQ(listOf(alice, id), "listaJugadasMias");
    // The game is not decided for a move, and "partida_fin" is only for decided games.
    std::string other = running();
    EXPECT_EQ(client.act(alice, "partida_fin", R"("idPartida":")" + other + "\"").message(), "error_info_partida");
    ASSERT_TRUE(client
                    .act(alice, "partida_fin",
                         R"("idioma":"es","idJugador2":)" + std::to_string(bob.id) + R"(,"idPartida":")" + id + "\"")
                    .ok());
    EXPECT_EQ(listOf(alice, id), "listaJugadasTerminadas");
}

TEST_F(Games, ResigningEndsEachKindOfGameItsOwnWay) {
    // One action serves all four cases below; what it does depends on the state the game is in.
    auto resign = [&](const Account& who, const std::string& id) {
        return client.act(who, "terminar_partida", R"("idPartida":")" + id + "\"");
    };
    // Under way: the other wins.
    std::string id = running();
    // It is Alice's turn at this point, so resigning does not have to wait for one's own. State 3
    // marks a game ended in this way, and the win goes to the one who stayed.
    ASSERT_TRUE(resign(bob, id).ok());
    Reply gList = lists(alice);
    const rapidjson::Value* g = gList.game("listaJugadasTerminadas", id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(integer(*g, "estado"), 3);
    EXPECT_EQ(integer(*g, "ganador"), alice.id);
    EXPECT_EQ(listOf(bob, id), "listaJugadasTerminadas");
    // An invitation not yet accepted: as refused.
    std::string invitation = client.invite(alice, bob);
    // Here the inviter withdraws. As with a refusal, the game vanishes for her, while Bob finds it
    // finished with state 4 and no winner.
    ASSERT_TRUE(resign(alice, invitation).ok());
    EXPECT_EQ(listOf(alice, invitation), "");
    EXPECT_EQ(field(lists(bob), "listaJugadasTerminadas", invitation, "estado"), 4);
    // A random game still alone: gone.
    ASSERT_TRUE(client.act(alice, "partida_aleatoria", R"("nombre":"a","idioma":"es")").ok());
    // Index 0 is certain to be the random game, since the withdrawn invitation has left Alice's
    // lists. The id is copied out before the temporary reply ends.
    std::string waiting = text(lists(alice)["listaJugadasPendientes"][0], "idPartida");
    ASSERT_TRUE(resign(alice, waiting).ok());
    EXPECT_EQ(client.game(alice, waiting).message(), "error_info_partida");
    // A decided game waiting for the answer: the answer.
    std::string decided = running();
    // Alice totals 200 and Bob 400, so the winner is already settled when Alice resigns.
    solveRounds(decided, 4, 100, 200);
    ASSERT_EQ(listOf(alice, decided), "listaJugadasMias");  // Bob ended it: Alice answers
    ASSERT_TRUE(resign(alice, decided).ok());
    // Resigning now only accepts the result: Bob wins by his points.
    EXPECT_EQ(field(lists(alice), "listaJugadasTerminadas", decided, "ganador"), bob.id);
}

TEST_F(Games, DeletingHidesFinishedGamesAndTheLastOneRemovesThem) {
    std::string live = running();
    // Only finished games can be deleted. One still running has to be resigned first, so that the
    // opponent gets a result.
    EXPECT_EQ(client.act(alice, "eliminar_partida", R"("idPartida":")" + live + "\"").message(), "error_info_partida");
    std::string a = running(), b = running();
    // The two games are ended by different players, so deleting does not depend on who resigned.
    client.act(alice, "terminar_partida", R"("idPartida":")" + a + "\"");
    client.act(bob, "terminar_partida", R"("idPartida":")" + b + "\"");
    ASSERT_TRUE(client.act(alice, "eliminar_partida", R"("idPartida":")" + a + "\"").ok());
    EXPECT_EQ(listOf(alice, a), "");
    EXPECT_EQ(listOf(bob, a), "listaJugadasTerminadas");
    // Clears all of Bob's finished games at once, both the one Alice has hidden already and the
    // one she still sees.
    ASSERT_TRUE(client.act(bob, "eliminar_partidas_terminadas").ok());
    EXPECT_EQ(listOf(bob, a), "");
    EXPECT_EQ(listOf(bob, b), "");
    EXPECT_EQ(listOf(alice, b), "listaJugadasTerminadas");
    EXPECT_EQ(listOf(bob, live), "listaJugadasOtro");  // running games stay
    // Hidden by both: removed from the store.
    EXPECT_EQ(client.game(bob, a).message(), "error_info_partida");
    // Only Bob has hidden this one, so Alice can still open it.
    EXPECT_TRUE(client.game(alice, b).ok());
}

TEST_F(Games, ARandomGamePairsPlayersOfOneLanguageWhoAreNotEnemies) {
    auto randomGame = [&](const Account& who, const char* language) {
        return client.act(who, "partida_aleatoria", std::string(R"("nombre":"x","idioma":")") + language + "\"");
    };
    ASSERT_TRUE(randomGame(alice, "es").ok());
    // The second request succeeds without making a second game, and Alice is not paired with
    // herself.
    ASSERT_TRUE(randomGame(alice, "es").ok());  // one waiting game per language
    Reply hers = lists(alice);
    ASSERT_EQ(hers.count("listaJugadasPendientes"), 1u);
    const rapidjson::Value& waiting = hers["listaJugadasPendientes"][0];
    std::string id = text(waiting, "idPartida");
    EXPECT_EQ(integer(waiting, "estado"), 0);
    EXPECT_EQ(integer(waiting, "tipoPendiente"), 0);
    // There is no second player yet: the field is null, while idContrincante gives the same as a
    // plain 0.
    EXPECT_TRUE(waiting["jugador2"].IsNull());
    EXPECT_EQ(integer(waiting, "idContrincante"), 0);

    ASSERT_TRUE(randomGame(bob, "en").ok());  // another language waits apart
    EXPECT_EQ(lists(bob).count("listaJugadasPendientes"), 1u);

    Account carol = client.guest("c");
    // Carol blocks Alice, not the other way round, and this alone keeps them from being paired.
    ASSERT_TRUE(client.act(carol, "nuevo_enemigo", R"("idNuevoEnemigo":)" + std::to_string(alice.id)).ok());
    ASSERT_TRUE(randomGame(carol, "es").ok());  // not with her enemy: she waits
    EXPECT_EQ(listOf(alice, id), "listaJugadasPendientes");

    Account dave = client.guest("d");
    // Two Spanish games are waiting by now, Alice's and Carol's, so this also tests which is taken
    // first.
    Reply joined = randomGame(dave, "es");
    ASSERT_TRUE(joined.ok());
    // The oldest waiting game: Alice's. The joiner moves first.
    const rapidjson::Value* his = joined.game("listaJugadasMias", id);
    ASSERT_NE(his, nullptr);
    EXPECT_EQ(integer(*his, "idContrincante"), alice.id);
    EXPECT_EQ(text(*his, "palabra").size(), 5u);
    // Alice has waited longer, yet finds the game in the opponent's list, because the first move
    // goes to the one who joined.
    EXPECT_EQ(listOf(alice, id), "listaJugadasOtro");

    // A waiting game is withdrawn by its maker only.
    std::string carols = text(lists(carol)["listaJugadasPendientes"][0], "idPartida");
    EXPECT_EQ(client.act(dave, "eliminar_partida_aleatoria", R"("idPartida":")" + carols + "\"").message(),
              "error_info_partida");
    ASSERT_TRUE(client.act(carol, "eliminar_partida_aleatoria", R"("idPartida":")" + carols + "\"").ok());
    EXPECT_EQ(lists(carol).count("listaJugadasPendientes"), 0u);
    // Dave is a player of this game, so his refusal comes from its being paired; from here it can
    // only be resigned.
    EXPECT_EQ(client.act(dave, "eliminar_partida_aleatoria", R"("idPartida":")" + id + "\"").message(),
              "error_info_partida");  // paired already
}

TEST_F(Games, InvitationsGoToOtherExistingPlayersWhoDoNotBlockThem) {
    auto invite = [&](const Account& from, std::int64_t to) {
        return client.act(from, "partida_usuario", R"("idioma":"es","nombre":"x","idJugador2":)" + std::to_string(to));
    };
    // Inviting oneself gets the same answer as inviting an unknown id.
    EXPECT_EQ(invite(alice, alice.id).message(), "error_buscar_usuario");
    EXPECT_EQ(invite(alice, 999999).message(), "error_buscar_usuario");
    EXPECT_EQ(client.act(alice, "partida_usuario", R"("idioma":"es","idJugador2":"dos")").message(), "error_campos");
    ASSERT_TRUE(client.act(bob, "nuevo_enemigo", R"("idNuevoEnemigo":)" + std::to_string(alice.id)).ok());
    // The block works in both directions: Bob set it, but he cannot invite Alice either while it
    // lasts.
    EXPECT_EQ(invite(alice, bob.id).message(), "error_bloqueado");
    EXPECT_EQ(invite(bob, alice.id).message(), "error_bloqueado");
    ASSERT_TRUE(client.act(bob, "eliminar_enemigo", R"("idJugador2":)" + std::to_string(alice.id)).ok());
    // Lifting the block is enough, and no trace of it keeps a new invitation back.
    EXPECT_TRUE(invite(alice, bob.id).ok());
    // An unknown language is played in Spanish.
    Reply r = client.act(alice, "partida_usuario", R"("idioma":"xx","idJugador2":)" + std::to_string(bob.id));
    EXPECT_EQ(r.text("idioma"), "es");
}

TEST_F(Games, SocialFriendsAreFoundByTheirSocialId) {
    ASSERT_TRUE(client.act(bob, "guardar_id_fb", R"("idFB":"fb-bob","nombre":"b","mail":"")").ok());
    Reply name = client.act(alice, "partida_nombrefb", R"("idFB":"fb-bob")");
    ASSERT_TRUE(name.ok());
    EXPECT_EQ(name.integer("idUsuario"), bob.id);
    EXPECT_EQ(name.text("nombre"), bob.name);
    EXPECT_EQ(name.text("idFB"), "fb-bob");
    Reply made = client.act(alice, "partida_con_usuario_fb", R"("idFB":"fb-bob","idioma":"nl")");
    ASSERT_TRUE(made.ok()) << made.raw();
    EXPECT_EQ(made.message(), "crear_partida");
    EXPECT_EQ(made.integer("idContrincante"), bob.id);
    // The social id comes back with the game for the opponent, here the one Bob saved at the
    // start.
    EXPECT_EQ(made.text("fbContrincante"), "fb-bob");
    EXPECT_EQ(client.act(alice, "partida_con_usuario_fb", R"("idFB":"fb-nadie","idioma":"es")").message(),
              "error_buscar_usuario");
    EXPECT_EQ(client.act(alice, "partida_nombrefb", R"("idFB":"fb-nadie")").message(), "error_buscar_usuario");
}

TEST_F(Games, TheBellRemindsTheOpponentOfARunningGame) {
    std::string id = running();
    Reply r = client.act(alice, "ding", R"("idPartida":")" + id + "\"");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.message(), "avisado_amigo");
    // A random game that is still waiting has no opponent to remind, so the bell is refused for
    // it. The running game is not pending, which makes index 0 the random one.
    ASSERT_TRUE(client.act(alice, "partida_aleatoria", R"("nombre":"a","idioma":"en")").ok());
    std::string waiting = text(lists(alice)["listaJugadasPendientes"][0], "idPartida");
    EXPECT_EQ(client.act(alice, "ding", R"("idPartida":")" + waiting + "\"").message(), "error_info_partida");
}

TEST_F(Games, TheAgeOfAGameCountsFromItsLastMove) {
    std::string id = running();
    // This time passes before the move and must not count. Measured from the start of the game,
    // the age below would come to 2 days, 0 hours and 7 minutes.
    server.advance(20 * 3600 + 7 * 60 + 30);
    ASSERT_TRUE(play(alice, id, Turn{}).ok());
    // 1 day, 3 hours, 59 minutes and 59 seconds after the move. The last seconds are dropped, not
    // rounded up, or the result would be 4 hours and 0 minutes.
    server.advance(86400 + 3 * 3600 + 59 * 60 + 59);
    Reply g = game(bob, id);
    EXPECT_EQ(g.integer("dias"), 1);
    EXPECT_EQ(g.integer("horas"), 3);
    EXPECT_EQ(g.integer("minutos"), 59);
    EXPECT_EQ(g["dias"].IsInt64(), true);  // whole JSON numbers, as the app reads them
    EXPECT_EQ(g.text("fecha").size(), 19u);
}

// Short limits for both kinds of waiting: two hours for a move or an answer to a result, three
// days for a game that has not begun.
class GamesWithDeadlines : public Games {
protected:
    GamesWithDeadlines()
        : Games([](Options& o) {
              o.botDelaySeconds = -1;
              o.turnHours = 2;
              o.pendingDays = 3;
          }) {}
};

TEST_F(GamesWithDeadlines, GamesThatWaitTooLongEnd) {
    // Four games are set up first, each waiting for something different, and then the clock moves
    // for all of them together.
    std::string playing = running();
    std::string answering = running();
    // Alice gets 600 points and Bob 200, so there is a winner to keep when the answer never comes.
    solveRounds(answering, 4, 300, 100);  // Bob ends it: Alice's answer is awaited
    std::string invitation = client.invite(alice, bob);
    Account carol = client.guest("c");
    ASSERT_TRUE(client.act(carol, "partida_aleatoria", R"("nombre":"c","idioma":"es")").ok());
    std::string waiting = text(lists(carol)["listaJugadasPendientes"][0], "idPartida");

    // One second short of the two hours, where the game must still be open; the next single second
    // reaches the limit exactly.
    server.advance(2 * 3600 - 1);
    EXPECT_EQ(listOf(alice, playing), "listaJugadasMias");
    server.advance(1);
    // The turn was not played in time: nobody wins.
    Reply expiredList = lists(bob);
    const rapidjson::Value* expired = expiredList.game("listaJugadasTerminadas", playing);
    ASSERT_NE(expired, nullptr);
    // State 4 without a winner, as for a refused invitation, and not the win that resigning would
    // give the opponent.
    EXPECT_EQ(integer(*expired, "estado"), 4);
    EXPECT_EQ(integer(*expired, "ganador"), 0);
    // The unanswered result closes by itself, as decided.
    Reply closedList = lists(alice);
    const rapidjson::Value* closed = closedList.game("listaJugadasTerminadas", answering);
    ASSERT_NE(closed, nullptr);
    // Here the deadline stands in for Alice's answer: state 2 and her win stay as the points
    // decided them.
    EXPECT_EQ(integer(*closed, "estado"), 2);
    EXPECT_EQ(integer(*closed, "ganador"), alice.id);
    // Invitations and unpaired games wait for days.
    EXPECT_EQ(listOf(bob, invitation), "listaJugadasPendientes");
    EXPECT_EQ(listOf(carol, waiting), "listaJugadasPendientes");
    // With the two hours already passed, the invitation and the random game are now beyond their
    // three days.
    server.advance(3 * 86400);
    // An invitation that runs out is listed as refused even for Alice, who sent it; here neither
    // player turned it down.
    EXPECT_EQ(field(lists(alice), "listaJugadasTerminadas", invitation, "estado"), 4);
    // The unpaired game leaves no finished entry behind, as there was never an opponent, and its
    // id is unknown from then on.
    EXPECT_EQ(lists(carol).count("listaJugadasPendientes"), 0u);
    EXPECT_EQ(client.game(carol, waiting).message(), "error_info_partida");
}

}  // namespace
}  // namespace gameserver::testing
