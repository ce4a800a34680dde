/*
 * Extends the account tests with what the opponent screens need: JSON list replies built from
 * rows, a real-time client connected to the test's cloud, and another player on that cloud. A test
 * that needs real time calls conectarTiempoReal with a screen showing and acts on the app; it can
 * then check the created room through salaParaAmigo, or let the player of buscaInvitacion look for
 * one. Other helpers read and touch list rows, answer requests and collect analytics events.
 */
#include "accounts/EntornoRivales.h"

#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/ui/ListView.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/Protocol.h"
#include "play/session/ObjPhoton.h"

namespace torvi_test {

void EntornoRivales::SetUp() {
    EntornoCuentas::SetUp();
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, kIdPropio);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "ana");
    BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "es");
}

// With idsDeTexto, one row of 7, "eva" and no social id under "amigos" becomes
// {"correcto":"true","amigos":[{"idUsuario":"7","nombre":"eva"}]}; without it the 7 has no quotes.
// An empty idFB leaves its member out.
std::string EntornoRivales::lista(const char* nombre, const std::vector<Fila>& filas, bool idsDeTexto) {
    std::string texto = std::string(R"({"correcto":"true",")") + nombre + R"(":[)";
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Fila& fila = filas[i];
        const std::string id = idsDeTexto ? "\"" + std::to_string(fila.id) + "\"" : std::to_string(fila.id);
        texto += std::string(i ? "," : "") + R"({"idUsuario":)" + id + R"(,"nombre":")" + fila.nombre + "\"";
        if (!fila.idFB.empty()) texto += R"(,"idFB":")" + fila.idFB + "\"";
        texto += "}";
    }
    return texto + "]}";
}

void EntornoRivales::modoTiempoReal(bool tiempoReal) {
    // Set in both modes: the argument picks only the stored mode, not whether real-time games are
    // offered.
    Constantes::tiempoReal = true;
    if (tiempoReal) {
        BDLocal::setFalseForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS);
    } else {
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_JUEGO_TURNOS);
    }
}

void EntornoRivales::conectarTiempoReal() {
    LoadBalancingListener* listener = ObjPhoton::crearSiNoExiste()->getListener();
    listener->connect("ana");
    // Waits at most 60 frames and stops early in the lobby; the check after it fails the test if
    // the lobby was not reached.
    for (int i = 0; i < 60 && listener->getClient()->getState() != realtime::ClientState::JoinedLobby; ++i) frames(1);
    ASSERT_EQ(listener->getClient()->getState(), realtime::ClientState::JoinedLobby);
}

void EntornoRivales::desconectarTiempoReal() {
    ObjPhoton::getInstance()->getListener()->getClient()->disconnect();
}

std::vector<std::string> EntornoRivales::salasDeLaApp() const {
    std::vector<std::string> nombres;
    ObjPhoton* photon = ObjPhoton::getInstance();
    if (!photon) return nombres;
    // Asks by the app's own peer id, so rooms that other players create do not count.
    for (const auto& creada :
         cloud->requestsOf<realtime::protocol::CreateRoom>(photon->getListener()->getClient()->getPeerId()))
        nombres.push_back(creada.roomName);
    return nombres;
}

std::string EntornoRivales::salaParaAmigo(const std::string& nombre) {
    advance(0.3);
    auto salas = salasDeLaApp();
    if (salas.size() != 1u) {
        ADD_FAILURE() << "the app made " << salas.size() << " rooms";
        return "";
    }
    const auto* sala = cloud->findRoom(salas[0]);
    // A missing property counts as 0 or "", so a room without a kind fails here too.
    if (!sala || sala->properties.getInt("tipo").value_or(0) != 2 ||
        sala->properties.getString("nombre").value_or("") != nombre) {
        ADD_FAILURE() << "no room of kind 2 for " << nombre;
        return "";
    }
    return salas[0];
}

bool EntornoRivales::principalDeTipo(int tipo) {
    // A null here means another class of screen is up, which makes the answer false.
    auto* principal = showing<PantallaPrincipal>();
    return principal && principal->tipoPartida == tipo;
}

void EntornoRivales::partidaAceptada(const std::string& accion) {
    http().respondToAction(accion, R"({"correcto":"true"})");
    advance(0.1);
}

Jugador& EntornoRivales::buscaInvitacion(const std::string& nombre) {
    Jugador& jugador = peer(nombre);
    jugador.conectar();
    jugador.instalarRoad();
    jugador.como([&] { jugador.listener.joinRandomRoom(false, nombre, 0); });
    advance(0.3);
    return jugador;
}

std::vector<std::string> EntornoRivales::filas(engine::ui::ListView* lista) {
    std::vector<std::string> textos;
    if (!lista) return textos;
    for (engine::ui::Widget* fila : lista->getItems()) {
        std::string texto;
        // A row with the labels "eva" and "120" reads "eva|120"; a row without labels still adds
        // "", so positions match the list.
        for (engine::Label* etiqueta : findAllOfType<engine::Label>(fila))
            texto += (texto.empty() ? "" : "|") + etiqueta->getString();
        textos.push_back(texto);
    }
    return textos;
}

void EntornoRivales::tocarFila(engine::ui::ListView* lista, long indice) {
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(selectListItem(lista, indice)) << "row " << indice << " took no touch";
    frames(1);
}

void EntornoRivales::llegaFoto(const std::string& idFB) {
    auto& ficheros = engine::FileUtils::getInstance();
    // The app's own user.jpg serves as the downloaded bytes; the frame lets the screen take them.
    http().respondToUrl("/" + idFB + "/picture", ficheros.getDataFromFile(ficheros.fullPathForFilename("user.jpg")));
    frames(1);
}

std::vector<std::string> EntornoRivales::eventos() const {
    std::vector<std::string> nombres;
    for (const auto& mensaje : TestJavaHost::current().messagesNamed("trackGoogleAnalytics"))
        nombres.push_back(JavaBridge::textoDe(mensaje.params, "myId"));
    return nombres;
}

}  // namespace torvi_test
