#pragma once

#include <string>

#include "core/records/BaseBean.h"

// One promoted product of the maker, read from a games-list reply. Its own document stays
// empty: everything is in the fields.
class OtrosJuegos : public BaseBean {
public:
    ~OtrosJuegos() override;

    std::string nombre;
    std::string icono;
    std::string imagen;
    std::string urlAndroid;
    std::string urliOS;
    std::string texto_es;
    std::string texto_en;
    std::string texto_de;
    std::string texto_fr;
    int key = 0;
    int popUP = 0;
};
