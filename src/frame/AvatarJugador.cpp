/*
 * Shows a player as one of two pictures added to the given layer, chosen by the social id. A
 * non-empty id that passes ImagenFB's check gives a photo loaded from the address built here, with
 * a frame; otherwise a picture is made from the name.
 */
#include "frame/AvatarJugador.h"

#include "core/util/ImagenFB.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Sprite.h"

// The id enters the path unescaped, so poner checks it before calling this.
std::string AvatarJugador::direccionFoto(const std::string& idFB) {
    return Alertas::URL_FOTOS_SOCIAL.get() + "/" + idFB + "/picture?type=square&width=100&height=100";
}

void AvatarJugador::poner(engine::Node* capa, const std::string& idFB, const std::string& nombre,
                          const engine::Vec2& posicion, const std::string& placeholder, const EscalasAvatar& escalas,
                          const char* marco) {
    if (!capa) return;
    if (!idFB.empty() && ImagenFB::esIdSocialValido(idFB)) {
        ImagenFB* foto = ImagenFB::crear(placeholder);
        foto->setPosition(posicion);
        foto->setScale(escalas.foto);
        capa->addChild(foto);
        foto->cargar(direccionFoto(idFB), true, "");
        // Added after the photo at the same z, so the frame draws over it. An explicit null marco
        // also falls back to MARCO_LISTA.
        EtiquetasPopup::imagen(capa, marco ? marco : MARCO_LISTA, posicion)->setScale(escalas.marco);
        return;
    }
    engine::Sprite* letra = Utilidades::obtenerImagenLetra(nombre);
    letra->setPosition(posicion);
    letra->setScale(escalas.letra);
    capa->addChild(letra);
}
