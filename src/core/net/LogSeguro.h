#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Request and reply texts as they may be logged: the values of the session token ("token",
// "newToken") and of every member that carries a password ("pass", "passNuevo", and any name
// holding "pass", "clave" or "contraseñ") are replaced by "***", at any depth, in both
// directions, and inside JSON texts held as string values. The text is scanned rather than
// parsed, so a reply cut short or not JSON at all is covered as well; everything else is left
// as it was. The masking itself is the engine's (engine::maskSecrets), so that the bridge's
// lines below this layer are blanked by the same rule.
class LogSeguro {
public:
    LogSeguro() = delete;

    static std::string ocultarSecretos(std::string_view texto);
    static bool esMiembroSecreto(std::string_view nombre);

    // The text for a log line of bounded length: its first `maximo` bytes (cut back to a whole
    // UTF-8 character), masked, then a note that says the line was cut and how long the whole
    // text is. A text no longer than `maximo` is masked whole and gets no note.
    static std::string recortado(std::string_view texto, std::size_t maximo);
};
