/*
 * Runs the player search: the typed text goes to the game server and each player in the answer
 * becomes a row that can be tapped. The three values given to init decide the title, where going
 * back leads and what a tap on a row does, so they are stored before anything is drawn. A search
 * passes from the magnifier through buscar to mostrarUsuariosBuscados, which rebuilds the list,
 * and a tap then reaches selectedUsuarioBuscado. Touches and row selections are both ignored while
 * a popup or the loading indicator is up.
 */
#include "accounts/PantallaNuevaPartidaBuscarUsu.h"

#include "accounts/PantallaNuevaPartida.h"
#include "accounts/PantallaNuevaPartidaAmigos.h"
#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Amigo.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "frame/CabeceraPantalla.h"
#include "frame/CreacionPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ListView.h"

using engine::Size;
using engine::Vec2;

// The guard handed to toques_ reads both flags when it is called, not when it is built, so it
// follows the screen's current state.
PantallaNuevaPartidaBuscarUsu::PantallaNuevaPartidaBuscarUsu()
    : lista_(this), rival_(this), toques_([this] { return hayPopup || hayCargando; }) {
    // Alerts that rival_ opens do not pass through this class, so this hook hides the search box
    // for them. The alert in buscar has to hide it by itself.
    rival_.antesDeAlerta = [this] { campos_.ocultar(); };
}

engine::Scene* PantallaNuevaPartidaBuscarUsu::createScene(bool amigo, bool nuevaPartida, int valor) {
    return CreacionPantalla::escena(create(amigo, nuevaPartida, valor));
}

PantallaNuevaPartidaBuscarUsu* PantallaNuevaPartidaBuscarUsu::create(bool amigo, bool nuevaPartida, int valor) {
    return CreacionPantalla::crear<PantallaNuevaPartidaBuscarUsu>(amigo, nuevaPartida, valor);
}

bool PantallaNuevaPartidaBuscarUsu::init(bool amigo, bool nuevaPartida, int valor) {
    amigo_ = amigo;
    nuevaPartida_ = nuevaPartida;
    valor_ = valor;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    // The key passes 1 whatever valor_ holds; only the icon set up in construir returns the value
    // the screen was opened with.
    TeclaAtras::instalar(this, TeclaAtras::Modo::CERRAR_POPUP, [this] { volver(1); });
    construir();
    return true;
}

void PantallaNuevaPartidaBuscarUsu::construir() {
    // New-game mode is tested first, so amigo_ has no effect on the title there. With
    // nuevaPartida_ false, amigo_ true gives "aniadir_amigo" and false gives "aniadir_enemigo".
    const char* titulo = nuevaPartida_ ? "nueva_partida" : (amigo_ ? "aniadir_amigo" : "aniadir_enemigo");
    engine::Sprite* atras = CabeceraPantalla::poner(this, titulo, 36);
    engine::Sprite* barra = EtiquetasPopup::imagen(this, "sec.png", Vec2(240, 650));
    // The box and the magnifier are placed on the bar, so (200, 50) and (420, 50) are positions
    // within it, not on the screen.
    campo_ = FormularioCuenta::campo(this, barra, Utilidades::obtenerCadenaIdioma("buscar_usu"), Vec2(200, 50),
                                     Size(350, 50), 50, 0);
    campos_.agregar(campo_);
    engine::Sprite* lupa = EtiquetasPopup::imagen(barra, "ico_buscar.png", Vec2(420, 50));
    EtiquetasPopup::imagen(this, "pie.png", Vec2(240, 590));

    toques_.anadir(atras, [this] { volver(valor_); });
    toques_.anadir(lupa, [this] { buscar(); });
}

// In new-game mode dondeVolver is not used, because the new-game menu takes no return value.
void PantallaNuevaPartidaBuscarUsu::volver(int dondeVolver) const {
    engine::Director::getInstance().replaceScene(nuevaPartida_
                                                     ? PantallaNuevaPartida::createScene()
                                                     : PantallaNuevaPartidaAmigos::createScene(amigo_, dondeVolver));
}

void PantallaNuevaPartidaBuscarUsu::buscar() {
    // The box keeps what was typed; only the request carries the trimmed text.
    const std::string nombre = FormularioCuenta::recortado(campo_);
    // The size is in bytes: " ab " trims to 2 and is refused, "abc" has 3 and is sent. In UTF-8
    // "ñu" also has 3 bytes and is sent, although it is two letters.
    if (nombre.size() < kMinimoBusqueda) {
        campos_.ocultar();
        mostrarAlerta("error_usuario_corto_largo", "pop_trampas.png", "", "");
        return;
    }
    mostrarCargando();
    Usuario peticion;
    peticion.setNombre(nombre.c_str());
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    peticion.setAccion(Constantes::ACCION_BUSCAR_POSIBLES_AMIGOS);
    HacerPeticion::peticion(peticion.serialize(), engine::bindAlive(this, [this](auto* client, auto* response) {
                                mostrarUsuariosBuscados(client, response);
                            }));
}

void PantallaNuevaPartidaBuscarUsu::mostrarUsuariosBuscados(engine::network::HttpClient* /*client*/,
                                                            engine::network::HttpResponse* response) {
    ocultarCargando();
    // The old list goes before the reply is examined, so both outcomes start from an empty place
    // and a second search does not stack its rows on the first.
    lista_.quitar();
    Usuario respuesta;
    if (!FormularioCuenta::respuestaAceptada(response, respuesta)) {
        // The records of an earlier answer stay, but this list has no handler to pick them.
        lista_.nueva(Size(480, 510), false);
        lista_.filaAviso("error_buscar_usuario");
        return;
    }
    // The handler is given only on this path, where the rows stand for players. The stored players
    // are emptied next, so that index 0 belongs to this answer.
    lista_.nueva(Size(480, 510), false, [this](long indice) { selectedUsuarioBuscado(indice); });
    lista_.vaciarJugadores();
    const int cuantos = respuesta.countListaUsuariosEncontrados();
    for (int i = 0; i < cuantos; ++i) {
        Amigo* usuario = respuesta.getListaUsuariosEncontrados(i);
        // A null entry is skipped before both calls, which keeps rows and stored players in step.
        // If the second of three entries is null, rows 0 and 1 stand for entries 0 and 2.
        if (!usuario) continue;
        lista_.agregarJugador(usuario);
        lista_.fila(usuario->nombre);
    }
    lista_.cerrar(-5);
}

void PantallaNuevaPartidaBuscarUsu::selectedUsuarioBuscado(long indice) {
    // Row selections come from the list and not through toques_, so the same test is repeated
    // here.
    if (hayPopup || hayCargando) return;
    Amigo* usuario = lista_.jugador(indice);
    // An index without a stored player ends the selection with nothing sent.
    if (!usuario) return;
    if (nuevaPartida_) {
        rival_.elegir(*usuario);
        return;
    }
    Usuario peticion;
    peticion.setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    // The action and the name of the id field must change together: each of the two requests
    // carries the picked id under its own key.
    if (amigo_) {
        peticion.agregarEntero("idNuevoAmigo", usuario->idUsuario);
        peticion.setAccion(Constantes::ACCION_NUEVO_AMIGO);
    } else {
        peticion.agregarEntero("idNuevoEnemigo", usuario->idUsuario);
        peticion.setAccion(Constantes::ACCION_NUEVO_ENEMIGO);
    }
    // No reply handler is given, since this screen is replaced at once. A refusal by the server is
    // therefore not reported here.
    HacerPeticion::peticion(peticion.serialize(), nullptr);
    // The list's own request goes out after this one, so it already holds the new player.
    engine::Director::getInstance().replaceScene(PantallaNuevaPartidaAmigos::createScene(amigo_, valor_));
}

// Undoes the hiding done before an alert, whether buscar or the hook of rival_ did it.
void PantallaNuevaPartidaBuscarUsu::onCancel() {
    campos_.mostrar();
}
