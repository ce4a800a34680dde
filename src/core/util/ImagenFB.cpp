#include "core/util/ImagenFB.h"

#include <memory>
#include <vector>

#include "core/util/Utilidades.h"
#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/Image.h"
#include "platform/engine/network/HttpClient.h"

namespace {

bool esCaracterDeNombre(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

ImagenFB* ImagenFB::crear(const std::string& placeholder) {
    auto* imagen = new ImagenFB();
    // A missing placeholder is logged by the texture cache and leaves the sprite empty.
    imagen->initWithFile(placeholder);
    imagen->desplazar_ = false;
    imagen->setVisible(false);
    imagen->autorelease();
    return imagen;
}

bool ImagenFB::esIdSocialValido(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        if (!esCaracterDeNombre(c) || c == '.') return false;
    }
    return true;
}

std::string ImagenFB::rutaCacheDe(const std::string& url, const std::string& variante) {
    const std::vector<std::string> piezas = Utilidades::split(url, "/", true);
    const std::size_t indice = variante.empty() ? 3 : 4;
    if (indice >= piezas.size()) return "";
    // Only plain file-name characters: no part of an address can lead out of the writable folder.
    std::string nombre;
    for (char c : piezas[indice]) {
        if (esCaracterDeNombre(c)) nombre += c;
    }
    if (nombre.empty()) return "";
    const std::string& carpeta = engine::FileUtils::getInstance().getWritablePath();
    return carpeta + nombre + ".jpg";
}

void ImagenFB::cargar(const std::string& url, bool useCache, const std::string& variante) {
    rutaCache_ = rutaCacheDe(url, variante);
    if (rutaCache_.empty()) {
        engine::log("imagen sin nombre de cache %s", url.c_str());
    } else {
        engine::log("nombre imagen = %s", rutaCache_.c_str());
    }

    auto& ficheros = engine::FileUtils::getInstance();
    if (useCache && !rutaCache_.empty() && ficheros.isFileExist(rutaCache_)) {
        engine::log("carga cache");
        engine::Image imagen;
        if (imagen.initWithImageFile(rutaCache_)) {
            mostrar(imagen, rutaCache_);
            return;
        }
        // A cache file that no longer decodes would hide the picture for good: fetch it again.
        engine::log("cache ilegible %s", rutaCache_.c_str());
    }

    auto* peticion = new engine::network::HttpRequest();
    peticion->setUrl(url);
    peticion->setRequestType(engine::network::HttpRequest::Type::GET);
    peticion->setTimeoutForConnect(kTimeoutConexion);
    peticion->setTimeoutForRead(kTimeoutLectura);
    // The reply is written to the cache file of this fetch, even when a later cargar has
    // pointed the sprite at another one.
    peticion->setTag(rutaCache_);
    // The callback holds a reference to the sprite for as long as it exists, so the sprite
    // outlives its fetch whether the reply is handled or dropped.
    auto retencion = std::make_shared<engine::KeepAlive>(this);
    peticion->setResponseCallback(
        [this, retencion](engine::network::HttpClient* cliente, engine::network::HttpResponse* respuesta) {
            ponerImagen(cliente, respuesta);
        });
    // Pictures do not wait behind the game server's requests.
    engine::network::HttpClient::getInstance().sendImmediate(peticion);
    peticion->release();
}

void ImagenFB::ponerImagen(engine::network::HttpClient* /*client*/, engine::network::HttpResponse* response) {
    if (!response) return;
    const long estado = response->getResponseCode();
    if (!response->isSucceed() || estado != 200) {
        engine::log("Error al cargar imagen FB %ld", estado);
        return;
    }
    const std::vector<char>* cuerpo = response->getResponseData();
    engine::Image imagen;
    if (!cuerpo || cuerpo->empty() ||
        !imagen.initWithImageData(reinterpret_cast<const unsigned char*>(cuerpo->data()), cuerpo->size())) {
        engine::log("imagen FB no valida");
        return;
    }
    const engine::network::HttpRequest* peticion = response->getHttpRequest();
    const std::string ruta = peticion ? peticion->getTag() : rutaCache_;
    if (!ruta.empty()) {
        engine::log("guarda imagen = %s", ruta.c_str());
        if (!imagen.saveToFile(ruta)) engine::log("no se pudo guardar la imagen %s", ruta.c_str());
    }
    mostrar(imagen, ruta);
    if (desplazar_) setPosition(getPosition() + engine::Vec2(kDesplazamiento, kDesplazamiento));
}

void ImagenFB::mostrar(const engine::Image& imagen, const std::string& ruta) {
    auto* textura = new engine::Texture2D();
    if (textura->initWithImage(&imagen)) {
        // Named after its cache file, so that the picture can be told apart in the scene.
        const std::size_t barra = ruta.find_last_of('/');
        textura->setSource(barra == std::string::npos ? ruta : ruta.substr(barra + 1), ruta);
        setTexture(textura);
        setVisible(true);
    }
    textura->release();
}
