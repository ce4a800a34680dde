// The log-out of the settings menu: what leaves the device and what stays.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/PantallaAjustes.h"
#include "accounts/PantallaEntrada.h"
#include "core/bridge/JavaBridge.h"
#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"
#include "platform/realtime/Client.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/app/ScreenTest.h"

namespace torvi_test {
namespace {

std::string leer(const std::string& ruta) {
    std::ifstream fichero(ruta);
    std::stringstream texto;
    texto << fichero.rdbuf();
    return texto.str();
}

class CerrarSesionTest : public ScreenTest {
protected:
    // A device after some play: an account, its settings, a pending move and a cached picture.
    void cuentaJugada(int id, bool invitado, const std::string& idFB) {
        signIn(id, "ana");
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, id);
        if (invitado) BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, idFB);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_PAIS, "ES");
        BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "nl");
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
        BDLocal::setIntForKey("PUNTUAR_APP", 12);
        BDLocal::setStringForKey("HAY_PETICION", "{}");
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_VALORES_INICIALES);

        auto* partida = new DatosPartida();
        partida->idPartida = "p42";
        JugadaPendiente::guardarResuelta(partida, false, 150);
        partida->release();
        std::ofstream(engine::FileUtils::getInstance().getWritablePath() + "foto.jpg") << "jpeg";
    }

    void salir() {
        ASSERT_NE(open<PantallaAjustes>(PantallaAjustes::createScene()), nullptr);
        EXPECT_TRUE(tapText(Utilidades::obtenerCadenaIdioma("salir_de_la_cuenta")));
    }
};

// The Java side hears the id stored before the clear, whatever the kind of account.
TEST_F(CerrarSesionTest, TheJavaSideHearsTheOldIdOfEveryKindOfAccount) {
    struct Caso {
        int id;
        bool invitado;
        std::string idFB;
    };
    for (const Caso& caso : {Caso{7, false, "1029384756"}, Caso{8, true, ""}, Caso{9, false, ""}}) {
        SCOPED_TRACE(caso.id);
        cuentaJugada(caso.id, caso.invitado, caso.idFB);
        salir();
        const TestJavaHost::Message* mensaje = javaSent("logoutFB");
        ASSERT_NE(mensaje, nullptr);
        EXPECT_EQ(mensaje->json, R"({"calling_method_name":"logoutFB","calling_method_params":{"idUsuario":)" +
                                     std::to_string(caso.id) + "}}");
        advance(0.1);
    }
}

TEST_F(CerrarSesionTest, TheStoreIsEmptiedTheFilesStayAndTheEntryScreenShows) {
    cuentaJugada(7, false, "1029384756");
    std::string movimiento = JugadaPendiente::rutaFichero("p42");
    ASSERT_TRUE(JugadaPendiente("p42").hayJugada);
    auto nada = [](engine::Node*, const engine::Value&) {};
    JavaBridge::addSelector("RefrescarSelector", "RefrescarSelector", nada);
    JavaBridge::addSelector("otroGrupo", "otro", nada);
    LoadBalancingListener& tiempoReal = *ObjPhoton::crearSiNoExiste()->getListener();
    tiempoReal.connect("ana");
    tiempoReal.service();
    ASSERT_EQ(tiempoReal.getClient()->getState(), realtime::ClientState::JoinedLobby);

    salir();
    // Everything the account left is gone, the device id and locale included ...
    for (const char* clave :
         {BDLocal::BD_LOCAL_NOMBRE_USUARIO, BDLocal::BD_LOCAL_TOKEN, BDLocal::BD_LOCAL_UID, BDLocal::BD_LOCAL_PAIS,
          BDLocal::BD_LOCAL_ID_FB, BDLocal::IDIOMA_PANEL, BDLocal::BD_LOCAL_SOY_INVITADO, "HAY_PETICION"}) {
        SCOPED_TRACE(clave);
        EXPECT_FALSE(engine::UserDefault::getInstance().hasKey(Utilidades::encriptar(clave)));
    }
    // ... and the entry screen, made at once, has written the first-run values again, since the
    // log-out marked them as not written: the store holds exactly them.
    auto iniciales = BDLocal::valoresIniciales(false);
    EXPECT_EQ(FakeHttp::members(leer(engine::UserDefault::getInstance().getFilePath())).size(), iniciales.size());
    for (const auto& [clave, valor] : iniciales) {
        SCOPED_TRACE(clave);
        EXPECT_EQ(BDLocal::getStringForKey(clave), valor);
    }
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);

    // The pending move and the cached picture stay; of the Java side's handlers only the
    // pushed refresh goes.
    EXPECT_TRUE(JugadaPendiente("p42").hayJugada);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(movimiento));
    EXPECT_TRUE(
        engine::FileUtils::getInstance().isFileExist(engine::FileUtils::getInstance().getWritablePath() + "foto.jpg"));
    std::vector<std::string> grupos;
    for (const auto& entrada : JavaBridge::entries()) grupos.push_back(entrada.group);
    EXPECT_EQ(std::count(grupos.begin(), grupos.end(), "RefrescarSelector"), 0);
    EXPECT_EQ(std::count(grupos.begin(), grupos.end(), "otroGrupo"), 1);
    // No request goes to the game server, and the real-time client stays connected as it was.
    EXPECT_TRUE(http().requests().empty());
    EXPECT_EQ(ObjPhoton::getInstance()->getListener(), &tiempoReal);
    EXPECT_EQ(tiempoReal.getClient()->getState(), realtime::ClientState::JoinedLobby);

    advance(0.1);
    EXPECT_NE(showing<PantallaEntrada>(), nullptr);
    saveShot();
}

}  // namespace
}  // namespace torvi_test
