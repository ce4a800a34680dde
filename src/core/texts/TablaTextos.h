#pragma once

#include <string>

#include "platform/engine/base/Value.h"

// The interface texts: every text the player sees is looked up by key in the text table of the
// device language ("idiomas/string_es.plist" for Spanish, "idiomas/string_en.plist" otherwise),
// loaded at the first lookup.
class TablaTextos {
public:
    TablaTextos() = delete;

    // The text of a key; a key the table lacks, or whose text is empty, comes out as the key
    // itself.
    static std::string obtener(const std::string& clave);
    // The text of the key with the argument in place of its first "%s"; a missing or empty
    // text gives the key itself, unformatted.
    static std::string obtener(const std::string& clave, const std::string& argumento);

    // Forgets the loaded table, so that the next lookup loads it again. Tests only.
    static void resetForTests();

private:
    // Text key -> value of the table in use; filled at the first lookup that finds it empty.
    static engine::ValueMap diccionario;
};
