// Around the main screen's list: the full-screen ads on their counter, the maker's other games
// and the game the Java side pushes.
#include <gtest/gtest.h>

#include "EntornoPrincipal.h"
#include "accounts/PantallaMenu.h"
#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/records/Partidas.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/scene/Application.h"
#include "play/session/ObjPhoton.h"

namespace torvi_test {
namespace {

using engine::Value;
using engine::ValueMap;

std::string otroJuego(int key, int popUP, const std::string& url = "market://details?id=otro") {
    return R"({"nombre":"Juego)" + std::to_string(key) + R"(","icono":"http://img.torvi.example/i/icono)" +
           std::to_string(key) + R"(.png","imagen":"http://img.torvi.example/i/grande.png","urlAndroid":")" + url +
           R"(","texto_es":"En espanol","texto_en":"In English","texto_de":"Auf Deutsch","texto_fr":"En francais",)" +
           R"("key":)" + std::to_string(key) + R"(,"popUP":)" + std::to_string(popUP) + "}";
}

std::string conOtrosJuegos(const std::vector<std::string>& juegos, const std::string& mas = "") {
    std::string lista;
    for (const auto& juego : juegos) lista += (lista.empty() ? "" : ",") + juego;
    return respuestaLista(::torvi_test::juegos("m", 2), {}, {}, {}, R"("otrosJuegos":[)" + lista + "]" + mas);
}

class PantallaPrincipalPublicidadTest : public EntornoPrincipal {
protected:
    int contador() { return BDLocal::obtenerPubliCompleta(); }
    // Whether a tap on the refresh button reaches it (taps come back).
    bool refrescaAlTocar() {
        const auto antes = peticiones("datos_principal").size();
        tap(pantalla->btRefrescar.get());
        const bool refresco = peticiones("datos_principal").size() > antes;
        if (refresco) responderLista(respuestaLista(juegos("m", 2)));
        return refresco;
    }
    std::vector<ImagenFB*> iconos() {
        std::vector<ImagenFB*> encontrados;
        engine::ui::ListView* lista = pantalla->listaPartidas.get();
        for (ImagenFB* imagen : findAllOfType<ImagenFB>(lista->getItems().back())) encontrados.push_back(imagen);
        return encontrados;
    }
    // The Java side answers; a screen's handler runs at the frame after the one that delivers.
    void respondeJava(const std::string& selector, const Value& valor = Value()) {
        javaAnswers(selector, valor);
        frames(1);
    }
    void empujar(const Value& valor) { respondeJava("RefrescarSelector", valor); }
    void empujarPartida(const std::string& texto) { empujar(Value(ValueMap{{"datosPartida", Value(texto)}})); }
};

// ---- full-screen ads

// From a counter never set: replies 1 and 2 do nothing, 3 preloads, 4 preloads and shows, and
// from then on every reply preloads and every second one shows.
TEST_F(PantallaPrincipalPublicidadTest, TheAdRhythmFromACounterNeverSet) {
    struct Paso {
        int contadorDespues;
        bool precarga;
        bool muestra;
    };
    const Paso pasos[] = {{0, false, false}, {1, false, false}, {2, true, false},
                          {1, true, true},   {2, true, false},  {1, true, true}};
    abrir();
    int vez = 0;
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(++vez);
        const int precargas = cuantosJava("cargarPublicidadCompleta");
        const int muestras = cuantosJava("mostrarPublicidadCompleta");
        responderLista(respuestaLista(juegos("m", 1), {}, {}, {}, R"("ordenPublicidad":"orden-1")"));
        advance(0.6);
        EXPECT_EQ(cuantosJava("cargarPublicidadCompleta"), precargas + (paso.precarga ? 1 : 0));
        EXPECT_EQ(cuantosJava("mostrarPublicidadCompleta"), muestras + (paso.muestra ? 1 : 0));
        if (paso.muestra) respondeJava("resetearPubliCompleta");
        EXPECT_EQ(contador(), paso.contadorDespues);
        advance(1.1);
        pantalla->reintentos = 0;
        pantalla->obtenerListaPartidas();
    }
    EXPECT_EQ(javaSent("cargarPublicidadCompleta")->params.asValueMap().at("ordenPublicidad").asString(), "orden-1");
}

// Counter 2 on a normal opening: the ad is preloaded, the counter goes to 3, taps wait, and
// 0.5 s later the ad is asked for. Once it closed the counter is 1, the real-time step runs at
// once, and taps come back a second later.
TEST_F(PantallaPrincipalPublicidadTest, AnAdDueBlocksTapsUntilASecondAfterItCloses) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 2);
    abrirConLista(respuestaLista(juegos("m", 2), {}, {}, {}, R"("ordenPublicidad":"orden-2")"));
    EXPECT_EQ(cuantosJava("cargarPublicidadCompleta"), 1);
    EXPECT_EQ(contador(), 3);
    EXPECT_FALSE(pantalla->dejamosPulsarPartida);
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::Connect>().size(), 0u) << "the real-time step waits for the ad";
    advance(0.4);
    EXPECT_EQ(cuantosJava("mostrarPublicidadCompleta"), 0);
    advance(0.2);
    ASSERT_EQ(cuantosJava("mostrarPublicidadCompleta"), 1);
    EXPECT_EQ(javaSent("mostrarPublicidadCompleta")->params.asValueMap().at("ordenPublicidad").asString(), "orden-2");
    EXPECT_TRUE(pantalla->hayCargando);
    tocarFila("m1");
    EXPECT_EQ(cuantosJava("quitarNotificacionesPartida"), 0);

    respondeJava("resetearPubliCompleta");
    EXPECT_EQ(contador(), 1);
    EXPECT_EQ(cloud->requestsOf<realtime::protocol::Connect>().size(), 1u) << "the real-time step runs at once";
    for (const auto& entrada : JavaBridge::entries()) EXPECT_NE(entrada.group, "PubliSelectors");
    advance(0.9);
    EXPECT_FALSE(pantalla->dejamosPulsarPartida);
    advance(0.2);
    EXPECT_TRUE(pantalla->dejamosPulsarPartida);
}

// On a real-time start the ad is preloaded and counted but never shown; an ad that could not
// be shown gives taps back at once and leaves the counter for the next list.
TEST_F(PantallaPrincipalPublicidadTest, ARealTimeStartNeverShowsTheAdAndAnAdNotLoadedGivesTapsBack) {
    for (int tipo : {1, 2}) {
        SCOPED_TRACE(tipo);
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 2);
        auto* usuario = new Usuario();
        usuario->setNombre("bob");
        usuario->setIdioma("es");
        abrir(tipo, usuario);
        const int muestras = cuantosJava("mostrarPublicidadCompleta");
        responderLista(respuestaLista(juegos("m", 2)));
        advance(1);
        EXPECT_EQ(contador(), 3);
        EXPECT_EQ(cuantosJava("mostrarPublicidadCompleta"), muestras);
        EXPECT_TRUE(pantalla->dejamosPulsarPartida);
    }

    abrirConLista(respuestaLista(juegos("m", 2)));
    advance(0.6);
    ASSERT_FALSE(pantalla->dejamosPulsarPartida);
    respondeJava("publicidadNoCargada");
    EXPECT_TRUE(pantalla->dejamosPulsarPartida);
    EXPECT_EQ(contador(), 4);
    advance(0.3);
    EXPECT_FALSE(pantalla->hayCargando) << "the real-time step ran and ended";
    EXPECT_EQ(cuantosJava("mostrarPublicidadCompleta"), 1);
}

// ---- the maker's other games

TEST_F(PantallaPrincipalPublicidadTest, ThePromotionStripShowsEveryGameAndItsPopupOnce) {
    abrirConLista(
        conOtrosJuegos({otroJuego(1, 0), otroJuego(2, 1), otroJuego(3, 0), otroJuego(4, 0), otroJuego(5, 0)}));
    auto lista = iconos();
    ASSERT_EQ(lista.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lista[i]->getPosition(), engine::Vec2(85 + 105 * i, 100)) << i;
        EXPECT_EQ(lista[i]->getTag(), i);
    }
    EXPECT_GE(http().pendingWithUrl("icono1.png"), 0);
    EXPECT_NE(findLabelByText("Juego5"), nullptr);
    EXPECT_NE(findLabelByText(texto("mas_juegos")), nullptr);

    // Game 2 asks to be shown: its popup comes at the first display and never again.
    EXPECT_NE(findLabelByText("En espanol"), nullptr);
    EXPECT_TRUE(BDLocal::getBoolForKey("DESCARGAR_JUEGO_2"));
    EXPECT_FALSE(BDLocal::getBoolForKey("DESCARGAR_JUEGO_1"));
    EXPECT_NE(findLabelByText(texto("atencion") + " (" + texto("ads") + ")"), nullptr);
    EXPECT_GE(http().pendingWithUrl("grande.png"), 0);
    tapPicture("bt_verde.png");
    advance(0.3);
    EXPECT_EQ(engine::Application::getInstance().getOpenedUrls().back(), "market://details?id=otro");
    EXPECT_FALSE(pantalla->hayPopup);

    tap(pantalla->btRefrescar.get());
    responderLista(conOtrosJuegos({otroJuego(2, 1)}));
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(findLabelByText("En espanol"), nullptr);
}

TEST_F(PantallaPrincipalPublicidadTest, ThePopupSpeaksTheDeviceLanguage) {
    struct Caso {
        const char* idioma;
        const char* texto;
    };
    for (const Caso& caso : {Caso{"de", "Auf Deutsch"}, Caso{"fr", "En francais"}, Caso{"es", "En espanol"},
                             Caso{"en", "In English"}, Caso{"pt", "In English"}}) {
        SCOPED_TRACE(caso.idioma);
        BDLocal::setFalseForKey("DESCARGAR_JUEGO_8");
        engine::Application::getInstance().setCurrentLanguage(caso.idioma);
        abrirConLista(conOtrosJuegos({otroJuego(8, 1)}));
        EXPECT_NE(findLabelByText(caso.texto), nullptr);
        // The red button only closes.
        const auto abiertas = engine::Application::getInstance().getOpenedUrls().size();
        tapPicture("bt_rojo.png");
        advance(0.3);
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_EQ(engine::Application::getInstance().getOpenedUrls().size(), abiertas);
    }
}

// An icon opens the store page of the game it shows, also after a failed list reply replaced
// the record behind the page; only web and store addresses are opened.
TEST_F(PantallaPrincipalPublicidadTest, AnIconOpensItsOwnStorePageAndOnlyWebOrStoreAddresses) {
    struct Caso {
        const char* url;
        bool abre;
    };
    const Caso casos[] = {
        {"https://tienda.example/juego", true},   {"http://tienda.example/j", true}, {"market://details?id=x", true},
        {"MARKET://details?id=y", true},          {"javascript:alert(1)", false},    {"file:///data/secreto", false},
        {"intent://x#Intent;scheme=http", false}, {"tienda.example", false},         {"", false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.url);
        EXPECT_EQ(PantallaPrincipal::abrirDireccion(caso.url) || false, caso.abre);
    }

    abrirConLista(
        conOtrosJuegos({otroJuego(1, 0, "https://tienda.example/uno"), otroJuego(2, 0, "https://tienda.example/dos")}));
    advance(0.5);
    pantalla->listaPartidas->jumpToBottom();
    for (int i = 0; i < 21; ++i) {
        if (i == 0) tap(pantalla->btRefrescar.get());
        http().failAction("datos_principal");
        advance(0.05);
    }
    ASSERT_TRUE(pantalla->hayPopup);
    tapText(texto("aceptar"));
    advance(0.3);
    ASSERT_EQ(pantalla->partidas->getCountOtrosJuegos(), 0) << "the record behind the page has no games";
    auto lista = iconos();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_TRUE(tap(lista[1]));
    EXPECT_EQ(engine::Application::getInstance().getOpenedUrls().back(), "https://tienda.example/dos");

    // Under a popup the icons take no touch.
    pantalla->mostrarAlerta("clave", "", "", "");
    const auto abiertas = engine::Application::getInstance().getOpenedUrls().size();
    tap(lista[0]);
    EXPECT_EQ(engine::Application::getInstance().getOpenedUrls().size(), abiertas);
}

// ---- the pushed refresh

// The pushed game goes to the top of the player's turn and leaves every other list; the rest of
// the record stays (finished games, the real-time flag, the ad order, the promoted games). No
// request is sent.
TEST_F(PantallaPrincipalPublicidadTest, APushedGameMovesToTheTopOfThePlayersTurn) {
    abrirConLista(
        respuestaLista(juegos("m", 2), juegos("p", 1), juegos("o", 3), juegos("t", 2),
                       R"("tiempoReal":1,"ordenPublicidad":"orden-3","otrosJuegos":[)" + otroJuego(1, 0) + "]"));
    advance(0.5);
    const auto enviadas = http().requests().size();
    Juego empujado = juegos("o", 1, 2)[0];
    empujado.nombre = "movido";
    empujarPartida(empujado.json());
    EXPECT_EQ(filas(), (std::vector<std::string>{"o2", "m1", "m2", "p1", "o1", "o3", "t1", "t2"}));
    EXPECT_EQ(pantalla->paginaActual, 0);
    EXPECT_TRUE(Constantes::tiempoReal);
    EXPECT_STREQ(pantalla->partidas->getOrdenPublicidad(), "orden-3");
    EXPECT_EQ(iconos().size(), 1u);
    EXPECT_NE(findLabelByText("movido"), nullptr);
    for (std::size_t i = enviadas; i < http().requests().size(); ++i)
        EXPECT_EQ(http().requests()[i].type, engine::network::HttpRequest::Type::GET) << "pictures only";
    EXPECT_EQ(peticiones("datos_principal").size(), 1u) << "no request";
    EXPECT_TRUE(pantalla->dejamosPulsarPartida);

    // A game already finished leaves the finished list too.
    empujarPartida(Juego{"t1"}.json());
    EXPECT_EQ(filas(), (std::vector<std::string>{"t1", "o2", "m1", "m2", "p1", "o1", "o3", "t2"}));
}

// A push that is no map is ignored; a push whose text is missing or no game object puts a game
// without an id first in the player's turn, and replaces one without an id already there.
TEST_F(PantallaPrincipalPublicidadTest, AMalformedPushPutsAGameWithoutIdFirst) {
    abrirConLista(respuestaLista(juegos("m", 2)));
    advance(0.5);
    empujar(Value("no es un mapa"));
    empujar(Value(engine::ValueVector{Value(1)}));
    EXPECT_EQ(filas(), (std::vector<std::string>{"m1", "m2"}));

    for (const Value& malo :
         {Value(ValueMap{}), Value(ValueMap{{"datosPartida", Value("{roto")}}),
          Value(ValueMap{{"datosPartida", Value("[1,2]")}}), Value(ValueMap{{"datosPartida", Value(7)}})}) {
        empujar(malo);
        EXPECT_EQ(filas(), (std::vector<std::string>{"", "m1", "m2"}));
    }
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "ficha-1");
    empujarPartida(R"({"idPartida":"m9","newToken":"robado"})");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "ficha-1") << "a push never sets the session";
    saveShot();
}

// Answers for a screen that went reach nothing.
TEST_F(PantallaPrincipalPublicidadTest, AnswersAfterTheScreenWentReachNothing) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 2);
    abrirConLista(respuestaLista(juegos("m", 2)));
    advance(0.6);
    ASSERT_EQ(cuantosJava("mostrarPublicidadCompleta"), 1);
    pantalla->listenersBuscarInvitacio();
    // The screen goes while the ad is up (a notification opens a game, say).
    engine::Director::getInstance().replaceScene(PantallaMenu::createScene());
    advance(0.1);
    ASSERT_EQ(showing<PantallaPrincipal>(), nullptr);
    EXPECT_TRUE(JavaBridge::entries().empty());
    // Its slots and its matchmaking callbacks went with it.
    LoadBalancingListener* listener = ObjPhoton::getInstance()->getListener();
    EXPECT_FALSE(listener->onConectado.isBound());
    EXPECT_FALSE(listener->onUnido.isBound());
    EXPECT_FALSE(listener->onEmpezar.isBound());
    EXPECT_FALSE(listener->onAbandonado.isBound());
    EXPECT_FALSE(listener->onDesconectado.isBound());
    EXPECT_FALSE(listener->onAbandonadoYo.isBound());
    EXPECT_EQ(listener->getListenerPartidas(), nullptr);
    respondeJava("resetearPubliCompleta");
    empujarPartida(Juego{"x"}.json());
    EXPECT_EQ(contador(), 3);
}

}  // namespace
}  // namespace torvi_test
