#pragma once

#include "core/records/BaseBean.h"

// The chat's requests and replies, and each chat line read from a reply.
class ComentarioChat : public BaseBean {
public:
    ~ComentarioChat() override;

    // The elements of "listaComentarios" when it is present and not null, otherwise of
    // "listaComentariosMulti" (present and not null), otherwise 0. No array counts 0.
    int countListaComentarios() const;
    // A new line record (the caller owns it) from element i of the list the count uses; null
    // when there is no such element.
    ComentarioChat* getListaComentarios(int i) const;

    const char* getIdChat() const;
    const char* getTexto() const;

private:
    const char* listaEnUso() const;
};
