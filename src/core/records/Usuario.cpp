/*
 * Turns the three people lists of a reply into Amigo objects. Each list has a count and a getter
 * by index, and the getters share leerAmigo, which reads the document on each call and creates a
 * new object each time.
 */
#include "core/records/Usuario.h"

#include "core/json/LectorJson.h"
#include "core/records/Amigo.h"

Usuario::~Usuario() = default;

int Usuario::countListaAmigosEncontrados() const {
    return LectorJson::contar(getDocumento(), "listaAmigosEncontrados");
}

int Usuario::countListaEnemigosEncontrados() const {
    return LectorJson::contar(getDocumento(), "listaEnemigosEncontrados");
}

int Usuario::countListaUsuariosEncontrados() const {
    return LectorJson::contar(getDocumento(), "listaUsuariosEncontrados");
}

Amigo* Usuario::getListaAmigosEncontrados(int i) const {
    return leerAmigo("listaAmigosEncontrados", i, true);
}

Amigo* Usuario::getListaEnemigosEncontrados(int i) const {
    return leerAmigo("listaEnemigosEncontrados", i, false);
}

Amigo* Usuario::getListaUsuariosEncontrados(int i) const {
    return leerAmigo("listaUsuariosEncontrados", i, false);
}

// conIdFb is true only for the friends list; entries of the other two get an empty id even if the
// reply carries "idFB".
Amigo* Usuario::leerAmigo(const char* lista, int i, bool conIdFb) const {
    const rapidjson::Value* elemento = LectorJson::elemento(getDocumento(), lista, i);
    if (!elemento) return nullptr;
    return new Amigo(LectorJson::numero(*elemento, "idUsuario"), LectorJson::texto(*elemento, "nombre"),
                     conIdFb ? LectorJson::texto(*elemento, "idFB") : std::string());
}
