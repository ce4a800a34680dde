// The game's real-time listener receiving whatever the other player's client sends: a fuzzed
// event code, sender number and content (a table of any keys and values, or no table at all)
// reach it through the simulated cloud's event injection, inside the client's service, in a
// room with another player, as in a game. The screens' part is played by bindings that read
// what each slot hands over; the start event's text goes through the record's parse of a peer
// text. Every event of a game code reaches its slot exactly once, and nothing a peer sends
// changes the stored session token.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "core/util/ImagenFB.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/SlotOwner.h"
#include "support/Bytes.h"
#include "support/Harness.h"
#include "support/ReadGame.h"

namespace {

using engine::Value;
using realtime::Hashtable;
using realtime::Payload;

constexpr int kMaxEvents = 16;
constexpr int kMaxDepth = 3;

Value fuzzedValue(fuzz::Bytes& in, int depth) {
    switch (in.below(8)) {
        case 0:
            return Value();
        case 1:
            return Value(in.flag());
        case 2:
            return Value(in.flag() ? in.integer() : in.signedByte());
        case 3:
            return Value(static_cast<float>(in.real()));
        case 4:
            return Value(in.real());
        case 5:
            return Value(in.text(255));
        case 6: {
            engine::ValueVector items;
            for (int n = depth < kMaxDepth ? in.below(5) : 0; n > 0; --n) items.push_back(fuzzedValue(in, depth + 1));
            return Value(std::move(items));
        }
        default: {
            engine::ValueMap members;
            for (int n = depth < kMaxDepth ? in.below(5) : 0; n > 0; --n) {
                std::string key = in.text(16);
                members[key] = fuzzedValue(in, depth + 1);
            }
            return Value(std::move(members));
        }
    }
}

// Mostly the keys the game uses (1 to 9), sometimes others, sometimes a text key.
Hashtable fuzzedTable(fuzz::Bytes& in) {
    Hashtable table;
    for (int n = in.below(8); n > 0; --n) {
        int key = in.below(16);
        if (key == 15)
            table.put(in.text(16), fuzzedValue(in, 0));
        else
            table.put(key == 14 ? in.integer() : key, fuzzedValue(in, 0));
    }
    return table;
}

struct Event {
    int sender;
    int code;
    Payload content;
};

std::vector<Event> fuzzedEvents(fuzz::Bytes& in) {
    std::vector<Event> events;
    while (!in.empty() && static_cast<int>(events.size()) < kMaxEvents) {
        int code = in.signedByte();
        int sender = in.flag() ? in.integer() : in.below(4);
        Payload content = in.below(8) == 0 ? Payload::ofValue(fuzzedValue(in, 0)) : Payload(fuzzedTable(in));
        events.push_back(Event{sender, code, std::move(content)});
    }
    return events;
}

// What the screens do with what the slots hand over.
void bindScreen(LoadBalancingListener& listener, const SlotOwner& screen, int& calls) {
    listener.onUnido.bind(screen, [&calls](int, const char* name, const char* socialId) {
        ++calls;
        FUZZ_EXPECT(name && socialId);
        ImagenFB::esIdSocialValido(socialId);
    });
    listener.onEmpezar.bind(screen, [&calls](const char* json, int) {
        ++calls;
        FUZZ_EXPECT(json);
        PartidaLive game;
        game.deserializeDeOtroJugador(json);
        fuzz::readGame(game);
    });
    listener.onEmpezarPalabra.bind(screen, [&calls] { ++calls; });
    listener.onMovimiento.bind(screen, [&calls](const char* move, int, bool) {
        ++calls;
        FUZZ_EXPECT(move);
    });
    listener.onRevancha.bind(screen, [&calls](bool) { ++calls; });
    listener.onRejoin.bind(screen, [&calls](bool) { ++calls; });
}

// The room of a game: the app's listener created it, the other player joined it by name.
struct Game {
    std::shared_ptr<realtime::Cloud> cloud = std::make_shared<realtime::Cloud>();
    LoadBalancingListener listener;
    realtime::Client app{listener, "app", LoadBalancingListener::APP_VERSION, realtime::Client::PROTOCOL_TCP, false,
                         0,        cloud};
    realtime::Listener otherListener;
    realtime::Client other{
        otherListener, "app", LoadBalancingListener::APP_VERSION, realtime::Client::PROTOCOL_TCP, false, 0, cloud};

    Game() {
        listener.init(&app);
        listener.connect("ana");
        other.connect({}, "bob");
        listener.service();
        other.service();
        listener.createRoom("sala", false, true, 0);
        listener.service();
        other.opJoinRoom("sala");
        other.service();
        listener.service();
        FUZZ_EXPECT(app.getIsInGameRoom() && other.getIsInGameRoom());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "ana");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "token-propio");

    fuzz::Bytes in(data, size);
    std::vector<Event> events = fuzzedEvents(in);
    Game game;
    SlotOwner screen;
    int calls = 0;
    bindScreen(game.listener, screen, calls);

    int expected = 0;
    for (Event& event : events) {
        if (event.code >= LoadBalancingListener::EVENTO_UNIDO && event.code <= LoadBalancingListener::EVENTO_REJOIN)
            ++expected;
        game.cloud->injectEvent(game.app.getPeerId(), event.sender, event.code, std::move(event.content));
    }
    game.listener.service();
    game.other.service();
    FUZZ_EXPECT(calls == expected);
    FUZZ_EXPECT(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN) == "token-propio");
    return 0;
}
