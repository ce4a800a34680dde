// The record of a real-time game as the other player's start event carries it, over any text:
// parsed as a peer text, read, and sent on again. Nothing in it reaches the session token;
// the parsed record holds no credentials of the sender; what goes on to another player holds
// no device id or token, and reads back to the same text.
#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "core/json/LectorJson.h"
#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "support/Harness.h"
#include "support/ReadGame.h"

namespace {

constexpr const char* kOwnToken = "token-propio";

void expectWithout(const rapidjson::Value& object, std::initializer_list<const char*> names) {
    if (!object.IsObject()) return;
    for (const char* name : names) FUZZ_EXPECT(!LectorJson::tiene(object, name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, kOwnToken);
    const std::string text(reinterpret_cast<const char*>(data), size);

    PartidaLive received;
    if (received.deserializeDeOtroJugador(text.c_str()))
        expectWithout(received.getDocumento(), {"token", "newToken", "deviceID", "version"});
    fuzz::readGame(received);

    const std::string sent = received.serializeSinCredenciales();
    rapidjson::Document document;
    FUZZ_EXPECT(LectorJson::parsear(document, sent.data(), sent.size()) == 0);
    FUZZ_EXPECT(document.IsObject());
    expectWithout(document, {"token", "deviceID"});

    PartidaLive again;
    FUZZ_EXPECT(again.deserializeDeOtroJugador(sent.c_str()));
    FUZZ_EXPECT(again.serializeSinCredenciales() == sent);
    FUZZ_EXPECT(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN) == kOwnToken);
    return 0;
}
