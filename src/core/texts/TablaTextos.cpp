#include "core/texts/TablaTextos.h"

#include "platform/engine/base/Value.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/scene/Application.h"

engine::ValueMap TablaTextos::diccionario;

namespace {

// The text of a table value: a text as it is, a number as its decimal text.
std::string textoDeValor(const engine::Value& valor) {
    switch (valor.getType()) {
        case engine::Value::Type::STRING:
        case engine::Value::Type::INTEGER:
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
            return valor.asString();
        default:
            return "";
    }
}

// A table text with the argument in place of its first "%s" and "%%" read as "%". The text is
// never handed to printf, so a table text with other conversions cannot misbehave.
std::string sustituir(const std::string& formato, const std::string& argumento) {
    std::string resultado;
    bool puesto = false;
    for (std::size_t i = 0; i < formato.size(); ++i) {
        if (formato[i] == '%' && i + 1 < formato.size()) {
            if (formato[i + 1] == '%') {
                resultado += '%';
                ++i;
                continue;
            }
            if (formato[i + 1] == 's' && !puesto) {
                resultado += argumento;
                puesto = true;
                ++i;
                continue;
            }
        }
        resultado += formato[i];
    }
    return resultado;
}

// The text of a key, "" when the table lacks it; loads the table when it is empty.
std::string buscarTexto(engine::ValueMap& diccionario, const std::string& clave) {
    if (diccionario.empty()) {
        const bool espanol = engine::Application::getInstance().getCurrentLanguage() == "es";
        const char* fichero = espanol ? "idiomas/string_es.plist" : "idiomas/string_en.plist";
        auto& files = engine::FileUtils::getInstance();
        const std::string ruta = files.fullPathForFilename(fichero);
        if (!ruta.empty()) diccionario = files.getValueMapFromFile(ruta);
    }
    auto encontrado = diccionario.find(clave);
    return encontrado == diccionario.end() ? "" : textoDeValor(encontrado->second);
}

}  // namespace

std::string TablaTextos::obtener(const std::string& clave) {
    const std::string texto = buscarTexto(diccionario, clave);
    return texto.empty() ? clave : texto;
}

std::string TablaTextos::obtener(const std::string& clave, const std::string& argumento) {
    const std::string texto = buscarTexto(diccionario, clave);
    return texto.empty() ? clave : sustituir(texto, argumento);
}

void TablaTextos::resetForTests() {
    diccionario.clear();
}
