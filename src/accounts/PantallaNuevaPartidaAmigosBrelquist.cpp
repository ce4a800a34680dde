/*
 * Loads a list of friends and sends a notice to each one tapped, staying on the screen afterwards.
 * init starts the first request, and the reply either fills lista_, sends the request again or
 * ends in an alert. The list's selection callback then leads to
 * selectedAmigoOstrelmiaNuevaPartida, which looks the friend up by row index. The rows carry no
 * icons, so no mark has to be kept between touch and selection.
 */
#include "accounts/PantallaNuevaPartidaAmigosBrelquist.h"

#include <utility>

#include "accounts/PantallaNuevaPartida.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Amigo.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/TeclaAtras.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/ui/ListView.h"

using engine::Size;
using engine::Vec2;

namespace {

void aNuevaPartida() {
    engine::Director::getInstance().replaceScene(PantallaNuevaPartida::createScene());
}

}  // namespace

PantallaNuevaPartidaAmigosBrelquist::PantallaNuevaPartidaAmigosBrelquist() : lista_(this) {}

engine::Scene* PantallaNuevaPartidaAmigosBrelquist::createScene() {
    return CreacionPantalla::escena(create());
}

PantallaNuevaPartidaAmigosBrelquist* PantallaNuevaPartidaAmigosBrelquist::create() {
    return CreacionPantalla::crear<PantallaNuevaPartidaAmigosBrelquist>();
}

bool PantallaNuevaPartidaAmigosBrelquist::init() {
    visibleSize = engine::Director::getInstance().getVisibleSize();
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP, aNuevaPartida);
    engine::Sprite* atras = CabeceraPantalla::poner(this, "amigos", 36);
    // Reset once for each visit and before the first request; the re-sends go through pedirLista
    // and must go on using up the same count.
    reintentos_.reiniciar();
    mostrarCargando();
    pedirLista();
    toques_.anadir(atras, aNuevaPartida);
    return true;
}

void PantallaNuevaPartidaAmigosBrelquist::pedirLista() {
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setAccion(Constantes::ACCION_LISTAR_AMIGOS_OSTRELMIA);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                recibirListaAmigosOstrelmiaNuevaPartida(client, response);
                            }));
}

void PantallaNuevaPartidaAmigosBrelquist::recibirListaAmigosOstrelmiaNuevaPartida(
    engine::network::HttpClient* /*client*/, engine::network::HttpResponse* response) {
    ocultarCargando();
    Usuario respuesta;
    if (!FormularioCuenta::respuestaAceptada(response, respuesta)) {
        // The loading sign was hidden on entry, so it has to be shown again for the new request.
        // Once the re-sends are used up, the alert shows the message of the last reply.
        if (reintentos_.otroIntento()) {
            mostrarCargando();
            pedirLista();
            return;
        }
        mostrarAlerta(respuesta.getMensaje(), "", "", "");
        return;
    }
    const int cuantos = respuesta.countListaAmigosEncontrados();
    // The row that tells nobody picks nothing.
    ListaJugadores::AlElegir alElegir;
    // An empty list leaves the callback unset, so its notice row cannot send anything.
    if (cuantos >= 1) alElegir = [this](long indice) { selectedAmigoOstrelmiaNuevaPartida(indice); };
    lista_.nueva(Size(480, 610), true, std::move(alElegir));
    lista_.vaciarJugadores();
    if (cuantos < 1) {
        lista_.filaAviso("error_buscar_amigos");
        return;
    }
    for (int i = 0; i < cuantos; ++i) {
        Amigo* amigo = respuesta.getListaAmigosEncontrados(i);
        // Skipping a null record before both calls keeps the stored players and the rows in the
        // same order, which the lookup by index relies on.
        if (!amigo) continue;
        lista_.agregarJugador(amigo);
        lista_.fila(amigo->nombre);
    }
    lista_.cerrar(-6);
}

void PantallaNuevaPartidaAmigosBrelquist::selectedAmigoOstrelmiaNuevaPartida(long indice) {
    engine::log("select child end index = %ld", indice);
    Amigo* amigo = lista_.jugador(indice);
    // An index with no player behind it ends here, before a request is built or the alert is
    // shown.
    if (!amigo) return;
    Usuario aviso;
    aviso.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    aviso.setIdJugador2(amigo->idUsuario);
    aviso.setAccion(Constantes::ACCION_AVISO_BRELQUIST);
    // No callback is given, so the alert follows at once without waiting for the reply.
    HacerPeticion::peticionBrelquist(aviso.serialize(), nullptr);
    mostrarAlerta("avisado_amigo", "aviso_campana.png", "", "");
}
