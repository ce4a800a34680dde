/*
 * Turns each banner operation into one bridge message and remembers nothing, so repeated calls are
 * all forwarded; the message names are a contract with the Java side and must match there.
 */
#include "core/util/PublicidadAdmob.h"

#include "core/bridge/JavaBridge.h"

void PublicidadAdmob::ponerPublicidadBanner() {
    JavaBridge::send("ponerPublicidad", engine::Value::Null);
}

void PublicidadAdmob::subirPublicidadBanner() {
    JavaBridge::send("subirPublicidad", engine::Value::Null);
}

void PublicidadAdmob::bajarPublicidadBanner() {
    JavaBridge::send("bajarPublicidad", engine::Value::Null);
}

void PublicidadAdmob::quitarPublicidadBanner() {
    JavaBridge::send("quitarPublicidad", engine::Value::Null);
}

void PublicidadAdmob::ponerVisibleBanner() {
    JavaBridge::send("ponerVisibleBanner", engine::Value::Null);
}
