#include "accounts/PantallaNuevaPartidaAmigosFB.h"

#include <utility>

#include "accounts/FormularioCuenta.h"
#include "accounts/PantallaNuevaPartida.h"
#include "core/bridge/JavaBridge.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Amigo.h"
#include "core/records/Partidas.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "core/util/Utilidades.h"
#include "frame/AvatarJugador.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"

using engine::Size;
using engine::Value;
using engine::Vec2;

namespace {

void aNuevaPartida() {
    engine::Director::getInstance().replaceScene(PantallaNuevaPartida::createScene());
}

// The friend's picture on its row: the profile picture (100 x 100 at scale 0.6) anchored at its
// lower-left corner at (25, 10), which puts it under the frame centred at (55, 38); the letter
// avatar for an id that may not go into a picture address. The picture is not shifted when it
// arrives: a shift of (25, 25) would draw it beside its frame.
void ponerFoto(engine::Node* fila, const std::string& idFB, const std::string& nombre) {
    const Vec2 centro(55, 38);
    if (!ImagenFB::esIdSocialValido(idFB)) {
        engine::Sprite* letra = Utilidades::obtenerImagenLetra(nombre);
        letra->setPosition(centro);
        letra->setScale(0.6f);
        fila->addChild(letra);
        return;
    }
    ImagenFB* foto = ImagenFB::crear("user.jpg");
    foto->setAnchorPoint(Vec2(0, 0));
    foto->setPosition(Vec2(25, 10));
    foto->setScale(0.6f);
    fila->addChild(foto);
    foto->cargar(AvatarJugador::direccionFoto(idFB), true, "");
    EtiquetasPopup::imagen(fila, "fondo_avatar_fb_listado.png", centro)->setScale(0.8f);
}

}  // namespace

PantallaNuevaPartidaAmigosFB::PantallaNuevaPartidaAmigosFB() : lista_(this), rival_(this) {}

PantallaNuevaPartidaAmigosFB::~PantallaNuevaPartidaAmigosFB() {
    // An answer that comes after the screen has gone reaches nobody.
    JavaBridge::removeSelectorsInGroup(GRUPO, this);
}

engine::Scene* PantallaNuevaPartidaAmigosFB::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaNuevaPartidaAmigosFB* PantallaNuevaPartidaAmigosFB::create() {
    return CreacionPantalla::crear<PantallaNuevaPartidaAmigosFB>();
}

bool PantallaNuevaPartidaAmigosFB::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP, aNuevaPartida);
    engine::Sprite* atras = CabeceraPantalla::poner(this, "amigos_fb", 36);
    mostrarAlertaAmigosFBNuevaPartida();
    toques_.anadir(atras, aNuevaPartida);
    return true;
}

void PantallaNuevaPartidaAmigosFB::mostrarAlertaAmigosFBNuevaPartida() {
    const std::string idFB = BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB);
    engine::log("id FB = %s", idFB.c_str());
    if (idFB.empty()) {
        // A successful login opens this screen anew, which then finds the id.
        fbAmigos = true;
        loginFB();
        return;
    }
    mostrarCargando();
    JavaBridge::addSelector(
        GRUPO, "getAmigosFB",
        [this](engine::Node* nodo, const Value& valor) { recibirListaAmigosFBNuevaPartida(nodo, valor); }, this);
    JavaBridge::send("amigosFB");
}

void PantallaNuevaPartidaAmigosFB::recibirListaAmigosFBNuevaPartida(engine::Node* /*nodo*/, const Value& valor) {
    JavaBridge::removeSelectorsInGroup(GRUPO, this);
    ocultarCargando();
    if (valor.getType() == Value::Type::MAP) {
        const auto& miembros = valor.asValueMap();
        auto amigos = miembros.find("amigos");
        // A map without the list counts as an empty one.
        mostrarAmigos(amigos != miembros.end() ? amigos->second.asValueVector() : engine::ValueVector());
    } else if (valor.isNull()) {
        fbAmigos = true;
        loginFB();
    }
}

void PantallaNuevaPartidaAmigosFB::mostrarAmigos(const engine::ValueVector& lista) {
    // An element that is no map names no friend.
    engine::ValueVector amigos;
    for (const Value& amigo : lista)
        if (amigo.getType() == Value::Type::MAP) amigos.push_back(amigo);
    // The row that tells nobody picks nothing.
    ListaJugadores::AlElegir alElegir;
    if (!amigos.empty()) alElegir = [this](long indice) { selectedAmigoFBNuevaPartida(indice); };
    lista_.nueva(Size(480, 610), true, std::move(alElegir));
    lista_.vaciarJugadores();
    if (amigos.empty()) {
        lista_.filaAviso("error_buscar_amigos");
        return;
    }
    int numero = 0;
    for (const Value& amigo : amigos) {
        const std::string id = JavaBridge::textoDe(amigo, "id");
        const std::string nombre = JavaBridge::textoDe(amigo, "name");
        const std::string foto = JavaBridge::textoDe(amigo, "picture");
        engine::log("amigos value #%d: %s nombre %s, picture %s", numero++, id.c_str(), nombre.c_str(), foto.c_str());
        lista_.agregarJugador(new Amigo(0, nombre, id));
        engine::ui::Button* fila = lista_.fila(nombre, 260);
        ponerFoto(fila, id, nombre);
    }
    lista_.cerrar(-6);
}

void PantallaNuevaPartidaAmigosFB::selectedAmigoFBNuevaPartida(long indice) {
    engine::log("select child end index = %ld", indice);
    Amigo* amigo = lista_.jugador(indice);
    // One request of a tap at a time: a second tap would start a second game.
    if (!amigo || rival_.enCurso()) return;
    const std::string idioma = BDLocal::getStringForKey(BDLocal::IDIOMA_PANEL);
    if (EleccionRival::porTurnos()) {
        Usuario peticion;
        peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
        peticion.setIdFb(amigo->idFB.c_str());
        peticion.setIdioma(idioma.c_str());
        peticion.setAccion(Constantes::ACCION_PARTIDA_USUARIO_FB);
        rival_.pedirPartida(peticion.serialize(), false);
        return;
    }
    if (!EleccionRival::tiempoRealListo()) {
        rival_.sinConexion();
        return;
    }
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setIdFb(amigo->idFB.c_str());
    peticion.setAccion(Constantes::ACCION_PARTIDA_NOMBREFB);
    rival_.marcarEnCurso(true);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirNombreFB(client, response);
                            }));
    Utilidades::trackGoogleAnalytics("PARTIDA REAL");
}

void PantallaNuevaPartidaAmigosFB::recibirNombreFB(engine::network::HttpClient* /*client*/,
                                                   engine::network::HttpResponse* response) {
    rival_.marcarEnCurso(false);
    ocultarCargando();
    Usuario respuesta;
    if (!FormularioCuenta::respuestaAceptada(response, respuesta)) {
        rival_.alerta(respuesta.getMensaje(), "");
        return;
    }
    // The connection may have gone while the game server answered.
    if (!EleccionRival::tiempoRealListo()) {
        rival_.sinConexion();
        return;
    }
    // Without "idUsuario" the reply names the player's own id, and the notice goes there.
    rival_.partidaTiempoReal(FormularioCuenta::textoDe(respuesta, "nombre"),
                             FormularioCuenta::textoDe(respuesta, "idFB"), respuesta.getIdUsuario(),
                             "PARTIDA REAL AMIGO FB");
}
