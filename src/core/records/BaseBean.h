#pragma once

#include <rapidjson/document.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Ref.h"

// The record of one exchange with the game server: one JSON object document that a request is
// built in and a reply is parsed into. Subclasses add typed readers and setters over the same
// document. Readers of replies check the kind of every value and give their default otherwise.
class BaseBean : public engine::Ref {
public:
    BaseBean();
    ~BaseBean() override;
    BaseBean(const BaseBean&) = delete;
    BaseBean& operator=(const BaseBean&) = delete;

    // The request text: adds "version", "deviceID" and "token" (each only when absent; they
    // stay in the document) and writes the whole document as compact JSON in member order.
    virtual std::string serialize();
    // Parses a reply into the document. A parse that fails keeps the earlier content and
    // records its code. A "newToken" text then becomes the stored session token.
    virtual void deserialize(const char* texto);
    // The same over a text given by its bytes, which need not end with a NUL (a response's
    // body); the text ends at its first NUL byte, as a C text does.
    void deserializeTexto(std::string_view texto);

    // The request text without the named top-level members (after everything serialize() adds).
    std::string serializeSin(std::initializer_list<const char*> omitidos);
    // The text of a record that leaves the game-server exchange: for another player or for
    // keeping on the device. It holds "version" but neither "deviceID" nor "token".
    std::string serializeSinCredenciales() { return serializeSin({"deviceID", "token"}); }

    // Parses a text that came from another player: the session token is never taken from it,
    // and "token", "newToken", "deviceID" and "version" are dropped from what is kept.
    // Returns whether the parse succeeded (a failed parse keeps the earlier content).
    bool deserializeDeOtroJugador(const char* texto);

    // True only when the last parse succeeded and "correcto" is the text "true".
    bool getCorrecto() const;
    // "mensaje"; "ERROR_CONEXION" when the last parse failed, the document is empty or
    // "mensaje" is absent or no text. Points into the record.
    const char* getMensaje() const;
    std::string getToken() const;
    // "idUsuario" by the number rule; the stored own user id when absent.
    int getIdUsuario() const;
    const char* getOrdenPublicidad() const;
    // 0 after a successful parse (and at creation), the parser's error code otherwise.
    int getResultadoParseo() const { return resultadoParseo_; }

    // Replacing setters: the first member of the name goes (the last member takes its place)
    // and the new one is appended.
    void setIdUsuario(int idUsuario) { reemplazarEntero("idUsuario", idUsuario); }
    void setAccion(const char* accion) { reemplazarTexto("accion", accion); }
    void setIdFb(const char* idFb) { reemplazarTexto("idFB", idFb); }

    // The general member writers behind the setters. Texts are copied; a null text stores "".
    void reemplazarTexto(const char* nombre, const char* texto);
    void reemplazarEntero(const char* nombre, int valor);
    void reemplazar(const char* nombre, rapidjson::Value& valor);
    void agregarTexto(const char* nombre, const char* texto);
    void agregarEntero(const char* nombre, int valor);
    void agregar(const char* nombre, rapidjson::Value& valor);

    // The texts of a parsed reply live in the record (it parses a copy in place): a value
    // copied into another document must copy its texts (LectorJson::copiar).
    const rapidjson::Document& getDocumento() const { return documento_; }
    rapidjson::Document& getDocumento() { return documento_; }
    rapidjson::Document::AllocatorType& getAllocator() { return documento_.GetAllocator(); }

protected:
    // Moves an array field of a subclass into the document before serializing, and leaves the
    // field an empty array. An empty field is not added when the document already holds a
    // member of that name, so that a member written directly, or a second serialize, gives no
    // duplicate.
    void moverArray(const char* nombre, rapidjson::Value& campo);

private:
    // Makes the root an object (a reply whose root was no object reads as an empty one).
    void asegurarObjeto();
    std::string escribir(std::initializer_list<const char*> omitidos) const;
    // Parses the text (null: no text) into the document and records the result code.
    int parsear(const char* texto, std::size_t longitud);
    // Stores the session token that a reply hands out.
    void guardarNuevoToken();

    rapidjson::Document documento_;
    // The texts parsed into the document, which it reads in place. Like the document's pool,
    // they go only with the record.
    std::vector<std::unique_ptr<char[]>> textos_;
    int resultadoParseo_ = 0;
};
