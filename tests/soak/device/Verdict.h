#pragma once

#include <string>

namespace soak {

// What a device says about its screen at the end of a scenario, as tab-separated key=value
// pairs:
//   screen  the screen's class ("" when none shows)
//   problem why the screen is stuck ("" when it is not): no screen, a screen that is not a
//           board, a screen between rounds or the main screen, the loading indicator up, a popup
//           flag set without its popup, a board or a screen between rounds that takes nothing
//   room    the room the app's client is in ("" when none)
//   game    1 on a real-time board, or before a round of a real-time game: the other player
//           must still be there, or a popup must say it is not
//   popup   1 when a popup or the waiting popup shows
//   state   a fingerprint of the screen, its popups and the director, to tell whether the back
//           key changed anything
//   left    1 when the player left a game or a search on purpose
std::string verdict(bool playerLeft);

}  // namespace soak
