/*
 * Plays the Java side on a desktop: reads the method name of a message and posts a fixed answer to
 * the channel before onMessage returns. The answer waits in the channel's queue, so the sender
 * gets it at a later delivery and not inside its own call. Names without a branch get no answer.
 */
#include "platform/bridge/DesktopHost.h"

#include <random>

#include "platform/bridge/Channel.h"
#include "platform/engine/base/Json.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/LogMask.h"

namespace bridge {

namespace {

// Eight characters of prefix and sixteen random hex digits, 24 in all. The id is made once per
// host and not stored, so a new host makes a new one.
std::string makeDeviceId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id = "desktop-";
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

// Wraps an answer in the same two keys that messages use, with the selector as the method to call
// on the native side.
std::string answer(const std::string& selector, const engine::Value& params) {
    return engine::valueToJson(engine::Value(
        engine::ValueMap{{"calling_method_name", engine::Value(selector)}, {"calling_method_params", params}}));
}

}  // namespace

DesktopHost::DesktopHost(std::string locale) : locale_(std::move(locale)), deviceId_(makeDeviceId()) {}

void DesktopHost::onMessage(const std::string& json, Channel& channel) {
    engine::log("java side: %s", engine::maskSecrets(json).c_str());
    engine::Value message;
    engine::valueFromJson(json, message);
    // A message without the name key gives an empty name, which matches no branch below.
    const std::string name = message.asValueMap().count("calling_method_name")
                                 ? message.asValueMap().at("calling_method_name").asString()
                                 : "";
    const engine::Value sinAmigos(engine::ValueMap{{"amigos", engine::Value(engine::ValueVector{})}});
    if (name == "getUID") {
        channel.postAnswer(answer("getUID", engine::Value(engine::ValueMap{{"locale", engine::Value(locale_)},
                                                                           {"UID", engine::Value(deviceId_)}})));
    } else if (name == "mirarNotificacion") {
        channel.postAnswer(answer("recibirNotificacion", engine::Value()));
    } else if (name == "loginFB") {
        // Login is answered with the error selector, whereas sharing and requests below are
        // answered as done and the friend lists come back empty.
        channel.postAnswer(answer("loginFBError", engine::Value()));
    } else if (name == "compartirFBcaptura") {
        channel.postAnswer(answer("compartidoCorrecto", engine::Value()));
    } else if (name == "amigosFB") {
        channel.postAnswer(answer("getAmigosFB", sinAmigos));
    } else if (name == "invitablesFB") {
        channel.postAnswer(answer("invitablesFB", sinAmigos));
    } else if (name == "sendRequestDialog") {
        channel.postAnswer(answer("peticionMandada", engine::Value()));
    } else if (name == "mostrarPublicidadCompleta") {
        channel.postAnswer(answer("publicidadNoCargada", engine::Value()));
    }
}

}  // namespace bridge
