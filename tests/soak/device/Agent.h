#pragma once

#include <random>
#include <string>

class Alertas;
class PantallaTableroBase;

namespace soak {

// The player of a device: it looks at the screen before each frame and, after a delay a person
// would take, does what a person there might do, only through touches and the back key. It
// answers popups (mostly yes), presses play between the rounds, guesses on its turn (now and
// then the word itself), uses a joker once in a while, asks for a rematch or goes home at the
// end of a game, and, when it was given a moment to leave, leaves whatever it is doing then:
// the waiting popup's cancel, or the back key and yes on a game screen.
class Agent {
public:
    // `leaveAt` is a frame time in seconds; below 0 the player never leaves on purpose.
    Agent(unsigned seed, double leaveAt);

    // One chance to act, before the frame that begins at frame time `now`.
    void act(double now);

    // Whether the player left a game or a search on purpose.
    bool left() const { return left_; }
    // What the player did since the last call (", " and the action), for the trace.
    std::string takeAction() {
        std::string action = lastAction_.empty() ? "" : ", " + lastAction_;
        lastAction_.clear();
        return action;
    }

private:
    void answerPopup(Alertas& screen, bool leaving);
    void play(PantallaTableroBase& board);
    void leave(Alertas& screen);
    double reaction();
    bool chance(double p);
    void did(const std::string& what);

    std::mt19937 random_;
    double leaveAt_;
    bool leaving_ = false;
    bool left_ = false;
    std::string situation_;
    double nextAt_ = 0;
    // At the end of a finished game: 1 asks for the rematch, 0 goes home, -1 not chosen yet.
    int rematch_ = -1;
    std::string lastAction_;
};

// The screen the running scene holds, or null (none, or during a transition).
Alertas* showingScreen();
// The class of the screen, "" when none.
std::string screenClass(const Alertas* screen);

}  // namespace soak
