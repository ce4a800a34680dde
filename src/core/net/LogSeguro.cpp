#include "core/net/LogSeguro.h"

#include "platform/engine/base/LogMask.h"

std::string LogSeguro::ocultarSecretos(std::string_view texto) {
    return engine::maskSecrets(texto);
}

bool LogSeguro::esMiembroSecreto(std::string_view nombre) {
    return engine::isSecretName(nombre);
}

std::string LogSeguro::recortado(std::string_view texto, std::size_t maximo) {
    if (texto.size() <= maximo) return engine::maskSecrets(texto);
    std::size_t corte = maximo;
    // Back to the first byte of a character (continuation bytes are 10xxxxxx).
    while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
    // Masked after the cut: a secret that the cut splits is blanked all the same.
    std::string linea = engine::maskSecrets(texto.substr(0, corte));
    linea += " [... recortado: ";
    linea += std::to_string(texto.size());
    linea += " bytes en total]";
    return linea;
}
