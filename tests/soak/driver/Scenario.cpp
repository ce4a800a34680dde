/*
 * Draws a scenario from a seed and describes it in one line. Every choice comes from a single
 * generator in a fixed order, so a seed gives the same scenario each time with the same standard
 * library. Adding, removing or moving a draw changes what the draws after it yield, and so the
 * meaning of existing seeds.
 */
#include "soak/driver/Scenario.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace soak {

namespace {

const char* const kWords[] = {"perro", "arena", "barco", "libro", "mundo", "plaza", "campo", "fuego", "cielo"};

}  // namespace

const char* faultName(Fault::Type type) {
    switch (type) {
        case Fault::Drop:
            return "drop";
        case Fault::Outage:
            return "outage";
        case Fault::Late:
            return "late";
        case Fault::Duplicated:
            return "duplicated";
        case Fault::Background:
            return "background";
        case Fault::Kill:
            return "kill";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new type lacks its name.
    return "?";
}

Scenario Scenario::draw(unsigned seed) {
    // Unsigned arithmetic wraps, which is harmless here and spreads neighbouring seeds apart: 0
    // starts at 12345, 1 at 2654448106 and 2 at 1013916571.
    std::mt19937 random(seed * 2654435761u + 12345u);
    auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    auto chance = [&](double p) { return uniform(0, 1) < p; };

    Scenario s;
    s.seed = seed;
    s.start = kStarts[random() % std::size(kStarts)];
    s.word = kWords[random() % std::size(kWords)];
    s.star = 2 + static_cast<int>(random() % 3);
    s.gameId = 1000 + static_cast<int>(random() % 900000);
    s.active = uniform(30, 180);
    // The second player comes a moment after the first, now and then too late to meet it.
    s.openAt[0] = uniform(0, 2);
    s.openAt[1] = chance(0.15) ? uniform(25, 40) : uniform(0, 12);
    for (int d = 0; d < 2; ++d)
        if (chance(0.3)) s.leaveAt[d] = uniform(3, s.active);

    // From 0 to 6 faults, so some scenarios run undisturbed.
    const int faults = static_cast<int>(random() % 7);
    bool killed = false;
    for (int i = 0; i < faults; ++i) {
        // Braces evaluate their values from left to right, so type, time and device are drawn in
        // that order; the arguments of a function call would have no such guarantee.
        Fault f{static_cast<Fault::Type>(random() % kFaultTypes), uniform(2, s.active), static_cast<int>(random() % 2)};
        switch (f.type) {
            case Fault::Outage:
                f.length = uniform(0.5, 25);
                break;
            case Fault::Late:
                f.length = uniform(0.2, 8);
                break;
            case Fault::Background:
                f.length = uniform(0.5, 30);
                break;
            case Fault::Duplicated:
                f.count = 1 + static_cast<int>(random() % 3);
                break;
            case Fault::Kill:
                // One kill at most, and not always: most scenarios keep both players.
                if (killed || !chance(0.5)) f.type = Fault::Drop;
                // A refused kill has become a drop, so the number of faults stays as drawn. Once
                // killed is set, the || above skips its chance draw.
                killed = killed || f.type == Fault::Kill;
                break;
            case Fault::Drop:
                break;
        }
        s.faults.push_back(f);
    }
    // The runner only ever looks at the next fault, so they must be in order of time.
    std::sort(s.faults.begin(), s.faults.end(), [](const Fault& a, const Fault& b) { return a.at < b.at; });
    return s;
}

std::string Scenario::describe() const {
    char line[256];
    std::snprintf(line, sizeof line, "%s, word %s, open at %.1f/%.1f s, leave at %.1f/%.1f s, active %.0f s",
                  startName(start), word.c_str(), openAt[0], openAt[1], leaveAt[0], leaveAt[1], active);
    std::string text = line;
    for (const Fault& f : faults) {
        std::snprintf(line, sizeof line, "; %s of %s at %.1f s", faultName(f.type), kPlayers[f.device].name, f.at);
        text += line;
        // Gives texts such as "; outage of NAME at 12.0 s for 3.5 s" or "; duplicated of NAME at
        // 40.2 s x2"; a zero length or count is left out.
        if (f.length > 0) {
            std::snprintf(line, sizeof line, " for %.1f s", f.length);
            text += line;
        }
        if (f.count > 0) text += " x" + std::to_string(f.count);
    }
    return text;
}

}  // namespace soak
