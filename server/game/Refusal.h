#pragma once

#include <stdexcept>
#include <string>

namespace gameserver {

// A request the server does not carry out. Its text becomes the reply's "mensaje", which the
// client shows through its text table (a key, or a plain text shown as it is).
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& message) : std::runtime_error(message) {}
};

// The messages of the refusals. Where the app's text table has a fitting key, that key is used.
namespace msg {
inline constexpr const char* kOldToken = "old_token";          // the session is not (or no longer) live
inline constexpr const char* kBadRequest = "error_peticion";   // the body is not one JSON object
inline constexpr const char* kUnknownAction = "error_accion";  // no such action
inline constexpr const char* kFields = "error_campos";         // a member missing or of the wrong kind
inline constexpr const char* kGame = "error_info_partida";     // the game is gone, not yours, or takes no move
inline constexpr const char* kNameLength = "error_usuario_corto_largo";
inline constexpr const char* kNameTaken = "error_usuario_existe";
inline constexpr const char* kLogin = "error_login";            // wrong name or password
inline constexpr const char* kPassword = "error_clave";         // wrong current password
inline constexpr const char* kSocialIdUsed = "error_fb_usado";  // the social id belongs to another account
inline constexpr const char* kBlocked = "error_bloqueado";      // one of the two has the other as an enemy
inline constexpr const char* kNoUser = "error_buscar_usuario";  // no such user, or nobody found
inline constexpr const char* kServer = "error_servidor";        // the server failed; nothing was changed
// Success messages the client reads.
inline constexpr const char* kNewGame = "crear_partida";
inline constexpr const char* kFriendReminded = "avisado_amigo";
}  // namespace msg

}  // namespace gameserver
