#pragma once

#include <string>

#include "core/bridge/JavaBridge.h"

namespace engine {
class Node;
}

// The full-screen ad, which lives on the Java side: the app has it loaded ahead, later asks for
// it to be shown, and the Java side answers that once, with "resetearPubliCompleta" (the ad was
// shown and closed) or "publicidadNoCargada" (none could be shown). Both requests carry the ad
// network's order ("ordenPublicidad") that came with the game or the list.
class PublicidadCompleta {
public:
    PublicidadCompleta() = delete;

    // The bridge group the two answers are registered in.
    static constexpr const char* GRUPO = "PubliSelectors";

    // Logs "cargamos publicidad" and sends "cargarPublicidadCompleta".
    static void cargar(const std::string& orden);
    // Registers the two answers for the screen (the group's earlier entries dropped), logs
    // "mostramos publicidad" and sends "mostrarPublicidadCompleta".
    static void mostrar(engine::Node* pantalla, const std::string& orden, JavaBridge::Handler mostrada,
                        JavaBridge::Handler noCargada);
    // Drops the answers still registered: one has arrived.
    static void olvidar();
};
