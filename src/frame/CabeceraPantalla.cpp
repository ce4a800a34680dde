/*
 * Builds the top of a screen from pictures and a title placed at fixed points, each piece added
 * straight to the screen node. The larger methods call the smaller ones, and since the pieces
 * share one z order, the order of the calls decides what covers what.
 */
#include "frame/CabeceraPantalla.h"

#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"

using engine::Vec2;

engine::Sprite* CabeceraPantalla::fondo(engine::Node* pantalla) {
    return EtiquetasPopup::imagen(pantalla, "fondo.jpg", Vec2(240, 400));
}

engine::Label* CabeceraPantalla::banda(engine::Node* pantalla, const char* clave, float tamano,
                                       const Vec2& posicionTitulo) {
    EtiquetasPopup::imagen(pantalla, "cabecera.jpg", Vec2(240, 762));
    // The band picture is already in place here, so a null key drops only the title.
    if (!clave) return nullptr;
    return EtiquetasPopup::poner(
        pantalla, EtiquetasPopup::textoConSombra(EtiquetasPopup::traducir(clave), EtiquetasPopup::FUENTE, tamano),
        posicionTitulo);
}

engine::Sprite* CabeceraPantalla::volver(engine::Node* pantalla, const Vec2& posicion) {
    return EtiquetasPopup::imagen(pantalla, "ico_volver.png", posicion);
}

engine::Sprite* CabeceraPantalla::pie(engine::Node* pantalla, float y, bool girado) {
    engine::Sprite* linea = EtiquetasPopup::imagen(pantalla, "pie.png", Vec2(240, y));
    if (girado) linea->setRotation(180);
    return linea;
}

engine::Sprite* CabeceraPantalla::cabecera(engine::Node* pantalla, const char* clave, float tamano,
                                           const Vec2& posicionTitulo) {
    // The returned title is ignored, so a null key works here too and the back icon is still
    // returned.
    banda(pantalla, clave, tamano, posicionTitulo);
    engine::Sprite* icono = volver(pantalla);
    pie(pantalla, Y_PIE_SUPERIOR, true);
    return icono;
}

engine::Sprite* CabeceraPantalla::poner(engine::Node* pantalla, const char* clave, float tamano) {
    // Must come first: added later at the same z, the background would cover the band, title and
    // icon.
    fondo(pantalla);
    return cabecera(pantalla, clave, tamano);
}
