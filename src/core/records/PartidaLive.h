#pragma once

#include <string>
#include <vector>

#include "core/records/BaseBean.h"

// One real-time or bot game while it runs: the word reply of the server, the record the two
// players share through the start event, handed from the matchmaking to the boards.
class PartidaLive : public BaseBean {
public:
    ~PartidaLive() override;

    // Moves the three arrays in ("puntosPartida1", "puntosPartida2", "palabras"), then the
    // common serialization.
    std::string serialize() override;

    // Valid until the member is replaced.
    const char* getNombre() const;
    const char* getPalabra() const;
    const char* getIdioma() const;
    int getMiTurno() const;
    int getRonda() const;
    int getIdPartida() const;
    // The starred position; 2 when absent.
    int getPosComodin() const;
    // "idFB" (the other player's social-network id); "" when absent.
    const char* getIdFb() const;

    // The game's lists: the points of each round of the local player and of the other player,
    // and the words of the rounds played. A record read from a text holds them as members of
    // its document, a request built here in the array fields below; each list is read from,
    // and added to, the document's member when there is one, else the field, so that it is
    // written once. Points are JSON numbers or numeric texts (anything else reads 0); a word
    // that is no text reads "".
    std::vector<int> getPuntosPartida1() const { return leerPuntos("puntosPartida1", puntosPartida1); }
    std::vector<int> getPuntosPartida2() const { return leerPuntos("puntosPartida2", puntosPartida2); }
    std::vector<std::string> getPalabras() const;
    void agregarPuntosPartida1(int puntos) {
        agregarALista("puntosPartida1", puntosPartida1, rapidjson::Value(puntos));
    }
    void agregarPuntosPartida2(int puntos) {
        agregarALista("puntosPartida2", puntosPartida2, rapidjson::Value(puntos));
    }
    void agregarPalabra(const char* palabra);

    void setMiTurno(int miTurno) { reemplazarEntero("miTurno", miTurno); }
    void setRonda(int ronda) { reemplazarEntero("ronda", ronda); }
    void setPalabra(const char* palabra) { reemplazarTexto("palabra", palabra); }
    void setNombre(const char* nombre) { reemplazarTexto("nombre", nombre); }

    // The local player's jokers in this game; never part of the text.
    int numComodinTiempo = 0;
    int numComodinVerde = 0;
    int numComodinNaranja = 0;
    int numComodinRobo = 0;

    // Request arrays (points of each round of the two players, the words played); their
    // elements must use this record's allocator.
    rapidjson::Value puntosPartida1{rapidjson::kArrayType};
    rapidjson::Value puntosPartida2{rapidjson::kArrayType};
    rapidjson::Value palabras{rapidjson::kArrayType};

private:
    // The list of that name: the document's array when it has the member, else the field.
    const rapidjson::Value& lista(const char* nombre, const rapidjson::Value& campo) const;
    std::vector<int> leerPuntos(const char* nombre, const rapidjson::Value& campo) const;
    void agregarALista(const char* nombre, rapidjson::Value& campo, rapidjson::Value valor);
};
