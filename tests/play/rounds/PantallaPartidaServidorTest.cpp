// The screen of a turn-based game against the development game server of this repository, run
// in this process: what the screen posts is handed to the server as it stands, and its reply
// back. The player is the server's guest account; leo is a second guest, whose requests the
// test makes itself.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "core/records/DatosPartida.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "play/boards/ServidorEnProceso.h"
#include "play/rounds/EntornoPartida.h"
#include "play/rounds/PantallaPartida.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Cuenta = ServidorEnProceso::Cuenta;

rapidjson::Document leer(const std::string& texto) {
    rapidjson::Document documento;
    documento.Parse(texto.c_str());
    return documento;
}

std::string textoDe(const rapidjson::Value& objeto, const char* nombre) {
    auto miembro = objeto.FindMember(nombre);
    return miembro != objeto.MemberEnd() && miembro->value.IsString() ? miembro->value.GetString() : "";
}

int enteroDe(const rapidjson::Value& objeto, const char* nombre) {
    auto miembro = objeto.FindMember(nombre);
    return miembro != objeto.MemberEnd() && miembro->value.IsInt() ? miembro->value.GetInt() : 0;
}

class PantallaPartidaServidorTest : public EntornoPartida {
protected:
    void SetUp() override {
        EntornoPartida::SetUp();
        BDLocal::setTrueForKey("TUTORIAL_MOSTRADO");
        servidor = std::make_unique<ServidorEnProceso>();
        ana = servidor->propia();
        leo = servidor->invitado("d-leo");
    }

    // A game leo offers the player, who accepts it: leo, who asked, plays first.
    std::string partidaDeLeo() {
        rapidjson::Document r = leer(
            servidor->como(leo, "partida_usuario",
                           R"("idioma":"es","nombre":")" + leo.nombre + R"(","idJugador2":)" + std::to_string(ana.id)));
        const std::string id = textoDe(r, "idPartida");
        EXPECT_FALSE(id.empty());
        EXPECT_TRUE(
            ServidorEnProceso::aceptada(servidor->como(ana, "aceptar_partida", R"("idPartida":")" + id + "\"")));
        return id;
    }
    // One turn of that player, played as its board would send it: the word of the round solved,
    // or a wrong guess. The round's points are 300 for a solution, 100 otherwise.
    void turno(const Cuenta& quien, const std::string& id, bool acierta) {
        rapidjson::Document juego = leer(servidor->como(quien, "info_partida", R"("idPartida":")" + id + "\""));
        const int ronda = enteroDe(juego, "ronda");
        std::vector<int> puntos;
        for (const auto& entrada : juego["puntosPartida1"].GetArray()) puntos.push_back(std::stoi(entrada.GetString()));
        puntos[static_cast<std::size_t>(ronda - 1)] = acierta ? 300 : 100;
        std::string lista;
        for (int p : puntos) lista += (lista.empty() ? "" : ",") + std::to_string(p);
        const std::string palabra = textoDe(juego, "palabra");
        ASSERT_EQ(palabra.size(), 5u) << "the word goes to whoever is to guess it";
        const std::string jugada =
            R"("idPartida":")" + id + R"(","ronda":)" + std::to_string(enteroDe(juego, "intentos")) +
            R"(,"numComodin0":0,"numComodin1":0,"numComodin2":0,"numComodin3":0,"acertada":)" + (acierta ? "1" : "0") +
            R"(,"puntosVerde":[0,0,0,0],"puntosNaranja":"","comodinDescubierto":0,)"
            R"("puntosPartida1":[)" +
            lista + R"(],"palabrasPuestas":[")" + (acierta ? palabra : "zzzzz") + "\"]";
        const std::string respuesta = servidor->como(quien, "toma_jugada", jugada);
        ASSERT_TRUE(ServidorEnProceso::aceptada(respuesta)) << respuesta;
    }
    // A whole game that leo wins with the last word: the player's result waits for an answer.
    std::string partidaGanadaPorLeo() {
        const std::string id = partidaDeLeo();
        turno(leo, id, true);
        turno(ana, id, true);
        turno(leo, id, true);
        turno(ana, id, false);
        turno(leo, id, true);
        return id;
    }
    // Opens the player's screen of the game as a notification would, and lets the server answer.
    PantallaPartida* abrirDelServidor(const std::string& id) {
        PantallaPartida* pantalla = abrirPorId(id);
        servidor->responder("info_partida");
        advance(0.1);
        return pantalla;
    }
    void aceptar() {
        tapText(texto("aceptar"));
        advance(0.3);
    }
    static bool enPopup(PantallaPartida* pantalla, const std::string& buscado) {
        return pantalla->hayAlertaEnPantalla() && findLabelByText(buscado, pantalla->capaAlerta.get());
    }

    std::unique_ptr<ServidorEnProceso> servidor;
    Cuenta ana, leo;
};

TEST_F(PantallaPartidaServidorTest, TheOpponentsTurnRingsTheBellAndAddsTheFriend) {
    const std::string id = partidaDeLeo();
    PantallaPartida* pantalla = abrirDelServidor(id);
    ASSERT_NE(pantalla->getDatosPartida(), nullptr);
    EXPECT_EQ(pantalla->getDatosPartida()->idPartida, id);
    EXPECT_EQ(findLabelByText(leo.nombre) != nullptr, true);
    EXPECT_TRUE(muestra("le_toca_jugar"));
    engine::Node* campana = findByPicture("ico_campana.png");
    ASSERT_NE(campana, nullptr);

    tap(campana);
    EXPECT_TRUE(ServidorEnProceso::aceptada(servidor->responder("ding")));
    advance(0.1);
    EXPECT_NE(findByPicture("aviso_campana.png", pantalla->capaAlerta.get()), nullptr);
    aceptar();

    tap(pantalla->btNuevoAmigo.get());
    EXPECT_TRUE(ServidorEnProceso::aceptada(servidor->responder("nuevo_amigo")));
    advance(0.1);
    EXPECT_TRUE(enPopup(pantalla, texto("amigo_añadido_correctamente")));
    aceptar();

    // leo plays; a refresh shows the player's turn.
    turno(leo, id, false);
    tapAt({295, 27});
    servidor->responder("info_partida");
    advance(0.1);
    EXPECT_EQ(findByPicture("ico_campana.png"), nullptr);
    EXPECT_TRUE(muestra("jugar"));
    EXPECT_EQ(pantalla->getDatosPartida()->tuturno, 1);
}

// The last word solved by leo: its popup, then the rematch question with the score of the four
// rounds; the rematch the server makes opens the new game's screen.
TEST_F(PantallaPartidaServidorTest, AGameTheOpponentWonLeadsToARematchTheServerMakes) {
    const std::string id = partidaGanadaPorLeo();
    PantallaPartida* pantalla = abrirDelServidor(id);
    const DatosPartida& datos = *pantalla->getDatosPartida();
    EXPECT_EQ(datos.estado, 1) << "the result waits for the player's answer";
    EXPECT_EQ(datos.ganador, leo.id);
    EXPECT_EQ(pantalla->accion, "MOSTRAR_PALABRA");
    EXPECT_TRUE(enPopup(pantalla, "OUCH!!"));
    for (const auto& ronda : pantalla->palabrasRonda) EXPECT_NE(ronda.get(), nullptr) << "the four words";
    advance(0.3);
    javaAnswers("publicidadNoCargada");

    aceptar();
    EXPECT_EQ(pantalla->accion, "PARTIDA_REVANCHA");
    EXPECT_TRUE(enPopup(pantalla, texto("perdido")));
    EXPECT_TRUE(enPopup(pantalla, "400 - 900"));
    const engine::WeakRef<PantallaPartida> anterior(pantalla);
    aceptar();
    const std::string respuesta = servidor->responder("partida_revancha");
    ASSERT_TRUE(ServidorEnProceso::aceptada(respuesta)) << respuesta;
    advance(0.1);
    PantallaPartida* nueva = showingInPlaceOf(anterior);
    ASSERT_NE(nueva, nullptr);
    const std::string idNueva = nueva->getDatosPartida()->idPartida;
    EXPECT_NE(idNueva, id);
    EXPECT_EQ(nueva->getDatosPartida()->ronda, 1);
    EXPECT_EQ(nueva->getDatosPartida()->idContrincante, leo.id);

    // leo is asked to accept the new game.
    rapidjson::Document suya = leer(servidor->como(leo, "info_partida", R"("idPartida":")" + idNueva + "\""));
    EXPECT_EQ(enteroDe(suya, "tipoPendiente"), 2);
}

TEST_F(PantallaPartidaServidorTest, ARefusedRematchClosesTheGameOnTheServer) {
    const std::string id = partidaGanadaPorLeo();
    PantallaPartida* pantalla = abrirDelServidor(id);
    advance(0.3);
    javaAnswers("publicidadNoCargada");
    aceptar();
    ASSERT_EQ(pantalla->accion, "PARTIDA_REVANCHA");
    tapText(texto("cancelar"));
    advance(0.3);
    EXPECT_TRUE(ServidorEnProceso::aceptada(servidor->responder("partida_fin")));
    advance(0.1);
    EXPECT_NE(showing<PantallaPrincipal>(), nullptr);
    rapidjson::Document mia = leer(servidor->como(ana, "info_partida", R"("idPartida":")" + id + "\""));
    EXPECT_EQ(enteroDe(mia, "estado"), 2) << "the result was answered";
}

TEST_F(PantallaPartidaServidorTest, AfterTheOpponentGaveUpANewGameWithThemOpensItsScreen) {
    const std::string id = partidaDeLeo();
    EXPECT_TRUE(ServidorEnProceso::aceptada(servidor->como(leo, "terminar_partida", R"("idPartida":")" + id + "\"")));
    PantallaPartida* pantalla = abrirDelServidor(id);
    EXPECT_EQ(pantalla->getDatosPartida()->estado, 3);
    EXPECT_TRUE(muestra("caducada"));
    ASSERT_EQ(pantalla->accion, "PARTIDA_NUEVA");
    const engine::WeakRef<PantallaPartida> anterior(pantalla);
    aceptar();
    ASSERT_EQ(peticiones("partida_usuario").size(), 1u);
    EXPECT_EQ(peticiones("partida_usuario")[0].member("nombre"), ana.nombre);
    const std::string respuesta = servidor->responder("partida_usuario");
    ASSERT_TRUE(ServidorEnProceso::aceptada(respuesta)) << respuesta;
    advance(0.1);
    PantallaPartida* nueva = showingInPlaceOf(anterior);
    ASSERT_NE(nueva, nullptr);
    EXPECT_NE(nueva->getDatosPartida()->idPartida, id);
    EXPECT_TRUE(muestra("jugar")) << "the player who asked plays first";
}

}  // namespace
}  // namespace torvi_test
