/*
 * Reads a chat reply whose lines come under one of two list names, and turns an element into a
 * line record of its own. listaEnUso() picks the list for both the count and the element reader,
 * so an index below the count refers to the same list.
 */
#include "core/records/ComentarioChat.h"

#include <cstring>

#include "core/json/LectorJson.h"

ComentarioChat::~ComentarioChat() = default;

const char* ComentarioChat::listaEnUso() const {
    if (LectorJson::tieneNoNulo(getDocumento(), "listaComentarios")) return "listaComentarios";
    if (LectorJson::tieneNoNulo(getDocumento(), "listaComentariosMulti")) return "listaComentariosMulti";
    return nullptr;
}

int ComentarioChat::countListaComentarios() const {
    const char* lista = listaEnUso();
    return lista ? LectorJson::contar(getDocumento(), lista) : 0;
}

ComentarioChat* ComentarioChat::getListaComentarios(int i) const {
    const char* lista = listaEnUso();
    const rapidjson::Value* e = lista ? LectorJson::elemento(getDocumento(), lista, i) : nullptr;
    if (!e) return nullptr;
    const bool multi = std::strcmp(lista, "listaComentariosMulti") == 0;
    // Copies a member only when it is a text; otherwise the line goes without that member.
    auto copiarTexto = [e](ComentarioChat* linea, const char* nombre) {
        const rapidjson::Value* valor = LectorJson::buscar(*e, nombre);
        if (valor && valor->IsString()) linea->agregarTexto(nombre, LectorJson::texto(*e, nombre).c_str());
    };

    // Created only once the element is known to exist, so the null return above leaves nothing to
    // release. Texts are copied into the line, which can therefore outlive this reply.
    auto* linea = new ComentarioChat();
    copiarTexto(linea, "idChat");
    if (!multi) {
        if (LectorJson::tiene(*e, "idUsuario")) linea->setIdUsuario(LectorJson::numero(*e, "idUsuario"));
        if (LectorJson::tiene(*e, "idAmigo")) linea->agregarEntero("idAmigo", LectorJson::numero(*e, "idAmigo"));
    } else {
        copiarTexto(linea, "jugador");
    }
    if (multi) {
        copiarTexto(linea, "texto");
    } else {
        // This list's lines get a "texto" member even when the element has none, unlike the lines
        // of the other list.
        linea->agregarTexto("texto", LectorJson::texto(*e, "texto").c_str());
    }
    copiarTexto(linea, "fecha");
    if (multi && LectorJson::tiene(*e, "esMensajeOtro")) {
        const rapidjson::Value* otro = LectorJson::buscar(*e, "esMensajeOtro");
        // The meaning is inverted: true gives "esMio" 0, and any other value, such as false or the
        // text "true", gives 1.
        linea->agregarEntero("esMio", otro->IsTrue() ? 0 : 1);
    }
    return linea;
}

const char* ComentarioChat::getIdChat() const {
    return LectorJson::textoPuntero(getDocumento(), "idChat");
}

const char* ComentarioChat::getTexto() const {
    return LectorJson::textoPuntero(getDocumento(), "texto");
}
