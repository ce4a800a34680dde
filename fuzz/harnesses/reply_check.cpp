// The reply check of every game-server callback, over any response body: it parses the body
// into a record, logs it with its secrets blanked, and answers or throws. Besides not crashing,
// the logged form of a well-formed reply must hold no secret member's value.
#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/LectorJson.h"
#include "core/net/ExcepcionTexto.h"
#include "core/net/LogSeguro.h"
#include "core/net/RespuestaServidor.h"
#include "core/records/BaseBean.h"
#include "platform/engine/network/HttpClient.h"
#include "support/Harness.h"

namespace {

// Every member named as a secret holds "***" (or the empty text it had) in the masked text.
void expectNoSecretLeft(const rapidjson::Value& root) {
    std::vector<const rapidjson::Value*> pending{&root};
    while (!pending.empty()) {
        const rapidjson::Value* value = pending.back();
        pending.pop_back();
        if (value->IsArray()) {
            for (const auto& item : value->GetArray()) pending.push_back(&item);
        } else if (value->IsObject()) {
            for (const auto& member : value->GetObject()) {
                std::string_view name(member.name.GetString(), member.name.GetStringLength());
                if (!LogSeguro::esMiembroSecreto(name)) {
                    pending.push_back(&member.value);
                    continue;
                }
                FUZZ_EXPECT(member.value.IsString());
                std::string_view text(member.value.GetString(), member.value.GetStringLength());
                FUZZ_EXPECT(text == "***" || text.empty());
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    engine::network::TransferResult result;
    result.completed = true;
    result.status = 200;
    result.body.assign(data, data + size);
    engine::network::HttpResponse response(nullptr, std::move(result));
    BaseBean record;
    try {
        bool accepted = RespuestaServidor::recibirDatos(&response, &record, true);
        FUZZ_EXPECT(accepted && record.getCorrecto());
    } catch (const ExcepcionTexto&) {
        FUZZ_EXPECT(!record.getCorrecto());
    }

    const std::string body(reinterpret_cast<const char*>(data), size);
    rapidjson::Document original;
    if (LectorJson::parsear(original, body.data(), body.size()) != 0) return 0;
    const std::string masked = LogSeguro::ocultarSecretos(body);
    rapidjson::Document logged;
    FUZZ_EXPECT(LectorJson::parsear(logged, masked.data(), masked.size()) == 0);
    expectNoSecretLeft(logged);
    return 0;
}
