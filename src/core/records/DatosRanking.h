#pragma once

#include <string>

#include "core/records/BaseBean.h"

// The reply of the four top lists: the player's place, the number of ranked players, and two
// lists of the same length read by index (names, and the value shown beside each name).
class DatosRanking : public BaseBean {
public:
    ~DatosRanking() override;

    int getPosicionUsuario() const;
    int getTotalUsu() const;
    int countListaNombres() const;
    // Element i of "listaNombres"; "" when there is none or it is no text.
    std::string getNombre(int i) const;
    // Element i of "listaNumPartidasGanadas" by the number rule, except that a number with
    // decimals gives its whole part; 0 when there is none (the second list may be shorter than
    // the first).
    int getNumPartidasGanadas(int i) const;
};
