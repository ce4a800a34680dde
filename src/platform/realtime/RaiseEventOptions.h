#pragma once

#include <vector>

namespace realtime {

// Who receives a raised event.
enum class ReceiverGroup { Others = 0, All = 1, MasterClient = 2 };

// What the room's event cache does with a raised event.
enum class EventCaching {
    DoNotCache = 0,
    AddToRoomCache = 4,
    // Drops the cached events of the same code. For a removal the target players name the
    // senders whose cached events go (none: every sender); a non-empty table content keeps to
    // the events holding its entries. The removal itself reaches no one.
    RemoveFromRoomCache = 6,
};

struct RaiseEventOptions {
    int channelId = 0;
    EventCaching eventCaching = EventCaching::DoNotCache;
    std::vector<int> targetPlayers;
    ReceiverGroup receiverGroup = ReceiverGroup::Others;
    int interestGroup = 0;
    int webFlags = 0;
    int cacheSliceIndex = 0;
    bool operator==(const RaiseEventOptions&) const = default;
};

}  // namespace realtime
