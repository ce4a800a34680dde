#include "core/net/LogSeguro.h"

#include <cctype>

namespace {

const char* const kOculto = "\"***\"";

bool esBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end (one past the closing quote, or the end of the text) of the string token at i.
std::size_t finDeCadena(std::string_view t, std::size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\') {
            ++i;
        } else if (t[i] == '"') {
            return i + 1;
        }
    }
    return t.size();
}

int valorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The content of a string token, with its escapes undone (enough to recognise a member name
// however it was written).
std::string contenido(std::string_view token) {
    std::string texto;
    std::size_t fin = token.size() >= 2 && token.back() == '"' ? token.size() - 1 : token.size();
    for (std::size_t i = 1; i < fin; ++i) {
        char c = token[i];
        if (c != '\\' || i + 1 >= fin) {
            texto += c;
            continue;
        }
        char e = token[++i];
        if (e == 'u') {
            int valor = 0;
            bool valido = true;
            for (int k = 1; k <= 4 && valido; ++k) {
                int h = i + k < fin ? valorHex(token[i + k]) : -1;
                valido = h >= 0;
                valor = valor * 16 + (h >= 0 ? h : 0);
            }
            if (valido) {
                texto += valor < 128 ? static_cast<char>(valor) : '?';
                i += 4;
                continue;
            }
        }
        switch (e) {
            case 'n':
                texto += '\n';
                break;
            case 't':
                texto += '\t';
                break;
            case 'r':
                texto += '\r';
                break;
            case 'b':
                texto += '\b';
                break;
            case 'f':
                texto += '\f';
                break;
            default:
                texto += e;
                break;
        }
    }
    return texto;
}

// The end of the value that starts at i: a string, a bracketed object or array (strings
// inside respected), or a bare word up to the next separator.
std::size_t finDeValor(std::string_view t, std::size_t i) {
    if (i >= t.size()) return i;
    if (t[i] == '"') return finDeCadena(t, i);
    if (t[i] == '{' || t[i] == '[') {
        int profundidad = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == '"') {
                i = finDeCadena(t, i);
                continue;
            }
            if (c == '{' || c == '[') ++profundidad;
            if (c == '}' || c == ']') --profundidad;
            ++i;
            if (profundidad == 0) return i;
        }
        return i;
    }
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !esBlanco(t[i])) ++i;
    return i;
}

}  // namespace

bool LogSeguro::esMiembroSecreto(std::string_view nombre) {
    std::string minusculas;
    for (char c : nombre) minusculas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* parte : {"token", "pass", "clave", "contrasen"}) {
        if (minusculas.find(parte) != std::string::npos) return true;
    }
    return false;
}

std::string LogSeguro::ocultarSecretos(std::string_view t) {
    std::string salida;
    salida.reserve(t.size());
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] != '"') {
            salida += t[i++];
            continue;
        }
        std::size_t fin = finDeCadena(t, i);
        std::string_view token = t.substr(i, fin - i);
        salida.append(token);
        i = fin;
        std::size_t k = i;
        while (k < t.size() && esBlanco(t[k])) ++k;
        if (k >= t.size() || t[k] != ':' || !esMiembroSecreto(contenido(token))) continue;
        // A secret member: its name and colon stay, its value goes.
        salida.append(t.substr(i, k + 1 - i));
        i = k + 1;
        while (i < t.size() && esBlanco(t[i])) salida += t[i++];
        std::size_t finValor = finDeValor(t, i);
        std::string_view valor = t.substr(i, finValor - i);
        if (valor == "\"\"") {
            salida.append(valor);  // an empty text reveals nothing
        } else if (!valor.empty()) {
            salida += kOculto;
        }
        i = finValor;
    }
    return salida;
}
