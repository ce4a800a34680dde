// What each client callback makes of the slots, the matchmaking callbacks and the stored room.
#include "SessionFixture.h"
#include "platform/engine/scene/Node.h"
#include "platform/realtime/ErrorCode.h"
#include "support/LogCapture.h"

namespace torvi_test {
namespace {

using realtime::Cloud;

// Runs a client against a simulated cloud and checks which slots and matchmaking callbacks answer
// each result, and what becomes of the stored room name. Each test starts with ana already
// connected. A test asks for something through the listener, calls bombear so that the result is
// delivered, then reads the recorded calls with tomar, which also empties the record for the next
// step. Failures are produced by setting a forced result before the request they should hit. The
// later tests turn to ownership: what is left of a binding or a callbacks object once its owner
// ends or a newer one takes its place.
class CallbackMappingTest : public SessionTest {
protected:
    Jugador a{cloud, "ana"};
    void SetUp() override { a.conectar(); }
};

TEST_F(CallbackMappingTest, JoinByNameFailuresMapByCodeAndCaseSensitivePrefix) {
    struct Caso {
        int codigo;
        const char* mensaje;
        bool conRoad;
        const char* esperado;
    };
    // With code -1 the message decides: "unknown actor 12" starts with the expected text and means
    // wait, while a capital U or a leading "x " breaks the match and gives onNoRandom. Without a
    // callbacks object both kinds of -1 end in onDesconectado. The other codes listed give
    // onRejoin 0 whether or not the object is installed.
    const Caso casos[] = {
        {-1, "unknown actor 12", true, "onEsperando"},
        {-1, "unknown actor", true, "onEsperando"},
        {-1, "Unknown actor 12", true, "onNoRandom"},
        {-1, "x unknown actor", true, "onNoRandom"},
        {-1, "", true, "onNoRandom"},
        {-1, "unknown actor 12", false, "onDesconectado"},
        {-1, "Unknown actor", false, "onDesconectado"},
        {32758, "game does not exist", true, "onRejoin 0"},
        {32764, "game closed", false, "onRejoin 0"},
        {1, "", true, "onRejoin 0"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.codigo) + " '" + caso.mensaje + "' " + std::to_string(caso.conRoad));
        if (caso.conRoad) {
            a.instalarRoad();
        } else {
            // The object from an earlier case would still be installed, so it has to be removed
            // explicitly.
            a.listener.setListenerPartidas(nullptr);
        }
        cloud->forceNextResult(Cloud::Operation::JoinRoom, caso.codigo, caso.mensaje);
        a.listener.joinRoom("sala");
        bombear(a);
        // Comparing the whole list also proves that no second callback ran for the same failure.
        EXPECT_EQ(a.tomar(), Lineas{caso.esperado});
    }
    // A real missing room is such an other code.
    a.listener.joinRoom("nada");
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onRejoin 0"});
}

TEST_F(CallbackMappingTest, JoinByNameUsesTheNameWithoutRejoinAndCacheSliceOne) {
    a.listener.joinRoom("sala-3");
    // The request is recorded as soon as joinRoom is called, so no pumping is needed before
    // reading it.
    auto uniones = cloud->requestsOf<realtime::protocol::JoinRoom>();
    ASSERT_EQ(uniones.size(), 1u);
    EXPECT_EQ(uniones[0].roomName, "sala-3");
    EXPECT_FALSE(uniones[0].rejoin);
    EXPECT_EQ(uniones[0].cacheSliceIndex, 1);
}

TEST_F(CallbackMappingTest, CreateAndRandomJoinFailures) {
    a.instalarRoad();
    // A name already taken on creation is a reason to wait, not an error, and a refused creation
    // must not go on to set room flags.
    cloud->forceNextResult(Cloud::Operation::CreateRoom, 32766, "game id already exists");
    a.como([&] { a.listener.createRoom("x", false, true, 0); });
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onEsperando"});
    EXPECT_TRUE(cloud->requestsOf<realtime::protocol::SetRoomFlags>().empty());

    // The refused creation left no room behind, so this join fails by itself without a forced
    // result.
    a.listener.joinRandomRoom(true, "", 0);
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onNoRandom"});  // 32760, no match
    // A different code gives the same callback: unlike a join by name, the random join failures
    // here are not told apart.
    cloud->forceNextResult(Cloud::Operation::JoinRandomRoom, 32762, "busy");
    a.listener.joinRandomRoom(true, "", 0);
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onNoRandom"});

    // With no callbacks object there is no fallback slot for these two failures, so nothing at all
    // is recorded.
    a.listener.setListenerPartidas(nullptr);
    a.listener.joinRandomRoom(true, "", 0);
    cloud->forceNextResult(Cloud::Operation::CreateRoom, 32766, "game id already exists");
    bombear(a);
    a.como([&] { a.listener.createRoom("x", false, true, 0); });
    bombear(a);
    EXPECT_TRUE(a.tomar().empty());
}

TEST_F(CallbackMappingTest, LeaveResultFiresFirstAndClearsTheStoredRoomOnlyOnSuccess) {
    a.como([&] { a.listener.createRoom("x", false, true, 0); });
    bombear(a);
    ASSERT_EQ(a.salaGuardada(), "x");
    std::string vistaAlAbandonar;
    // This replaces the recording binding, so it must add the line itself. It also notes the
    // stored room at the moment the slot runs, which shows whether the clearing happens before or
    // after.
    a.listener.onAbandonadoYo.bind(a.pantalla, [&] {
        a.llamadas.push_back("onAbandonadoYo");
        vistaAlAbandonar = BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM);
    });
    // A failed leave still fires the slot, but the name stays stored.
    cloud->forceNextResult(Cloud::Operation::LeaveRoom, 32752, "failed");
    EXPECT_TRUE(a.listener.abandonRoom());
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onAbandonadoYo"});
    EXPECT_EQ(a.salaGuardada(), "x");

    EXPECT_TRUE(a.listener.abandonRoom());
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onAbandonadoYo"});
    // The slot still saw "x" and the store is empty only afterwards, so a screen can read the room
    // name inside this slot but not later.
    EXPECT_EQ(vistaAlAbandonar, "x");
    EXPECT_EQ(a.salaGuardada(), "");
    auto salidas = cloud->requestsOf<realtime::protocol::LeaveRoom>();
    ASSERT_EQ(salidas.size(), 2u);
    EXPECT_FALSE(salidas[1].willComeBack);
}

TEST_F(CallbackMappingTest, TheOtherPlayerLeavingAsInactiveOrForGood) {
    Jugador b(cloud, "bob");
    b.conectar();
    a.como([&] { a.listener.createRoom("x", false, true, 0); });
    b.listener.joinRoom("x");
    bombear(a, b);
    a.tomar();
    // A dropped connection leaves bob in the room as inactive, which is why he can join "x" again
    // below. Only abandonRoom takes him out for good and gives onAbandonado.
    cloud->dropConnection(b.id());
    bombear(a, b);
    EXPECT_EQ(a.tomar(), Lineas{"onDesconectado"});
    b.conectar();
    b.listener.joinRoom("x");
    bombear(a, b);
    EXPECT_TRUE(a.tomar().empty());
    b.listener.abandonRoom();
    bombear(a, b);
    EXPECT_EQ(a.tomar(), Lineas{"onAbandonado"});
}

TEST_F(CallbackMappingTest, ConnectionCallbacks) {
    LogCapture log;
    Jugador b(cloud, "bob");
    // b is not connected by SetUp, so this is its first attempt. The failure fires no slot and
    // shows only as a warning in the log.
    cloud->forceNextResult(Cloud::Operation::Connect, 32755, "bad app");
    b.listener.connect("bob");
    bombear(b);
    EXPECT_TRUE(b.tomar().empty());
    EXPECT_TRUE(log.contains("Warn: connect failed 32755 bad app"));

    b.listener.connect("bob");
    bombear(b);
    EXPECT_EQ(b.tomar(), Lineas{"onConectado 1 0"});
    EXPECT_EQ(b.client.getLocalPlayer().getName(), "bob");
    // The refused attempt is recorded too, so index 1 is the one that succeeded.
    auto conexiones = cloud->requestsOf<realtime::protocol::Connect>(b.id());
    ASSERT_EQ(conexiones.size(), 2u);
    EXPECT_EQ(conexiones[1].userId, "") << "no user id";
    EXPECT_EQ(conexiones[1].appVersion, "1.0");

    cloud->dropConnection(b.id());
    bombear(b);
    EXPECT_EQ(b.tomar(), Lineas{"onPerdidoConexion"});
    b.listener.connect("bob");
    bombear(b);
    b.tomar();
    // A disconnect asked for by the client itself is reported through the same slot as a broken
    // connection.
    b.client.disconnect();
    bombear(b);
    EXPECT_EQ(b.tomar(), Lineas{"onPerdidoConexion"});
}

TEST_F(CallbackMappingTest, DebugLinesUpToLevelTwoGoToTheLog) {
    LogCapture log;
    // Called directly, these two lines test the listener's own limit: level 2 is logged and level
    // 3 is dropped.
    a.listener.debugReturn(2, "aviso del cliente");
    a.listener.debugReturn(3, "detalle");
    a.client.setDebugOutputLevel(2);
    a.listener.abandonRoom();  // refused outside a room: the client reports a warning line
    a.servicio();
    EXPECT_TRUE(log.contains("aviso del cliente"));
    EXPECT_FALSE(log.contains("detalle"));
    EXPECT_TRUE(log.contains("opLeaveRoom refused: not in a room"));
}

// Bindings end with their owner: a screen that goes leaves empty exactly the slots that
// still held its bindings; the work around an empty slot is still done.
TEST_F(CallbackMappingTest, SlotsAndMatchmakingCallbacksEndWithTheirOwner) {
    a.llamadas.clear();
    // Held by pointer so that the old screen can be ended in the middle of the test while nuevo
    // lives on.
    auto viejo = std::make_unique<SlotOwner>();
    SlotOwner nuevo;
    Lineas vistas;
    a.listener.onAbandonado.bind(*viejo, [&] { vistas.push_back("viejo onAbandonado"); });
    a.listener.onDesconectado.bind(*viejo, [&] { vistas.push_back("viejo onDesconectado"); });
    auto road = std::make_unique<ListenerPartidas>();
    road->onGameStart.bind(*viejo, [&](const char*) { vistas.push_back("viejo onGameStart"); });
    road->onEsperando.bind(*viejo, [&] { vistas.push_back("viejo onEsperando"); });
    a.listener.setListenerPartidas(std::move(road));
    // The next screen is built, and binds, before the old one goes.
    a.listener.onAbandonado.bind(nuevo, [&] { vistas.push_back("nuevo onAbandonado"); });
    // From here viejo keeps only onDesconectado and onGameStart; its other two bindings have been
    // replaced by nuevo's.
    a.listener.getListenerPartidas()->onEsperando.bind(nuevo, [&] { vistas.push_back("nuevo onEsperando"); });
    EXPECT_TRUE(a.listener.onDesconectado.isBoundBy(*viejo));
    // Ending viejo must empty the slots it still holds and leave alone those it has lost to nuevo.
    viejo.reset();
    EXPECT_FALSE(a.listener.onDesconectado.isBound());
    EXPECT_TRUE(a.listener.onAbandonado.isBoundBy(nuevo));

    Jugador b(cloud, "bob");
    b.conectar();
    a.como([&] { a.listener.createRoom("x", false, true, 0); });
    b.listener.joinRoom("x");
    bombear(a, b);
    cloud->dropConnection(b.id());
    bombear(a, b);
    b.conectar();
    b.listener.joinRoom("x");
    bombear(a, b);
    b.listener.abandonRoom();
    bombear(a, b);
    // A line starting with "viejo" here would mean that a binding had outlived its owner.
    EXPECT_EQ(vistas, (Lineas{"nuevo onEsperando", "nuevo onAbandonado"}));
    // No slot is bound to joins, yet each of the three joins wrote "names" and the room name.
    EXPECT_EQ(a.salaGuardada(), "x");
    auto nombres = cloud->requestsOf<realtime::protocol::SetRoomProperties>(a.id());
    ASSERT_EQ(nombres.size(), 3u);
    // The first write comes from ana's own entry, when she is alone. The last follows bob's
    // return, with both names joined by a semicolon.
    EXPECT_EQ(nombres[0].properties.getString("names"), "ana");
    EXPECT_EQ(nombres[2].properties.getString("names"), "ana;bob");
}

TEST_F(CallbackMappingTest, AnEngineNodeOwnsItsBindingsLikeAScreen) {
    auto* pantalla = new engine::Node();
    // The node's bindings add 1 and the later owner's adds 10, so the total tells which of them
    // ran.
    int llamadas = 0;
    a.listener.onRejoin.bind(*pantalla, [&](bool) { ++llamadas; });
    a.listener.onRevancha.bind(*pantalla, [&](bool) { ++llamadas; });
    SlotOwner siguiente;
    a.listener.onRevancha.bind(siguiente, [&](bool) { llamadas += 10; });
    EXPECT_TRUE(a.listener.onRejoin.isBoundBy(*pantalla));
    EXPECT_FALSE(a.listener.onRevancha.isBoundBy(*pantalla));
    a.listener.onRejoin(true);
    EXPECT_EQ(llamadas, 1);
    pantalla->release();
    // Calling a slot returns whether something was bound: false here because the node is gone,
    // true below for the surviving owner. The total is then 1 + 10 = 11.
    EXPECT_FALSE(a.listener.onRejoin(true));
    EXPECT_TRUE(a.listener.onRevancha(true));
    EXPECT_EQ(llamadas, 11);
}

TEST_F(CallbackMappingTest, AScreenTakesBackOnlyTheRoadItInstalled) {
    ListenerPartidas* primero = a.instalarRoad();
    ListenerPartidas* segundo = a.instalarRoad();
    // The second install has already replaced primero, so taking it back must change nothing. The
    // pointer serves only to identify the object and is not dereferenced here.
    a.listener.retirarListenerPartidas(primero);
    EXPECT_EQ(a.listener.getListenerPartidas(), segundo);
    a.listener.retirarListenerPartidas(segundo);
    EXPECT_EQ(a.listener.getListenerPartidas(), nullptr);
}

TEST_F(CallbackMappingTest, ARoadCallbackMayInstallTheNextRoadWhileItRuns) {
    int nuevos = 0;
    a.instalarRoad([&] {
        // This replaces the callbacks object whose callback is still running. The next line still
        // uses this lambda's captures, so the running callback has to stay alive until it returns.
        a.instalarRoad([&] { ++nuevos; });
        a.listener.joinRandomRoom(true, "", 0);
    });
    a.listener.joinRandomRoom(true, "", 0);
    bombear(a);
    // The inner join is answered within the same bombear. A count of 1 shows that the new object
    // got that second failure and was not also given the first.
    EXPECT_EQ(nuevos, 1);
}

}  // namespace
}  // namespace torvi_test
