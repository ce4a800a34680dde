#pragma once

#include "core/records/BaseBean.h"
#include "platform/engine/base/Value.h"

// The request that sends one finished turn of a turn-based game ("toma_jugada").
class Jugada : public BaseBean {
public:
    ~Jugada() override;

    // Moves the words placed in the turn in as "palabrasPuestas", then the common serialization.
    std::string serialize() override;

    // Replace the member with an array of JSON integers, one per value (a text by its leading
    // decimal integer).
    void setPuntosVerde(engine::ValueVector valores) { reemplazarEnteros("puntosVerde", valores); }
    void setVerdesComodin(engine::ValueVector valores) { reemplazarEnteros("verdesComodin", valores); }
    void setPuntosPartida1(engine::ValueVector valores) { reemplazarEnteros("puntosPartida1", valores); }

    // The words placed in the turn (texts); elements must use this record's allocator.
    rapidjson::Value palabrasPuestas{rapidjson::kArrayType};

private:
    void reemplazarEnteros(const char* nombre, const engine::ValueVector& valores);
};
