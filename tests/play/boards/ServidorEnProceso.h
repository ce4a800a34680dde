#pragma once

#include <memory>
#include <string>

namespace gameserver {
class Server;
}

namespace torvi_test {

// The development game server, run inside the test on a database of the test's writable folder
// and the build's word data, with a guest account whose credentials are stored as a login
// leaves them. The app's requests still go to the fake transport; responder() hands the oldest
// one of an action to the server and answers it with the server's reply.
class ServidorEnProceso {
public:
    // A player of the server as its app holds the account: user id, name, session token and
    // device id.
    struct Cuenta {
        int id = 0;
        std::string nombre;
        std::string token;
        std::string dispositivo;
    };

    ServidorEnProceso();
    ~ServidorEnProceso();

    // The guest account the app is signed in with, as the store holds it.
    Cuenta propia() const;
    // A new guest account of another device, whose requests the test makes itself.
    Cuenta invitado(const std::string& dispositivo);
    // A request of that player's app (its user id and action, the members, then the version,
    // device id and token, as the app writes them) handed to the server, and the server's reply.
    std::string como(const Cuenta& quien, const std::string& accion, const std::string& miembros);

    // Answers the oldest pending request of that action with the server's reply, and gives the
    // reply ("" when no such request is pending; the test then fails).
    std::string responder(const std::string& accion);
    // Hands a request body of the test's own (another player's, say) to the server and gives
    // its reply.
    std::string pedir(const std::string& cuerpo);
    // Whether a reply says "correcto":"true".
    static bool aceptada(const std::string& respuesta);

    int idUsuario = 0;

private:
    std::unique_ptr<gameserver::Server> servidor_;
};

}  // namespace torvi_test
