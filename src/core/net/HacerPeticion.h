#pragma once

#include <functional>
#include <string>

#include "platform/engine/network/HttpClient.h"

// Posts request texts: to the game server (peticion), or to the trivia product's notice
// endpoint (peticionBrelquist). The reply reaches the callback on the main thread, inside the
// frame loop, whether the transfer succeeded or not; an empty callback drops the reply.
//
// A screen binds its reply handler through its liveness watch, so that a reply arriving after
// the screen has gone is dropped, either with the engine's binder
//     HacerPeticion::peticion(texto, engine::bindAlive(this, [this](auto* c, auto* r) { recibir(c, r); }));
// or with siSigueVivo and any check of the screen's life
//     HacerPeticion::peticion(texto, HacerPeticion::siSigueVivo(
//         [vigia = liveness()] { return vigia.alive(); }, [this](auto* c, auto* r) { recibir(c, r); }));
class HacerPeticion {
public:
    HacerPeticion() = delete;

    using Callback = engine::network::ResponseCallback;

    static constexpr int kTimeoutConexion = 20;
    static constexpr int kTimeoutLectura = 30;

    static void peticion(std::string body, Callback callback);
    // The same to the notice endpoint. The game server's session token goes to no other host:
    // "token" is taken out of the body before it is sent.
    static void peticionBrelquist(std::string body, Callback callback);
    // Posts a request text kept on the device (a pending move, the board's re-send text): the
    // current "deviceID" and "token" are applied to it first.
    static void peticionGuardada(const std::string& texto, Callback callback);

    // A kept request text with the current "deviceID" and "token" in place of any it carries
    // (they come last, as in every request). A text that is no JSON object is given back as
    // it is.
    static std::string conCredencialesActuales(const std::string& texto);

    // Wraps a callback so that it runs only while sigueVivo() answers true when the reply comes.
    static Callback siSigueVivo(std::function<bool()> sigueVivo, Callback callback);

private:
    static void enviar(const std::string& url, const std::string& body, Callback callback);
};
