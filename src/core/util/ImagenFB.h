#pragma once

#include <string>

#include "platform/engine/2d/Sprite.h"

namespace engine {
class Image;
}  // namespace engine

namespace engine::network {
class HttpClient;
class HttpResponse;
}  // namespace engine::network

// A sprite that shows a remote picture (a social-network profile picture, the icon of a
// promoted game). It stays hidden until the picture is there: from the cache file in the
// writable folder, or fetched over HTTP and then written to that cache as a JPEG.
class ImagenFB : public engine::Sprite {
public:
    // Seconds allowed to connect and to read a picture.
    static constexpr int kTimeoutConexion = 10;
    static constexpr int kTimeoutLectura = 15;
    // How far the sprite moves, right and up, when a downloaded picture arrives with the shift on.
    static constexpr float kDesplazamiento = 25;

    // A hidden sprite with the placeholder picture's texture and size ("user.jpg",
    // "fondo_avatar_fb_listado"), shift off. A missing placeholder gives a hidden empty sprite.
    // Autoreleased.
    static ImagenFB* crear(const std::string& placeholder);

    // Shows the picture at the address. Its cache file is the writable folder plus a part of the
    // address plus ".jpg": piece 3 of the address cut at every "/" when the variant is empty
    // (the user id of "https://host/<id>/picture?..."), piece 4 otherwise (the file name of
    // "http://host/img/icon.png"). Only letters, digits, '.', '_' and '-' of that part are kept;
    // an address without it, or a part with none of them, is fetched and shown but not cached.
    // With useCache and the file present the picture is shown from it at once; otherwise it is
    // fetched (GET, sent at once) and the sprite stays alive until the reply is handled.
    void cargar(const std::string& url, bool useCache, const std::string& variante);

    // The reply of a fetch: a picture with status 200 is written to the cache file of its own
    // request and shown (moved by the shift when it is on). Another status, a failed transfer
    // or a body that is no picture is logged; nothing is written and the sprite stays as it was.
    void ponerImagen(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // Whether a social-network user id may go into a picture address: 1 to 64 letters, digits,
    // '_' or '-'. Callers show the letter avatar in place of a picture for any other id.
    static bool esIdSocialValido(const std::string& id);

    // Moves the sprite by (+25, +25) when a downloaded picture arrives (not from the cache).
    void setDesplazar(bool desplazar) { desplazar_ = desplazar; }
    bool getDesplazar() const { return desplazar_; }
    // Full path of the cache file of the last cargar ("" when that picture is not cached).
    const std::string& getRutaCache() const { return rutaCache_; }

private:
    // Shows the picture whole (the sprite takes its size) and makes the sprite visible.
    void mostrar(const engine::Image& imagen, const std::string& ruta);
    // The cache file of an address, or "" when it has none.
    static std::string rutaCacheDe(const std::string& url, const std::string& variante);

    bool desplazar_ = false;
    std::string rutaCache_;
};
