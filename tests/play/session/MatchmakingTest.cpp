// Rooms, matchmaking and the room bookkeeping of the game's listener, against the simulated
// cloud with one or two players.
#include <climits>

#include "SessionFixture.h"
#include "core/records/PartidaLive.h"
#include "platform/engine/base/Random.h"
#include "platform/realtime/ErrorCode.h"
#include "play/session/SorteoPartidaLive.h"

namespace torvi_test {
namespace {

using realtime::protocol::CreateRoom;

// Whether the room name is the prefix, a hyphen and a number 0 to 999 without padding.
bool esNombreConNumero(const std::string& sala, const std::string& prefijo) {
    if (sala.rfind(prefijo + "-", 0) != 0) return false;
    std::string numero = sala.substr(prefijo.size() + 1);
    if (numero.empty() || numero.size() > 3 || (numero.size() > 1 && numero[0] == '0')) return false;
    for (char c : numero) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}
using realtime::protocol::JoinRandomRoom;
using realtime::protocol::RaiseEvent;
using realtime::protocol::SetRoomFlags;
using realtime::protocol::SetRoomProperties;

TEST_F(SessionTest, CreateRoomNamesTheRoomAndSetsItsPropertiesAndOptions) {
    struct Caso {
        const char* nombre;
        bool aleatoria, exacto;
        int idioma;
        bool conNumero;       // the name, a hyphen and a number; else the name itself
        bool nombreEsLaSala;  // "nombre" is the whole room name, else the name given
        int tipo;
    };
    const Caso casos[] = {
        {"ana", true, false, 1, true, true, 3},   {"ana", true, false, 2, true, true, 4},
        {"ana", true, false, 0, true, true, 1},   {"ana", true, false, 7, true, true, 1},
        {"ana", false, false, 1, true, false, 2}, {"1234", false, true, 0, false, false, 2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nombre) + " " + std::to_string(caso.aleatoria) + std::to_string(caso.exacto) +
                     std::to_string(caso.idioma));
        Jugador jugador(cloud, "ana");
        jugador.listener.connect("otro nombre");
        jugador.servicio();
        jugador.como([&] { jugador.listener.createRoom(caso.nombre, caso.aleatoria, caso.exacto, caso.idioma); });
        auto creadas = cloud->requestsOf<CreateRoom>(jugador.id());
        ASSERT_EQ(creadas.size(), 1u);
        const CreateRoom& r = creadas[0];
        if (caso.conNumero) {
            EXPECT_TRUE(esNombreConNumero(r.roomName, caso.nombre)) << r.roomName;
        } else {
            EXPECT_EQ(r.roomName, caso.nombre);
        }
        EXPECT_EQ(r.playerName, "ana") << "the stored name, set before creating";
        EXPECT_EQ(jugador.client.getLocalPlayer().getName(), "ana");
        EXPECT_EQ(r.options.customRoomProperties.getString("nombre"),
                  caso.nombreEsLaSala ? r.roomName : std::string(caso.nombre));
        EXPECT_EQ(r.options.customRoomProperties.getInt("tipo"), caso.tipo);
        EXPECT_EQ(r.options.customRoomProperties.size(), 2u);
        EXPECT_TRUE(r.options.isVisible);
        EXPECT_TRUE(r.options.isOpen);
        EXPECT_EQ(r.options.maxPlayers, 2);
        EXPECT_EQ(r.options.propsListedInLobby, (std::vector<std::string>{"nombre", "tipo"}));
        EXPECT_EQ(r.options.playerTtl, INT_MAX);
        EXPECT_EQ(r.options.emptyRoomTtl, 5000);
        EXPECT_EQ(r.options.lobbyName, "");
        EXPECT_TRUE(r.options.plugins.empty());
        EXPECT_FALSE(r.options.publishUserId);
    }
}

TEST_F(SessionTest, JoinRandomRoomExpectsTheLobbyPropertiesOfTheRoad) {
    Jugador jugador(cloud, "ana");
    jugador.conectar();
    jugador.listener.joinRandomRoom(true, "", 2);
    jugador.listener.service();
    jugador.listener.joinRandomRoom(false, "bob", 0);
    jugador.listener.service();
    jugador.listener.joinRandomRoom(true, "ignored", 9);
    auto busquedas = cloud->requestsOf<JoinRandomRoom>();
    ASSERT_EQ(busquedas.size(), 3u);
    EXPECT_EQ(busquedas[0].expectedProperties, (realtime::Hashtable{{"tipo", 4}}));
    EXPECT_EQ(busquedas[1].expectedProperties, (realtime::Hashtable{{"nombre", "bob"}, {"tipo", 2}}));
    EXPECT_EQ(busquedas[2].expectedProperties, (realtime::Hashtable{{"tipo", 1}}));
    for (const auto& b : busquedas) {
        EXPECT_EQ(b.maxPlayers, 2);
        EXPECT_EQ(b.matchmakingMode, 1);
        EXPECT_EQ(b.lobbyName, "");
        EXPECT_EQ(b.lobbyType, 0);
        EXPECT_EQ(b.sqlFilter, "");
    }
}

// The random road of both players: A finds nothing and creates, B finds A's room.
TEST_F(SessionTest, RandomMatchMakesTheCreatorMasterAndBringsTheStartEventToTheJoiner) {
    Jugador a(cloud, "ana"), b(cloud, "bob");
    a.almacen[BDLocal::BD_LOCAL_TOKEN] = "secreto";
    a.almacen[BDLocal::BD_LOCAL_UID] = "dev-1";
    a.conectar();
    b.conectar();

    a.instalarRoad([&] { a.listener.createRoom("ana", true, false, 0); });
    a.como([&] { a.listener.joinRandomRoom(true, "", 0); });
    bombear(a);
    EXPECT_EQ(a.tomar(), (Lineas{"onNoRandom", "onEsperando"}));
    const std::string sala = a.sala().getName();
    EXPECT_EQ(a.salaGuardada(), sala);
    // A's own join, alone: "names" holds its name, and the room stays open and visible.
    auto propiedadesA = cloud->requestsOf<SetRoomProperties>(a.id());
    ASSERT_EQ(propiedadesA.size(), 1u);
    EXPECT_EQ(propiedadesA[0].properties.getString("names"), "ana");
    EXPECT_TRUE(cloud->requestsOf<SetRoomFlags>().empty());

    // The stand-in screens: B announces itself when the game starts; A, the master, asks for
    // a word (here: at once) and sends the start event.
    int palabrasPedidas = 0;
    b.instalarRoad(nullptr, nullptr, [&](const char*) { b.listener.mandarUnido(7, "bob", "fb7"); });
    a.listener.onUnido.bind(a.pantalla, [&](int id, const char* nombre, const char* fb) {
        a.llamadas.push_back("onUnido " + std::to_string(id) + " " + nombre + " " + fb);
        ++palabrasPedidas;
        PartidaLive paraElOtro;
        paraElOtro.setNombre("ana");
        paraElOtro.setPalabra("perro");
        a.listener.mandarEmpezar(paraElOtro, 55);
    });
    b.listener.joinRandomRoom(true, "", 0);
    bombear(a, b);

    EXPECT_EQ(b.tomar(), (Lineas{"onGameStart ana", "onEmpezar 55"}));
    EXPECT_EQ(a.tomar(), (Lineas{"onUnido 7 bob fb7"}));
    EXPECT_EQ(palabrasPedidas, 1);
    EXPECT_EQ(a.client.getLocalPlayer().getNumber(), 1);
    EXPECT_EQ(b.client.getLocalPlayer().getNumber(), 2);

    // Only the joiner hid and then closed the room.
    auto banderas = cloud->requestsOf<SetRoomFlags>();
    ASSERT_EQ(banderas.size(), 2u);
    EXPECT_EQ(cloud->requestsOf<SetRoomFlags>(b.id()).size(), 2u);
    EXPECT_FALSE(banderas[0].isVisible);
    EXPECT_TRUE(banderas[0].isOpen);
    EXPECT_FALSE(banderas[1].isOpen);
    const auto* estado = cloud->findRoom(sala);
    ASSERT_TRUE(estado);
    EXPECT_FALSE(estado->isOpen);
    EXPECT_FALSE(estado->isVisible);
    EXPECT_EQ(estado->properties.getString("names"), "ana;bob");
    EXPECT_EQ(a.sala().getCustomProperties().getString("names"), "ana;bob");
    EXPECT_EQ(b.sala().getCustomProperties().getString("names"), "ana;bob");
    EXPECT_EQ(a.salaGuardada(), sala);

    // The start text carries the record without device id or token, and is read back without
    // touching the stored token.
    PartidaLive recibida;
    ASSERT_TRUE(recibida.deserializeDeOtroJugador(b.ultimoJson.c_str()));
    EXPECT_STREQ(recibida.getPalabra(), "perro");
    EXPECT_EQ(b.ultimoJson.find("token"), std::string::npos);
    EXPECT_EQ(b.ultimoJson.find("deviceID"), std::string::npos);
    EXPECT_EQ(b.ultimoJson.find("dev-1"), std::string::npos);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "mio");
    PartidaLive conToken;
    ASSERT_TRUE(conToken.deserializeDeOtroJugador(R"({"palabra":"gatos","token":"ajeno","newToken":"x"})"));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "mio");

    // Each receiver asked the room to drop what it received; nothing bounced back.
    auto subidas = cloud->requestsOf<RaiseEvent>();
    ASSERT_EQ(subidas.size(), 4u);
    EXPECT_EQ(subidas[0].code, 1);
    EXPECT_EQ(subidas[1].code, 2);  // A's start, sent from its onUnido handler
    EXPECT_EQ(subidas[2].code, 1);
    EXPECT_EQ(subidas[2].options.eventCaching, realtime::EventCaching::RemoveFromRoomCache);
    EXPECT_EQ(subidas[3].code, 2);
    EXPECT_EQ(subidas[3].options.eventCaching, realtime::EventCaching::RemoveFromRoomCache);
    bombear(a, b);
    EXPECT_TRUE(a.tomar().empty());
    EXPECT_TRUE(b.tomar().empty());
}

TEST_F(SessionTest, AnInvitationIsFoundByTheFriendsOwnSearch) {
    Jugador a(cloud, "ana"), b(cloud, "bob"), otro(cloud, "carla");
    a.conectar();
    b.conectar();
    otro.conectar();
    // A random room of Spanish and a named room for someone else come first.
    otro.como([&] { otro.listener.createRoom("carla", true, false, 0); });
    a.instalarRoad();
    a.como([&] { a.listener.createRoom("bob", false, false, 0); });
    bombear(a, otro);
    EXPECT_EQ(a.tomar(), Lineas{"onEsperando"});
    const std::string sala = a.sala().getName();
    EXPECT_TRUE(esNombreConNumero(sala, "bob")) << sala;

    // The friend's main screen looks for a room carrying its own name.
    b.instalarRoad();
    b.listener.joinRandomRoom(false, "bob", 0);
    bombear(a, b);
    EXPECT_EQ(b.tomar(), Lineas{"onGameStart ana"});
    EXPECT_EQ(b.sala().getName(), sala);
    EXPECT_TRUE(a.tomar().empty());

    // Nobody else finds it any more: it is closed and hidden.
    Jugador tarde(cloud, "bob");
    tarde.conectar();
    tarde.instalarRoad();
    tarde.listener.joinRandomRoom(false, "bob", 0);
    bombear(tarde);
    EXPECT_EQ(tarde.tomar(), Lineas{"onNoRandom"});
}

// Both players ask for the rematch at once: both search, find nothing and create the room
// named after the game id; one creation fails and that player's search joins the other's room.
TEST_F(SessionTest, RematchRaceEndsWithBothInTheCreatorsRoom) {
    Jugador a(cloud, "ana"), b(cloud, "bob");
    a.conectar();
    b.conectar();
    for (Jugador* j : {&a, &b}) {
        j->instalarRoad([j] { j->listener.createRoom("1234", false, true, 0); },
                        [j] { j->listener.joinRandomRoom(false, "1234", 0); },
                        [j](const char*) { j->listener.mandarUnido(2, j->nombre, ""); });
    }
    a.listener.joinRandomRoom(false, "1234", 0);
    b.listener.joinRandomRoom(false, "1234", 0);
    bombear(a, b);

    EXPECT_EQ(cloud->roomNames(), std::vector<std::string>{"1234"});
    const auto* sala = cloud->findRoom("1234");
    ASSERT_TRUE(sala);
    ASSERT_EQ(sala->actors.size(), 2u);
    EXPECT_EQ(sala->actors[0].peer, a.id());
    EXPECT_EQ(sala->actors[1].peer, b.id());
    EXPECT_EQ(a.tomar(), (Lineas{"onNoRandom", "onEsperando", "onUnido 2 bob "}));
    EXPECT_EQ(b.tomar(), (Lineas{"onNoRandom", "onEsperando", "onGameStart ana"}));
    // The creator's own search after its successful creation was refused by the client.
    EXPECT_EQ(cloud->requestsOf<JoinRandomRoom>(a.id()).size(), 1u);
    EXPECT_EQ(cloud->requestsOf<JoinRandomRoom>(b.id()).size(), 2u);
}

TEST_F(SessionTest, ALeaveOutsideARoomIsRefusedWithoutACallback) {
    Jugador a(cloud, "ana");
    a.conectar();
    a.almacen[BDLocal::BD_LOCAL_ID_ROOM] = "old";
    EXPECT_FALSE(a.listener.abandonRoom());
    a.servicio();
    bombear(a);
    EXPECT_TRUE(a.tomar().empty());
    EXPECT_EQ(a.salaGuardada(), "old");
    EXPECT_TRUE(cloud->requestsOf<realtime::protocol::LeaveRoom>().empty());
}

TEST_F(SessionTest, LeaveDisconnectsOnlyFromTheLobby) {
    Jugador a(cloud, "ana");
    a.conectar();
    a.como([&] { a.listener.createRoom("ana", true, false, 0); });
    bombear(a);
    EXPECT_NE(a.salaGuardada(), "");
    EXPECT_FALSE(a.listener.leave());
    EXPECT_TRUE(cloud->isConnected(a.id()));
    EXPECT_TRUE(a.listener.abandonRoom());
    bombear(a);
    EXPECT_EQ(a.tomar(), Lineas{"onAbandonadoYo"});
    EXPECT_EQ(a.salaGuardada(), "");
    EXPECT_TRUE(a.listener.leave());
    bombear(a);
    EXPECT_FALSE(cloud->isConnected(a.id()));
    EXPECT_EQ(a.tomar(), Lineas{"onPerdidoConexion"});
}

TEST_F(SessionTest, TheMastersDrawGivesOneIdAndOneStarredPositionForBothRecords) {
    engine::Random::seed(99);
    SorteoPartidaLive primero = SorteoPartidaLive::sortear();
    engine::Random::seed(99);
    EXPECT_EQ(engine::Random::next(), primero.idPartida) << "one draw from the process generator";
    for (int i = 0; i < 200; ++i) {
        SorteoPartidaLive s = SorteoPartidaLive::sortear();
        EXPECT_GE(s.idPartida, 0);
        EXPECT_GE(s.posComodin, 2);
        EXPECT_LE(s.posComodin, 4);
    }
}

}  // namespace
}  // namespace torvi_test
