/*
 * Holds one listed user's data; the constructor moves both texts into the fields.
 */
#include "core/records/Amigo.h"

#include <utility>

Amigo::Amigo(int idUsuario, std::string nombre, std::string idFB)
    : idUsuario(idUsuario), idFB(std::move(idFB)), nombre(std::move(nombre)) {}

Amigo::~Amigo() = default;
