/*
 * Chooses between sharing and logging in by whether a social id is stored locally; the banner is
 * removed before the capture is requested, and a null screen does nothing.
 */
#include "frame/CompartirCaptura.h"

#include "core/store/BDLocal.h"
#include "core/util/PublicidadAdmob.h"
#include "frame/Alertas.h"

void CompartirCaptura::compartir(Alertas* pantalla, const engine::Vec2& posicionCabecera, float escalaCabecera) {
    if (!pantalla) return;
    if (!BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).empty()) {
        PublicidadAdmob::quitarPublicidadBanner();
        pantalla->capturarPantalla(true, posicionCabecera, escalaCabecera);
        return;
    }
    pantalla->fbAmigos = false;
    pantalla->loginFB();
}
