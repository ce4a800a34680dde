#pragma once

#include "core/records/BaseBean.h"

// The reply of a player's totals ("partidasGanadas", "partidasPerdidas", "palabras", "puntos").
class Estadis : public BaseBean {
public:
    ~Estadis() override;

    // The member of that name by the number rule; 0 when absent.
    int getInt(const char* clave) const;
};
