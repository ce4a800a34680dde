// The games-list reply and the game record parser over any reply text: the four game lists,
// the promoted games and the list numbers, every game object read into a game record. The
// boards index the per-round lists by round, so those always hold four texts.
#include <cstdint>
#include <string>

#include "core/records/DatosPartida.h"
#include "core/records/OtrosJuegos.h"
#include "core/records/Partidas.h"
#include "support/Harness.h"
#include "support/Owned.h"

namespace {

// Lists longer than this are read only this far: a long list says nothing more.
constexpr int kMaxRead = 64;

void expectFourTexts(const engine::ValueVector& list) {
    FUZZ_EXPECT(list.size() == 4);
    for (const auto& item : list) FUZZ_EXPECT(item.getType() == engine::Value::Type::STRING);
}

void readGame(const Partidas& reply, const rapidjson::Value& game) {
    fuzz::Owned<DatosPartida> record(reply.getDatosListas(game));
    FUZZ_EXPECT(record && record->getReferenceCount() == 1);
    expectFourTexts(record->puntosPartida1);
    expectFourTexts(record->puntosPartida2);
    expectFourTexts(record->palabrasPartida);
    expectFourTexts(record->puntosVerde);
    for (const auto& word : record->palabrasPuestas) FUZZ_EXPECT(word.getType() == engine::Value::Type::STRING);
    for (const auto& position : record->verdesComodin) FUZZ_EXPECT(position.getType() == engine::Value::Type::STRING);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Partidas reply;
    reply.deserialize(text.c_str());

    struct List {
        int (Partidas::*count)() const;
        const rapidjson::Value& (Partidas::*game)(int) const;
    };
    const List lists[] = {
        {&Partidas::countListaJugadasMias, &Partidas::getJugadaMias},
        {&Partidas::countListaJugadasOtro, &Partidas::getJugadaOtro},
        {&Partidas::countListaJugadasPendientes, &Partidas::getJugadaPendientes},
        {&Partidas::countListaJugadasTerminadas, &Partidas::getJugadaTerminadas},
    };
    for (const List& list : lists) {
        int count = (reply.*list.count)();
        FUZZ_EXPECT(count >= 0);
        // One past the end too: a missing element reads as an empty game.
        for (int i = 0; i <= count && i < kMaxRead; ++i) readGame(reply, (reply.*list.game)(i));
    }
    readGame(reply, reply.getDocumento());

    int promoted = reply.getCountOtrosJuegos();
    for (int i = 0; i <= promoted && i < kMaxRead; ++i) {
        fuzz::Owned<OtrosJuegos> game(reply.getOtrosJuegos(i));
        FUZZ_EXPECT((game != nullptr) == (i < promoted));
    }
    reply.getTiempoReal();
    reply.getActualAnd();
    reply.getMensaje();
    reply.getToken();
    reply.getIdUsuario();
    reply.getOrdenPublicidad();
    return 0;
}
