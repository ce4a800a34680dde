#include "core/json/LectorJson.h"

#include <rapidjson/reader.h>

#include <cctype>
#include <climits>
#include <cstring>

#include "platform/engine/base/Json.h"

namespace {

// Checks a text before it reaches a document: well-formed, and nested no deeper than the
// engine's limit. The check parses iteratively, so it cannot overflow the stack either.
class ControlProfundidad : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ControlProfundidad> {
public:
    bool StartObject() { return ++profundidad_ <= engine::kMaxJsonDepth; }
    bool EndObject(rapidjson::SizeType) {
        --profundidad_;
        return true;
    }
    bool StartArray() { return ++profundidad_ <= engine::kMaxJsonDepth; }
    bool EndArray(rapidjson::SizeType) {
        --profundidad_;
        return true;
    }

private:
    int profundidad_ = 0;
};

std::int64_t prefijoDecimal64(const char* texto, std::size_t longitud) {
    std::size_t i = 0;
    while (i < longitud && std::isspace(static_cast<unsigned char>(texto[i]))) ++i;
    bool negativo = false;
    if (i < longitud && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    // Accumulated as a negative number, whose range reaches the lowest int64.
    std::int64_t valor = 0;
    for (; i < longitud && std::isdigit(static_cast<unsigned char>(texto[i])); ++i) {
        int cifra = texto[i] - '0';
        if (valor < (INT64_MIN + cifra) / 10) {
            valor = INT64_MIN;
            break;
        }
        valor = valor * 10 - cifra;
    }
    if (negativo) return valor;
    return valor == INT64_MIN ? INT64_MAX : -valor;
}

}  // namespace

int LectorJson::parsear(rapidjson::Document& documento, const char* texto, std::size_t longitud) {
    if (!texto) return rapidjson::kParseErrorDocumentEmpty;
    ControlProfundidad control;
    rapidjson::Reader lector;
    rapidjson::MemoryStream entrada(texto, longitud);
    rapidjson::ParseResult resultado = lector.Parse<rapidjson::kParseIterativeFlag>(entrada, control);
    if (resultado.IsError()) return resultado.Code();
    documento.Parse<rapidjson::kParseIterativeFlag>(texto, longitud);
    return documento.HasParseError() ? documento.GetParseError() : 0;
}

const rapidjson::Value* LectorJson::buscar(const rapidjson::Value& objeto, const char* nombre) {
    if (!objeto.IsObject() || !nombre) return nullptr;
    // FindMember walks the members from the first, so the first of a repeated name is found.
    auto miembro = objeto.FindMember(nombre);
    return miembro == objeto.MemberEnd() ? nullptr : &miembro->value;
}

rapidjson::Value* LectorJson::buscar(rapidjson::Value& objeto, const char* nombre) {
    return const_cast<rapidjson::Value*>(buscar(static_cast<const rapidjson::Value&>(objeto), nombre));
}

bool LectorJson::tieneNoNulo(const rapidjson::Value& objeto, const char* nombre) {
    const rapidjson::Value* valor = buscar(objeto, nombre);
    return valor && !valor->IsNull();
}

std::string LectorJson::texto(const rapidjson::Value& objeto, const char* nombre, const char* porDefecto) {
    const rapidjson::Value* valor = buscar(objeto, nombre);
    if (valor && valor->IsString()) return std::string(valor->GetString(), valor->GetStringLength());
    return porDefecto ? porDefecto : "";
}

const char* LectorJson::textoPuntero(const rapidjson::Value& objeto, const char* nombre, const char* porDefecto) {
    const rapidjson::Value* valor = buscar(objeto, nombre);
    if (valor && valor->IsString()) return valor->GetString();
    return porDefecto ? porDefecto : "";
}

int LectorJson::numeroDe(const rapidjson::Value& valor) {
    if (valor.IsInt()) return valor.GetInt();
    if (valor.IsString()) return engine::Value(std::string(valor.GetString(), valor.GetStringLength())).asInt();
    return 0;
}

int LectorJson::numero(const rapidjson::Value& objeto, const char* nombre, int porDefecto) {
    const rapidjson::Value* valor = buscar(objeto, nombre);
    return valor ? numeroDe(*valor) : porDefecto;
}

std::int64_t LectorJson::numero64(const rapidjson::Value& objeto, const char* nombre, std::int64_t porDefecto) {
    const rapidjson::Value* valor = buscar(objeto, nombre);
    if (!valor) return porDefecto;
    if (valor->IsInt64()) return valor->GetInt64();
    if (valor->IsString()) return prefijoDecimal64(valor->GetString(), valor->GetStringLength());
    return 0;
}

std::string LectorJson::comoTexto(const rapidjson::Value& valor, const char* porDefecto) {
    if (valor.IsString()) return std::string(valor.GetString(), valor.GetStringLength());
    if (valor.IsInt64()) return std::to_string(valor.GetInt64());
    return porDefecto ? porDefecto : "";
}

engine::ValueVector LectorJson::cuatroTextos(const rapidjson::Value& objeto, const char* nombre,
                                             const char* porDefecto) {
    engine::ValueVector textos(4, engine::Value(porDefecto));
    const rapidjson::Value* lista = buscar(objeto, nombre);
    if (!lista || !lista->IsArray()) return textos;
    for (rapidjson::SizeType i = 0; i < lista->Size() && i < 4; ++i) {
        textos[i] = engine::Value(comoTexto((*lista)[i], porDefecto));
    }
    return textos;
}

engine::ValueVector LectorJson::todosTextos(const rapidjson::Value& objeto, const char* nombre) {
    engine::ValueVector textos;
    const rapidjson::Value* lista = buscar(objeto, nombre);
    if (!lista || !lista->IsArray()) return textos;
    textos.reserve(lista->Size());
    for (const auto& elemento : lista->GetArray()) textos.emplace_back(comoTexto(elemento, ""));
    return textos;
}

int LectorJson::contar(const rapidjson::Value& objeto, const char* nombre) {
    const rapidjson::Value* lista = buscar(objeto, nombre);
    return lista && lista->IsArray() ? static_cast<int>(lista->Size()) : 0;
}

const rapidjson::Value* LectorJson::elemento(const rapidjson::Value& objeto, const char* nombre, int i) {
    const rapidjson::Value* lista = buscar(objeto, nombre);
    if (!lista || !lista->IsArray() || i < 0 || static_cast<rapidjson::SizeType>(i) >= lista->Size()) return nullptr;
    return &(*lista)[static_cast<rapidjson::SizeType>(i)];
}

const rapidjson::Value& LectorJson::objetoVacio() {
    static const rapidjson::Value vacio(rapidjson::kObjectType);
    return vacio;
}
