/*
 * Sends the load and show requests for the ad over the bridge, and keeps the two answer handlers
 * of a show in a single group so that they can be dropped together.
 */
#include "core/util/PublicidadCompleta.h"

#include <utility>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"

namespace {

engine::Value conOrden(const std::string& orden) {
    return engine::Value(engine::ValueMap{{"ordenPublicidad", engine::Value(orden)}});
}

}  // namespace

void PublicidadCompleta::cargar(const std::string& orden) {
    engine::log("cargamos publicidad");
    JavaBridge::send("cargarPublicidadCompleta", conOrden(orden));
}

void PublicidadCompleta::mostrar(engine::Node* pantalla, const std::string& orden, JavaBridge::Handler mostrada,
                                 JavaBridge::Handler noCargada) {
    // Clears the previous show's handlers first, so none stays registered beside the new pair.
    olvidar();
    // Both handlers are registered before the request goes out, so an immediate answer finds them.
    JavaBridge::addSelector(GRUPO, "resetearPubliCompleta", std::move(mostrada), pantalla);
    JavaBridge::addSelector(GRUPO, "publicidadNoCargada", std::move(noCargada), pantalla);
    engine::log("mostramos publicidad");
    JavaBridge::send("mostrarPublicidadCompleta", conOrden(orden));
}

void PublicidadCompleta::olvidar() {
    JavaBridge::removeSelectorsInGroup(GRUPO);
}
