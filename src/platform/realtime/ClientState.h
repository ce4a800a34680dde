#pragma once

namespace realtime {

// Where a client stands. The numbers of Connected and JoinedLobby are relied upon by callers;
// the others only by name.
enum class ClientState {
    Uninitialized = 0,
    PeerCreated = 1,
    Connecting = 2,
    ConnectedToNameServer = 3,
    Authenticating = 4,
    ConnectingToGameServer = 5,
    Connected = 6,
    JoiningLobby = 7,
    LeavingLobby = 8,
    JoinedLobby = 9,
    Joining = 10,
    Joined = 11,
    Leaving = 12,
    Disconnecting = 13,
    Disconnected = 14,
};

}  // namespace realtime
