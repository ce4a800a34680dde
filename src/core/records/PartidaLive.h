#pragma once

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
};
