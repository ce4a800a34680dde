#pragma once

#include <exception>
#include <string>

// The one failure that travels from the reply check to a screen's reply handler: a text (a text
// key, a server message or a localized text). It owns its copy of the text, so the text stays
// valid in the handler whatever happened to the record or table it came from.
class ExcepcionTexto : public std::exception {
public:
    explicit ExcepcionTexto(std::string texto) : texto_(std::move(texto)) {}

    const char* what() const noexcept override { return texto_.c_str(); }
    const std::string& texto() const noexcept { return texto_; }

private:
    std::string texto_;
};
