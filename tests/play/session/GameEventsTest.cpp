// The seven game events: what each sender raises, and what the receiver makes of whatever
// arrives.
#include "SessionFixture.h"
#include "support/TestJavaHost.h"

namespace torvi_test {
namespace {

using realtime::EventCaching;
using realtime::Hashtable;
using realtime::Payload;
using realtime::protocol::RaiseEvent;

class GameEventsTest : public SessionTest {
protected:
    Jugador a{cloud, "ana"};
    Peer otro{cloud, "bob", LoadBalancingListener::APP_ID.get()};
    TestJavaHost* java = nullptr;

    void SetUp() override {
        java = &TestJavaHost::install();
        a.conectar();
        otro.connectNow();
        a.como([&] { a.listener.createRoom("x", false, true, 0); });
        bombear(a);
        otro.client.opJoinRoom("x");
        bombear(a, otro);
        a.tomar();
        otro.listener.take();
        otro.listener.contents.clear();
    }

    // Hands the app an event from the other player and pumps; returns the slot calls.
    Lineas recibir(int codigo, Payload contenido) {
        cloud->injectEvent(a.id(), 2, codigo, std::move(contenido));
        bombear(a);
        return a.tomar();
    }
    std::vector<RaiseEvent> subidasDeA() { return cloud->requestsOf<RaiseEvent>(a.id()); }
    std::size_t vibraciones() { return java->messagesNamed("vibrar").size(); }
};

TEST_F(GameEventsTest, EachSenderRaisesItsCodeContentAndCaching) {
    a.listener.mandarUnido(7, "ana", "fb-1");
    a.listener.mandarEmpezar("{\"palabra\":\"perro\"}", 55);
    a.listener.mandarEmpezarPalabra();
    a.listener.mandarMovimiento("CTURNO", 250, true);
    a.listener.mandarRevancha(true);
    a.listener.mandarRejoin();
    a.listener.mandarPing();
    struct Esperado {
        int codigo;
        Hashtable contenido;
        EventCaching cache;
    };
    const Esperado esperados[] = {
        {1, {{1, 7}, {2, "ana"}, {3, "fb-1"}}, EventCaching::DoNotCache},
        {2, {{4, "{\"palabra\":\"perro\"}"}, {9, 55}}, EventCaching::DoNotCache},
        {3, {}, EventCaching::AddToRoomCache},
        {4, {{4, "CTURNO"}, {8, 250}, {5, true}}, EventCaching::AddToRoomCache},
        {5, {{6, true}}, EventCaching::AddToRoomCache},
        {6, {}, EventCaching::DoNotCache},
        {7, {}, EventCaching::DoNotCache},
    };
    auto subidas = subidasDeA();
    ASSERT_EQ(subidas.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(esperados[i].codigo);
        const RaiseEvent& r = subidas[i];
        EXPECT_EQ(r.code, esperados[i].codigo);
        EXPECT_TRUE(r.content.isTable());
        EXPECT_EQ(r.content.table(), esperados[i].contenido);
        EXPECT_TRUE(r.reliable);
        EXPECT_EQ(r.options.eventCaching, esperados[i].cache);
        EXPECT_EQ(r.options.channelId, 0);
        EXPECT_EQ(r.options.receiverGroup, realtime::ReceiverGroup::Others);
        EXPECT_TRUE(r.options.targetPlayers.empty());
        EXPECT_EQ(r.options.interestGroup, 0);
        EXPECT_EQ(r.options.webFlags, 0);
        EXPECT_EQ(r.options.cacheSliceIndex, 0);
    }
    EXPECT_EQ(otro.pump(), (Lineas{"event 1 from 1", "event 2 from 1", "event 3 from 1", "event 4 from 1",
                                   "event 5 from 1", "event 6 from 1", "event 7 from 1"}));
    EXPECT_EQ(cloud->findRoom("x")->cache.size(), 3u);
}

TEST_F(GameEventsTest, ReceivedEventsReachTheirSlotsWithDefaultsForMissingOrMistypedKeys) {
    struct Caso {
        int codigo;
        Payload contenido;
        Lineas esperado;
    };
    const Caso casos[] = {
        {1, Hashtable{{1, 7}, {2, "bob"}, {3, "fb-2"}}, {"onUnido 7 bob fb-2"}},
        {1, Hashtable{{1, "7"}, {2, "bob"}, {3, 3}}, {"onUnido 0 bob "}},
        {2, Hashtable{{4, "{}"}, {9, 55}}, {"onEmpezar 55"}},
        {3, Hashtable{}, {"onEmpezarPalabra"}},
        {4, Hashtable{{4, "perro"}, {8, 250}, {5, true}}, {"onMovimiento perro 250 1"}},
        {4, Hashtable{{4, "perro"}, {8, 250}}, {"onMovimiento perro 250 0"}},
        {4, Hashtable{{4, "perro"}, {8, 250}, {5, 1}}, {"onMovimiento perro 250 0"}},
        // Points no move can earn read as none.
        {4, Hashtable{{4, "perro"}, {8, 1000000}}, {"onMovimiento perro 1000000 0"}},
        {4, Hashtable{{4, "perro"}, {8, 1000001}}, {"onMovimiento perro 0 0"}},
        {4, Hashtable{{4, "perro"}, {8, 2147483647}}, {"onMovimiento perro 0 0"}},
        {4, Hashtable{{4, "perro"}, {8, -5}}, {"onMovimiento perro 0 0"}},
        {5, Hashtable{{6, true}}, {"onRevancha 1"}},
        {5, Hashtable{{6, "true"}}, {"onRevancha 0"}},
        {6, Hashtable{}, {"onRejoin 1"}},
        {7, Hashtable{}, {}},
        {9, Hashtable{{1, 2}}, {}},
        // Content that is not a table reads as an empty one.
        {1, Payload::ofValue(engine::Value(12)), {"onUnido 0  "}},
        {2, Payload::ofValue(engine::Value("{}")), {"onEmpezar 0"}},
        {4, Payload::ofValue(engine::Value()), {"onMovimiento  0 0"}},
        {5, Payload::ofValue(engine::Value(true)), {"onRevancha 0"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(recibir(caso.codigo, caso.contenido), caso.esperado);
    }
    EXPECT_EQ(a.ultimoJson, "");
}

// The removal names the sender of the received event (player 2 here) in its target players,
// which the service reads as the senders whose cached events go.
TEST_F(GameEventsTest, EveryReceivedEventIsRemovedFromTheCacheWithoutReachingAnyone) {
    for (int codigo : {1, 2, 3, 4, 5, 6, 9}) {
        SCOPED_TRACE(codigo);
        std::size_t antes = subidasDeA().size();
        recibir(codigo, Hashtable{});
        auto subidas = subidasDeA();
        ASSERT_EQ(subidas.size(), antes + 1);
        const RaiseEvent& quitar = subidas.back();
        EXPECT_EQ(quitar.code, codigo);
        EXPECT_TRUE(quitar.content.table().empty());
        EXPECT_TRUE(quitar.reliable);
        EXPECT_EQ(quitar.options.eventCaching, EventCaching::RemoveFromRoomCache);
        EXPECT_EQ(quitar.options.receiverGroup, realtime::ReceiverGroup::Others);
        EXPECT_EQ(quitar.options.channelId, 0);
        EXPECT_EQ(quitar.options.targetPlayers, std::vector<int>{2});
    }
    EXPECT_TRUE(otro.pump().empty());
}

TEST_F(GameEventsTest, APingIsAnsweredOnceAndTheAnswerAsksNothingBack) {
    EXPECT_TRUE(recibir(7, Hashtable{}).empty());
    auto subidas = subidasDeA();
    ASSERT_EQ(subidas.size(), 2u);
    EXPECT_EQ(subidas[0].code, 6);
    EXPECT_EQ(subidas[0].options.eventCaching, EventCaching::DoNotCache);
    EXPECT_EQ(subidas[1].code, 7);
    EXPECT_EQ(subidas[1].options.eventCaching, EventCaching::RemoveFromRoomCache);
    EXPECT_EQ(otro.pump(), Lineas{"event 6 from 1"});

    EXPECT_EQ(recibir(6, Hashtable{}), Lineas{"onRejoin 1"});
    subidas = subidasDeA();
    ASSERT_EQ(subidas.size(), 3u);
    EXPECT_EQ(subidas[2].code, 6);
    EXPECT_EQ(subidas[2].options.eventCaching, EventCaching::RemoveFromRoomCache);
}

TEST_F(GameEventsTest, AMoveVibratesAfterItsSlotHasRun) {
    std::size_t vibracionesAlLlegar = 99;
    a.listener.onMovimiento.bind(a.pantalla, [&](const char*, int, bool) { vibracionesAlLlegar = vibraciones(); });
    recibir(4, Hashtable{{4, "perro"}, {8, 100}});
    EXPECT_EQ(vibracionesAlLlegar, 0u);
    EXPECT_EQ(vibraciones(), 1u);
}

TEST_F(GameEventsTest, EveryMoveVibratesEvenWithNoSlotBound) {
    recibir(4, Hashtable{{4, "perro"}, {8, 100}});
    EXPECT_EQ(vibraciones(), 1u);
    auto mensaje = java->messagesNamed("vibrar")[0];
    EXPECT_TRUE(mensaje.params.isNull());
    recibir(3, Hashtable{});
    EXPECT_EQ(vibraciones(), 1u);

    a.listener.onMovimiento.clear();
    EXPECT_TRUE(recibir(4, Hashtable{{4, "gato"}, {8, 0}}).empty());
    EXPECT_EQ(vibraciones(), 2u);
    EXPECT_EQ(subidasDeA().back().code, 4);
}

TEST_F(GameEventsTest, EventsRaisedOutsideARoomAreLost) {
    a.listener.abandonRoom();
    bombear(a);
    std::size_t antes = cloud->requests().size();
    a.listener.mandarMovimiento("perro", 100, true);
    a.listener.mandarPing();
    EXPECT_EQ(cloud->requests().size(), antes);
}

// The other player presses play, moves and answers the rematch before this player joins: the
// cached events wait for it, reach its slots in order and are removed by it, and nothing
// comes back to the sender.
TEST_F(SessionTest, CachedEventsReachALaterJoinerWhoRemovesThem) {
    Jugador b(cloud, "bob"), a(cloud, "ana");
    b.conectar();
    a.conectar();
    b.como([&] { b.listener.createRoom("x", false, true, 0); });
    bombear(b);
    b.listener.mandarEmpezarPalabra();
    b.listener.mandarMovimiento("perro", 250, true);
    b.listener.mandarRevancha(false);
    ASSERT_EQ(cloud->findRoom("x")->cache.size(), 3u);
    b.tomar();

    a.listener.joinRoom("x");
    bombear(a, b);
    EXPECT_EQ(a.tomar(), (Lineas{"onEmpezarPalabra", "onMovimiento perro 250 1", "onRevancha 0"}));
    EXPECT_TRUE(cloud->findRoom("x")->cache.empty());
    EXPECT_TRUE(b.tomar().empty());
    auto deB = cloud->requestsOf<realtime::protocol::RaiseEvent>(b.id());
    EXPECT_EQ(deB.size(), 3u) << "b answered nothing";
}

// Both players press play at once and B drops before it has heard of A's press. A's removal of
// what it received from B must leave A's own cached press for B, who learns of it on its return
// and removes it in turn.
TEST_F(SessionTest, AReturningPlayerStillLearnsThatTheOtherPressedPlayWhileItWasAway) {
    Jugador a(cloud, "ana"), b(cloud, "bob");
    a.conectar();
    b.conectar();
    a.como([&] { a.listener.createRoom("x", false, true, 0); });
    bombear(a);
    b.listener.joinRoom("x");
    bombear(a, b);
    a.tomar();
    b.tomar();

    a.listener.mandarEmpezarPalabra();
    b.listener.mandarEmpezarPalabra();
    a.servicio();
    EXPECT_EQ(a.tomar(), Lineas{"onEmpezarPalabra"});
    cloud->dropConnection(b.id());
    const auto* sala = cloud->findRoom("x");
    ASSERT_EQ(sala->cache.size(), 1u) << "only B's press, which A received, has left the cache";
    EXPECT_EQ(sala->cache[0].sender, 1);

    bombear(a, b);
    b.tomar();
    b.listener.connect("bob");
    bombear(b);
    b.listener.joinRoom("x");
    bombear(a, b);
    EXPECT_EQ(b.tomar(), (Lineas{"onConectado 1 0", "onEmpezarPalabra"}));
    EXPECT_TRUE(cloud->findRoom("x")->cache.empty());
}

// B comes back on a new connection (a screen opened while the client was away) before the
// service has seen the old one break. Its join by the stored name is told "unknown actor",
// which the rejoin road takes as a reason to wait; the next try, once the old member is
// inactive, puts B back under its number and starts the game again on both sides.
TEST_F(SessionTest, TheRejoinRoadWaitsWhileThePlayersOldMemberIsStillActive) {
    Jugador a(cloud, "ana"), antes(cloud, "bob");
    a.conectar();
    antes.conectar();
    a.como([&] { a.listener.createRoom("x", false, true, 0); });
    bombear(a);
    antes.listener.joinRoom("x");
    bombear(a, antes);
    a.tomar();

    Jugador b(cloud, "bob");
    b.almacen[BDLocal::BD_LOCAL_ID_ROOM] = "x";
    b.conectar();
    // The road asks again a second after each "unknown actor"; here each try is one call.
    auto intentar = [&] {
        b.listener.joinRoom(b.salaGuardada().c_str());
        bombear(a, b);
    };
    b.instalarRoad();
    intentar();
    EXPECT_EQ(b.tomar(), Lineas{"onEsperando"});
    intentar();
    EXPECT_EQ(b.tomar(), Lineas{"onEsperando"});
    EXPECT_TRUE(a.tomar().empty());

    cloud->dropConnection(antes.id());
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onDesconectado"});
    intentar();
    EXPECT_EQ(b.tomar(), Lineas{"onGameStart ana"}) << "the try after the drop gets the old number";
    EXPECT_EQ(b.client.getLocalPlayer().getNumber(), 2);
    EXPECT_EQ(cloud->findRoom("x")->actors.size(), 2u);
}

// The room's creator (number 1) drops and rejoins: the join event names its own stored name on
// its side and reaches the other player as number 2, so both see the game start again.
TEST_F(SessionTest, ARejoiningCreatorStartsTheGameAgainOnBothSides) {
    Jugador a(cloud, "ana"), b(cloud, "bob");
    a.conectar();
    b.conectar();
    a.como([&] { a.listener.createRoom("x", false, true, 0); });
    bombear(a);
    a.instalarRoad();
    b.instalarRoad();
    b.listener.joinRoom("x");
    bombear(a, b);
    EXPECT_TRUE(a.tomar().empty()) << "the creator's side of the first join fires nothing";
    EXPECT_EQ(b.tomar(), Lineas{"onGameStart ana"});

    cloud->dropConnection(a.id());
    bombear(a, b);
    a.tomar();
    b.tomar();
    a.listener.connect("ana");
    bombear(a);
    a.tomar();
    a.listener.joinRoom(a.salaGuardada().c_str());
    bombear(a, b);
    EXPECT_EQ(a.client.getLocalPlayer().getNumber(), 1);
    EXPECT_EQ(a.tomar(), Lineas{"onGameStart ana"}) << "its own name";
    EXPECT_EQ(b.tomar(), Lineas{"onGameStart ana"}) << "number 2";
}

// B's connection drops mid-game. A sees B inactive and pings; B reconnects, rejoins the stored
// room under its number, gets the move it missed and says it is back.
TEST_F(SessionTest, ADroppedPlayerReconnectsAndRejoinsTheStoredRoom) {
    Jugador a(cloud, "ana"), b(cloud, "bob");
    a.conectar();
    b.conectar();
    a.como([&] { a.listener.createRoom("ana", true, false, 0); });
    bombear(a);
    b.listener.joinRandomRoom(true, "", 0);
    bombear(a, b);
    const std::string sala = a.sala().getName();
    ASSERT_EQ(b.salaGuardada(), sala);
    ASSERT_FALSE(cloud->findRoom(sala)->isOpen);
    a.tomar();
    b.tomar();

    // The stand-in game screens: A pings an inactive opponent; B reconnects at once, rejoins
    // the stored room once connected, and announces itself once back in.
    a.listener.onDesconectado.bind(a.pantalla, [&] {
        a.llamadas.push_back("onDesconectado");
        a.listener.mandarPing();
        a.listener.mandarMovimiento("perro", 250, true);
    });
    b.listener.onPerdidoConexion.bind(b.pantalla, [&] {
        b.llamadas.push_back("onPerdidoConexion");
        b.listener.connect(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    });
    b.listener.onConectado.bind(b.pantalla, [&](bool enLobby, bool) {
        b.llamadas.push_back("onConectado");
        if (enLobby) b.listener.joinRoom(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM).c_str());
    });

    cloud->dropConnection(b.id());
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onDesconectado"});
    ASSERT_EQ(a.sala().getPlayerCount(), 2);
    EXPECT_TRUE(a.sala().getPlayers()[1].getIsInactive());

    bombear(a, b);
    EXPECT_EQ(b.tomar(), (Lineas{"onPerdidoConexion", "onConectado", "onMovimiento perro 250 1"}));
    EXPECT_EQ(b.client.getLocalPlayer().getNumber(), 2);
    EXPECT_EQ(b.sala().getName(), sala);
    EXPECT_FALSE(a.sala().getPlayers()[1].getIsInactive());
    EXPECT_TRUE(cloud->findRoom(sala)->cache.empty());

    b.listener.mandarRejoin();
    bombear(a, b);
    EXPECT_EQ(a.tomar(), Lineas{"onRejoin 1"});
    EXPECT_EQ(cloud->findRoom(sala)->actors.size(), 2u);
}

}  // namespace
}  // namespace torvi_test
