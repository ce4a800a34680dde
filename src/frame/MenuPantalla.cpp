/*
 * Builds a menu screen from its rows and returns the pieces a caller may add to. The back key is
 * bound first, then the loop draws each row and records its background, and last the touch targets
 * are added. The back key and the back icon each hold their own copy of the same alPadre.
 */
#include "frame/MenuPantalla.h"

#include <utility>

#include "frame/Alertas.h"
#include "frame/CabeceraPantalla.h"
#include "frame/EtiquetasPopup.h"
#include "frame/TeclaAtras.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"

using engine::Vec2;

MenuPantalla::Montado MenuPantalla::montar(Alertas* pantalla, const char* titulo, const std::vector<Fila>& filas,
                                           std::function<void()> alPadre) {
    TeclaAtras::instalar(pantalla, TeclaAtras::Modo::CERRAR_POPUP, alPadre);

    // A screen that has gone counts as busy, so a late touch is ignored instead of reading its
    // flags.
    ToquesPantalla toques([vigia = engine::WeakRef<Alertas>(pantalla)] {
        Alertas* viva = vigia.get();
        return !viva || viva->hayCargando || viva->hayPopup;
    });
    Montado montado{toques, nullptr, {}};
    montado.volver = CabeceraPantalla::poner(pantalla, titulo);

    float y = Y_PRIMERA_FILA;
    for (const Fila& fila : filas) {
        engine::Sprite* fondo = EtiquetasPopup::imagen(pantalla, "sec.png", Vec2(240, y));
        if (!fila.icono.empty()) {
            engine::Sprite* icono = EtiquetasPopup::imagen(pantalla, fila.icono, Vec2(55, y + 5));
            icono->setScale(fila.escalaIcono);
        }
        EtiquetasPopup::poner(
            pantalla,
            EtiquetasPopup::texto(EtiquetasPopup::traducir(fila.clave.c_str()), EtiquetasPopup::FUENTE, 28,
                                  engine::Size(300, 50), engine::Color4B::BLACK, engine::TextHAlignment::LEFT,
                                  engine::TextVAlignment::TOP),
            Vec2(fila.xTexto, y));
        // Rows without a destino are recorded too, which keeps fondos[i] matched to filas[i]
        // below.
        montado.fondos.push_back(fondo);
        y -= PASO_FILAS;
    }
    // The loop leaves y one step too low: three rows end at 350, so the foot goes to 350 + 100 -
    // 55 = 395, under the row at 450.
    CabeceraPantalla::pie(pantalla, y + PASO_FILAS - 55);

    montado.toques.anadir(montado.volver, std::move(alPadre));
    for (std::size_t i = 0; i < filas.size(); ++i)
        if (filas[i].destino) montado.toques.anadir(montado.fondos[i], filas[i].destino);
    return montado;
}
