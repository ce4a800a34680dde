#include "core/net/LogSeguro.h"

#include "platform/engine/base/LogMask.h"

std::string LogSeguro::ocultarSecretos(std::string_view texto) {
    return engine::maskSecrets(texto);
}

bool LogSeguro::esMiembroSecreto(std::string_view nombre) {
    return engine::isSecretName(nombre);
}
