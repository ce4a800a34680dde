#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

// One user of a list: friends, enemies, search results, social-network friends.
class Amigo : public engine::Ref {
public:
    // Note the order: the name comes before the social-network id.
    Amigo(int idUsuario, std::string nombre, std::string idFB);
    ~Amigo() override;

    int idUsuario;
    std::string idFB;  // "" when there is none
    std::string nombre;
    // The entry comes from the list of social-network friends who can be invited.
    bool invitable = false;
};
