#pragma once

#include <string>
#include <vector>

namespace torvi_e2e {

class DeviceApp;

// What one command did: its answer, and what failed while it ran (the driver's own checks,
// such as a text to tap that the screen does not show, come with the scene tree).
struct Outcome {
    std::string value;
    std::vector<std::string> failures;
    bool quit = false;
};

// The commands a test sends a device, one a line: the name, then its arguments separated by
// tabs. Times are seconds of frame time.
//   advance S              run the frames of S seconds
//   screen                 the class of the screen showing ("" during a transition)
//   waitScreen NAME S      frames until NAME shows, at most S seconds
//   settle S               frames until the screen has been quiet for 1 s (no loading
//                          indicator, no request out, no scene to come), at most S seconds
//   popup                  "1" while a popup of the screen is up, else "0"
//   texts                  the texts of the visible labels, one a line, in drawing order
//   waitText TEXT S        frames until a visible label shows TEXT, at most S seconds
//   rows                   one line per row of every list: its labels' texts joined by " | "
//   tapText TEXT           taps the label showing TEXT
//   tapPicture NAME        taps the node showing the picture (the top one)
//   tapRow TEXT            selects the list row holding a label that contains TEXT
//   tapInRow TEXT NAME     taps the picture NAME inside that row
//   tapBox N               gives the focus to edit box N (0: the first in drawing order)
//   type TEXT              types on the keyboard into the box with the focus
//   erase N                the keyboard's backspace key, N times
//   word WORD              on a board: types the letters of WORD after those its line holds
//                          (the hints), then taps its check button
//   line                   the letters a board's line holds
//   answer                 the word a board's player is to find
//   waitKeyboard S         frames until the board takes the player's letters ("keyboard"), or
//                          another screen replaced it (its name), at most S seconds
//   back                   the back key
//   store KEY              the text the store holds under KEY
//   text KEY [NAME]        the app's text of a key of its table (filled with the name)
//   background, foreground the app leaves the screen, and comes back
//   tree                   the scene tree
//   shot FILE              writes what the screen shows to FILE
//   quit                   ends the program
Outcome runCommand(DeviceApp& app, const std::string& line);

// The class of the screen the running scene holds ("" when none, or during a transition).
std::string showingScreen();

}  // namespace torvi_e2e
