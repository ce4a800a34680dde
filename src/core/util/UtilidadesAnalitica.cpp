/*
 * Hands an event name to the Java side as a map with one entry.
 */
#include "core/bridge/JavaBridge.h"
#include "core/util/Utilidades.h"

void Utilidades::trackGoogleAnalytics(const std::string& nombre) {
    engine::ValueMap parametros{{"myId", engine::Value(nombre)}};
    JavaBridge::send("trackGoogleAnalytics", engine::Value(std::move(parametros)));
}
