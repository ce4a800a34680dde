#pragma once

#include "core/records/BaseBean.h"

class DatosPartida;
class OtrosJuegos;

// The games-list record, request and reply. As a request it sends its four game lists (empty
// unless the owner filled them) before the common members.
class Partidas : public BaseBean {
public:
    Partidas();
    ~Partidas() override;

    std::string serialize() override;

    void setIdPartida(const char* idPartida) { agregarTexto("idPartida", idPartida); }
    void setIdioma(const char* idioma) { reemplazarTexto("idioma", idioma); }

    int countListaJugadasMias() const;
    int countListaJugadasOtro() const;
    int countListaJugadasPendientes() const;
    int countListaJugadasTerminadas() const;
    // Game object i of a reply list, for getDatosListas; an empty object when there is none.
    const rapidjson::Value& getJugadaMias(int i) const { return elemento("listaJugadasMias", i); }
    const rapidjson::Value& getJugadaOtro(int i) const { return elemento("listaJugadasOtro", i); }
    const rapidjson::Value& getJugadaPendientes(int i) const { return elemento("listaJugadasPendientes", i); }
    const rapidjson::Value& getJugadaTerminadas(int i) const { return elemento("listaJugadasTerminadas", i); }

    // "tiempoReal" and "actualAnd" by the number rule, 0 when absent.
    int getTiempoReal() const;
    int getActualAnd() const;
    // The number of promoted games (logged).
    int getCountOtrosJuegos() const;
    // A new promoted game (the caller owns it) from element i; null when there is none.
    OtrosJuegos* getOtrosJuegos(int i) const;

    // One game object (of any document) to a new game record that the caller owns. A value that
    // is no object gives the record of an empty object. Touches nothing of this record.
    DatosPartida* getDatosListas(const rapidjson::Value& partida) const;

    // The request's game lists; their elements must use this record's allocator.
    rapidjson::Value listaJugadasMias{rapidjson::kArrayType};
    rapidjson::Value listaJugadasOtro{rapidjson::kArrayType};
    rapidjson::Value listaJugadasPendientes{rapidjson::kArrayType};
    rapidjson::Value listaJugadasTerminadas{rapidjson::kArrayType};

private:
    const rapidjson::Value& elemento(const char* lista, int i) const;
};
