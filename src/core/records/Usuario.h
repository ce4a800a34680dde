#pragma once

#include "core/records/BaseBean.h"

class Amigo;

// The general request and reply record: accounts, friends, opponents, new games, words.
// Its setters add members without looking for an earlier one of the same name.
class Usuario : public BaseBean {
public:
    ~Usuario() override;

    void setNombre(const char* nombre) { agregarTexto("nombre", nombre); }
    void setPass(const char* pass) { agregarTexto("pass", pass); }
    void setMail(const char* mail) { agregarTexto("mail", mail); }
    void setOs(const char* os) { agregarTexto("os", os); }
    void setIdioma(const char* idioma) { agregarTexto("idioma", idioma); }
    void setIdJugador2(int idJugador2) { agregarEntero("idJugador2", idJugador2); }

    int countListaAmigosEncontrados() const;
    int countListaEnemigosEncontrados() const;
    int countListaUsuariosEncontrados() const;
    // A new entry (the caller owns it) from element i; null when there is no such element.
    Amigo* getListaAmigosEncontrados(int i) const;
    Amigo* getListaEnemigosEncontrados(int i) const;
    Amigo* getListaUsuariosEncontrados(int i) const;

private:
    Amigo* leerAmigo(const char* lista, int i, bool conIdFb) const;
};
