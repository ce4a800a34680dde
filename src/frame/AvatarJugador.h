#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

// The scales of the three pictures of a player's avatar: the profile picture, its frame and the
// letter avatar.
struct EscalasAvatar {
    float foto = 0.8f;
    float marco = 1.0f;
    float letra = 0.8f;
};

// The picture of a player as lists, popups and the game screens show it: the player's
// social-network profile picture under a round frame ("fondo_avatar_fb_listado.png" unless told)
// when the player has a social id that may go into a picture address, else the letter avatar of
// the name; the frame lies over the picture at the same place.
class AvatarJugador {
public:
    AvatarJugador() = delete;

    // Adds the avatar to `capa` at `posicion`. `placeholder` is the picture the profile picture
    // shows until it has arrived ("fondo_avatar_fb_listado" in lists); the profile picture is
    // taken from the picture cache when it is there. `marco` is the frame's picture file.
    static void poner(engine::Node* capa, const std::string& idFB, const std::string& nombre,
                      const engine::Vec2& posicion, const std::string& placeholder, const EscalasAvatar& escalas = {},
                      const char* marco = MARCO_LISTA);

    // The frame of the lists and popups.
    static constexpr const char* MARCO_LISTA = "fondo_avatar_fb_listado.png";

    // The address of the profile picture of a social id.
    static std::string direccionFoto(const std::string& idFB);
};
