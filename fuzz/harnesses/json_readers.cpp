// The type-checked readers of outside JSON, over any text: every reader at every member of
// every object (and at names that are not there), then the readers of the reply records built
// on them. The readers keep the rules they state: the number rule is the engine's, over 32 and
// 64 bits alike; lists read as texts have the length they promise; an absent member gives the
// default.
#include <rapidjson/document.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/LectorJson.h"
#include "core/records/Amigo.h"
#include "core/records/ComentarioChat.h"
#include "core/records/DatosRanking.h"
#include "core/records/Estadis.h"
#include "core/records/PartidaLive.h"
#include "core/records/Usuario.h"
#include "support/Harness.h"
#include "support/Owned.h"
#include "support/ReadGame.h"

namespace {

using L = LectorJson;

// Walks this many values at most: a reply of thousands of members says nothing more.
constexpr int kMaxValues = 512;
constexpr int kMaxRead = 64;

void readMember(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* found = L::buscar(object, name);
    FUZZ_EXPECT(L::tiene(object, name) == (found != nullptr));
    FUZZ_EXPECT(L::tieneNoNulo(object, name) == (found && !found->IsNull()));
    if (!found) {
        // Absent: every reader gives its default.
        FUZZ_EXPECT(L::texto(object, name, "d") == "d");
        FUZZ_EXPECT(L::numero(object, name, 7) == 7);
        FUZZ_EXPECT(L::numero64(object, name, 7) == 7);
        FUZZ_EXPECT(L::contar(object, name) == 0);
        FUZZ_EXPECT(L::elemento(object, name, 0) == nullptr);
        return;
    }
    std::string text = L::texto(object, name, "d");
    const char* pointer = L::textoPuntero(object, name, "d");
    if (text.find('\0') == std::string::npos) FUZZ_EXPECT(text == pointer);

    int number = L::numero(object, name, 7);
    std::int64_t number64 = L::numero64(object, name, 7);
    if (number64 >= INT_MIN && number64 <= INT_MAX) FUZZ_EXPECT(number == number64);
    if (found->IsString()) FUZZ_EXPECT(number == engine::Value(std::string(text)).asInt());

    int count = L::contar(object, name);
    FUZZ_EXPECT(count == (found->IsArray() ? static_cast<int>(found->Size()) : 0));
    FUZZ_EXPECT(L::elemento(object, name, -1) == nullptr);
    FUZZ_EXPECT(L::elemento(object, name, count) == nullptr);
    if (count > 0) FUZZ_EXPECT(L::elemento(object, name, count - 1) != nullptr);
    FUZZ_EXPECT(L::cuatroTextos(object, name, "0").size() == 4);
    FUZZ_EXPECT(L::todosTextos(object, name).size() == static_cast<std::size_t>(count));
}

void walk(const rapidjson::Value& root) {
    std::vector<const rapidjson::Value*> pending{&root};
    for (int visited = 0; !pending.empty() && visited < kMaxValues; ++visited) {
        const rapidjson::Value* value = pending.back();
        pending.pop_back();
        L::numeroDe(*value);
        L::comoTexto(*value, "d");
        if (value->IsArray()) {
            for (const auto& item : value->GetArray()) pending.push_back(&item);
        } else if (value->IsObject()) {
            for (const auto& member : value->GetObject()) {
                // Names with a NUL inside cannot be asked for by a C text.
                if (std::char_traits<char>::length(member.name.GetString()) == member.name.GetStringLength())
                    readMember(*value, member.name.GetString());
                pending.push_back(&member.value);
            }
            readMember(*value, "");
            readMember(*value, "miembroQueNoEsta");
        }
    }
}

void readRecords(const std::string& text) {
    Usuario user;
    user.deserialize(text.c_str());
    struct List {
        int (Usuario::*count)() const;
        Amigo* (Usuario::*entry)(int) const;
    };
    const List lists[] = {
        {&Usuario::countListaAmigosEncontrados, &Usuario::getListaAmigosEncontrados},
        {&Usuario::countListaEnemigosEncontrados, &Usuario::getListaEnemigosEncontrados},
        {&Usuario::countListaUsuariosEncontrados, &Usuario::getListaUsuariosEncontrados},
    };
    for (const List& list : lists) {
        int count = (user.*list.count)();
        for (int i = 0; i <= count && i < kMaxRead; ++i) {
            fuzz::Owned<Amigo> friendEntry((user.*list.entry)(i));
            FUZZ_EXPECT((friendEntry != nullptr) == (i < count));
        }
    }

    DatosRanking ranking;
    ranking.deserialize(text.c_str());
    ranking.getPosicionUsuario();
    ranking.getTotalUsu();
    int names = ranking.countListaNombres();
    for (int i = 0; i <= names && i < kMaxRead; ++i) {
        ranking.getNombre(i);
        ranking.getNumPartidasGanadas(i);
    }

    ComentarioChat chat;
    chat.deserialize(text.c_str());
    int lines = chat.countListaComentarios();
    for (int i = 0; i <= lines && i < kMaxRead; ++i) {
        fuzz::Owned<ComentarioChat> line(chat.getListaComentarios(i));
        FUZZ_EXPECT((line != nullptr) == (i < lines));
        if (line) {
            line->getIdChat();
            line->getTexto();
            line->getIdUsuario();
        }
    }

    Estadis totals;
    totals.deserialize(text.c_str());
    for (const char* key : {"partidasGanadas", "partidasPerdidas", "palabras", "puntos"}) totals.getInt(key);

    PartidaLive game;
    game.deserialize(text.c_str());
    fuzz::readGame(game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    rapidjson::Document document;
    if (L::parsear(document, reinterpret_cast<const char*>(data), size) == 0) walk(document);
    readRecords(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
