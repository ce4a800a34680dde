/*
 * Carries out one text command against the app running in this process and packs the result into
 * an Outcome. runCommand splits the line, finds the handler by name and runs it while a reporter
 * collects failed checks, so they travel back as text instead of failing a test here. Handlers
 * look up screens, labels and lists afresh in the running scene and keep nothing from one command
 * to the next. Frame time passes through DeviceApp in advance, settle, the wait commands and shot;
 * the other handlers act on the scene as it stands, so a test runs frames between an action and
 * the check of its effect.
 */
#include "e2e/device/Commands.h"

#include <cxxabi.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>

#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "e2e/device/DeviceApp.h"
#include "frame/Alertas.h"
#include "frame/PantallaBase.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ListView.h"
#include "play/boards/PantallaTableroBase.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_e2e {

namespace {

using Args = std::vector<std::string>;

// The demangler allocates its result with malloc, hence std::free as the deleter. The name
// includes any namespace, so moving a screen class into one would change the answers that tests
// compare with plain names such as "PantallaPartida".
std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// A node counts as visible only if it and all its ancestors are, because hiding a parent leaves
// the child's own flag set. Just the flags are read: a label scrolled or moved off the screen
// still counts.
bool visible(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The visibility check climbs past `root` up to the scene, so a row inside a hidden panel gives no
// texts.
std::vector<std::string> visibleTexts(engine::Node* root = nullptr) {
    std::vector<std::string> texts;
    for (engine::Label* label : torvi_test::findAllOfType<engine::Label>(root))
        if (visible(label) && !label->getString().empty()) texts.push_back(label->getString());
    return texts;
}

// The separator depends on `out` being non-empty, so empty parts at the front leave no separator
// behind: "", "a", "b" joined by "-" give "a-b".
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
    return out;
}

// The default stands in only for a missing argument. One that is present but not a number reads as
// 0, which as a limit means a single check and no frames.
double seconds(const Args& args, std::size_t index, double otherwise) {
    return index < args.size() ? std::strtod(args[index].c_str(), nullptr) : otherwise;
}

// A row without visible text still gets its own, empty line, so the lines match the rows in
// number.
std::string rows() {
    std::string out;
    for (engine::ui::ListView* list : torvi_test::findAllOfType<engine::ui::ListView>())
        for (engine::ui::Widget* item : list->getItems()) out += joined(visibleTexts(item), " | ") + "\n";
    return out;
}

// The list row holding a label that contains `text`, and its list.
struct Row {
    // Both pointers stay null when nothing matched, so callers test `item` before they touch
    // `list`.
    engine::ui::ListView* list = nullptr;
    engine::ui::Widget* item = nullptr;
};

// Returns the first match, and part of a label is enough: "ana" also finds a row showing
// "mariana". Tests need names that do not contain one another. Without a match the failure is
// recorded here, so callers need not add their own.
Row findRow(const std::string& text) {
    for (engine::ui::ListView* list : torvi_test::findAllOfType<engine::ui::ListView>()) {
        for (engine::ui::Widget* item : list->getItems()) {
            for (const std::string& shown : visibleTexts(item))
                if (shown.find(text) != std::string::npos) return {list, item};
        }
    }
    ADD_FAILURE() << "no list row shows \"" << text << "\"; the rows:\n" << rows();
    return {};
}

// Runs frames until `done` holds, at most `limit` seconds of frame time; false when it never did.
bool waitFor(DeviceApp& app, double limit, const std::function<bool()>& done) {
    // The deadline is on the frame clock, not the wall clock, so real time spent waiting for a
    // transfer inside frame() does not use up the limit.
    const double until = engine::Director::getInstance().getTotalTime() + limit;
    // The condition is tested before the clock, so one that already holds costs no frame and one
    // that comes true on the last frame still counts. It runs again after each frame, which lets
    // `settle` keep a running state in it.
    while (!done()) {
        if (engine::Director::getInstance().getTotalTime() >= until) return false;
        app.frame();
    }
    return true;
}

using Handler = std::function<std::string(DeviceApp&, const Args&, Outcome&)>;

// Handlers receive the arguments without the command's name. A required one is read with at(),
// whose out_of_range runCommand turns into a failure; an optional time goes through seconds() with
// a default.
const std::map<std::string, Handler>& handlers() {
    static const std::map<std::string, Handler> table = {
        {"advance",
         [](DeviceApp& app, const Args& a, Outcome&) {
             app.advance(seconds(a, 0, 0));
             return std::string();
         }},
        {"screen", [](DeviceApp&, const Args&, Outcome&) { return showingScreen(); }},
        {"waitScreen",
         [](DeviceApp& app, const Args& a, Outcome&) {
             const double limit = seconds(a, 1, 5);
             if (!waitFor(app, limit, [&] { return showingScreen() == a.at(0); }))
                 ADD_FAILURE() << a.at(0) << " did not show within " << limit << " s; " << showingScreen()
                               << " shows:\n"
                               << joined(visibleTexts(), "\n");
             return showingScreen();
         }},
        {"settle",
         [](DeviceApp& app, const Args& a, Outcome&) {
             const double limit = seconds(a, 0, 10);
             // Quiet: no loading indicator, no request out and no scene to come, for a whole
             // second (a screen may wait a moment before its next request or indicator).
             auto quiet = [] {
                 auto& director = engine::Director::getInstance();
                 auto* screen = torvi_test::findOfType<Alertas>();
                 // With no Alertas in the scene there is no loading flag to ask, and the other two
                 // conditions decide.
                 return !director.getNextScene() && engine::network::HttpClient::getInstance().pendingCount() == 0 &&
                        !(screen && screen->hayCargando);
             };
             // The frame time at which the present quiet stretch began; -1 while the screen is
             // busy.
             double since = -1;
             auto settled = [&] {
                 const double now = engine::Director::getInstance().getTotalTime();
                 if (!quiet()) {
                     // One busy frame starts the count again: quiet from 3.0 s, busy at 3.6 s and
                     // quiet again from 3.7 s settles at about 4.7 s, not 4.0 s.
                     since = -1;
                     return false;
                 }
                 if (since < 0) since = now;
                 // This second counts against the limit too, so a limit below 1 s leaves no room
                 // to settle.
                 return now - since >= 1.0;
             };
             if (!waitFor(app, limit, settled))
                 ADD_FAILURE() << showingScreen() << " did not settle within " << limit << " s; it shows:\n"
                               << joined(visibleTexts(), "\n");
             return showingScreen();
         }},
        {"popup",
         [](DeviceApp&, const Args&, Outcome&) {
             auto* screen = torvi_test::findOfType<Alertas>();
             return std::string(screen && screen->hayPopup ? "1" : "0");
         }},
        {"texts", [](DeviceApp&, const Args&, Outcome&) { return joined(visibleTexts(), "\n"); }},
        {"waitText",
         [](DeviceApp& app, const Args& a, Outcome&) {
             const double limit = seconds(a, 1, 5);
             auto shown = [&] {
                 for (const std::string& text : visibleTexts())
                     if (text == a.at(0)) return true;
                 return false;
             };
             if (!waitFor(app, limit, shown))
                 ADD_FAILURE() << "no label showed \"" << a.at(0) << "\" within " << limit << " s; " << showingScreen()
                               << " shows:\n"
                               << joined(visibleTexts(), "\n");
             return std::string();
         }},
        {"rows", [](DeviceApp&, const Args&, Outcome&) { return rows(); }},
        {"tapText", [](DeviceApp&, const Args& a,
                       Outcome&) { return std::string(torvi_test::tapText(a.at(0)) ? "claimed" : "not claimed"); }},
        {"tapPicture",
         [](DeviceApp&, const Args& a, Outcome&) {
             return std::string(torvi_test::tapPicture(a.at(0)) ? "claimed" : "not claimed");
         }},
        {"tapRow",
         [](DeviceApp&, const Args& a, Outcome&) {
             Row row = findRow(a.at(0));
             // A null item means findRow has already reported the failure.
             if (row.item && !torvi_test::selectListItem(row.list, row.list->getIndex(row.item)))
                 ADD_FAILURE() << "the row of \"" << a.at(0) << "\" took no touch";
             return std::string();
         }},
        {"tapInRow",
         [](DeviceApp&, const Args& a, Outcome&) {
             Row row = findRow(a.at(0));
             if (!row.item) return std::string();
             // A row outside the list's window has to be scrolled in before a touch can land on
             // its picture.
             row.list->jumpToItem(row.list->getIndex(row.item));
             // Searching below the row alone keeps the tap from landing on the same picture in
             // another row.
             engine::Node* target = torvi_test::findByPicture(a.at(1), row.item);
             if (!target) {
                 ADD_FAILURE() << "the row of \"" << a.at(0) << "\" shows no " << a.at(1);
             } else if (!torvi_test::tap(target)) {
                 ADD_FAILURE() << a.at(1) << " in the row of \"" << a.at(0) << "\" took no touch";
             }
             return std::string();
         }},
        {"tapBox",
         [](DeviceApp&, const Args& a, Outcome&) {
             auto boxes = torvi_test::findAllOfType<engine::ui::EditBox>();
             // Text that is not a number reads as 0 and so picks the first box.
             const std::size_t n = std::strtoul(a.at(0).c_str(), nullptr, 10);
             if (n >= boxes.size()) {
                 ADD_FAILURE() << "no edit box " << n << "; the screen has " << boxes.size();
             } else {
                 torvi_test::tap(boxes[n]);
             }
             return std::string();
         }},
        {"type",
         [](DeviceApp&, const Args& a, Outcome&) {
             torvi_test::typeText(a.at(0));
             return std::string();
         }},
        {"erase",
         [](DeviceApp&, const Args& a, Outcome&) {
             for (unsigned long i = std::strtoul(a.at(0).c_str(), nullptr, 10); i > 0; --i)
                 torvi_test::pressBackspace();
             return std::string();
         }},
        {"word",
         [](DeviceApp&, const Args& a, Outcome&) {
             auto* board = torvi_test::findOfType<PantallaTableroBase>();
             if (!board) {
                 ADD_FAILURE() << "no board shows; " << showingScreen() << " does";
                 return std::string();
             }
             // The line holds the hint letters, or what was typed before.
             const std::string word = a.at(0);
             // A copy, because the board's own line changes while the letters below are tapped.
             const std::string typed = board->palabraActual;
             // The word must begin with what the line holds: for "abcde" with "ab" on the line,
             // only c, d and e are tapped. A line longer than the word fails here as well.
             if (word.compare(0, typed.size(), typed) != 0) {
                 ADD_FAILURE() << "the board's line holds \"" << typed << "\", which " << word
                               << " does not begin with";
                 return std::string();
             }
             // Stops at the first key that takes no tap, since the letters after it would land one
             // place too early.
             for (char letter : word.substr(typed.size()))
                 if (!torvi_test::tapPicture(std::string("letra_teclado_") + letter + ".png")) break;
             torvi_test::tapPicture("bt_enviar_palabra.png");
             return std::string();
         }},
        {"answer",
         [](DeviceApp&, const Args&, Outcome&) {
             auto* board = torvi_test::findOfType<PantallaTableroBase>();
             // ADD_FAILURE does not leave the function, so the null board is tested again below
             // and the answer is empty.
             if (!board) ADD_FAILURE() << "no board shows; " << showingScreen() << " does";
             return board ? board->palabraBuena : std::string();
         }},
        {"waitKeyboard",
         [](DeviceApp& app, const Args& a, Outcome&) {
             const double limit = seconds(a, 0, 5);
             // The player may type: the board's keyboard shows and nothing covers it.
             auto ready = [] {
                 auto* board = torvi_test::findOfType<PantallaTableroBase>();
                 return board && board->capaTeclado && visible(board->capaTeclado) && !board->hayPopup &&
                        !board->hayCargando;
             };
             // An empty name means a transition is under way. Without that test the wait would end
             // in the middle of it and answer with no screen name.
             auto gone = [] { return showingScreen() != "" && !torvi_test::findOfType<PantallaTableroBase>(); };
             if (!waitFor(app, limit, [&] { return ready() || gone(); }))
                 ADD_FAILURE() << "the board's keyboard did not come within " << limit << " s; " << showingScreen()
                               << " shows:\n"
                               << joined(visibleTexts(), "\n");
             // waitFor does not tell which condition ended the wait, so ready() is asked again.
             // After a timeout the answer is the showing screen's name, next to the failure.
             return ready() ? std::string("keyboard") : showingScreen();
         }},
        {"line",
         [](DeviceApp&, const Args&, Outcome&) {
             auto* board = torvi_test::findOfType<PantallaTableroBase>();
             if (!board) ADD_FAILURE() << "no board shows; " << showingScreen() << " does";
             return board ? board->palabraActual : std::string();
         }},
        {"back",
         [](DeviceApp&, const Args&, Outcome&) {
             torvi_test::backKey();
             return std::string();
         }},
        {"store", [](DeviceApp&, const Args& a, Outcome&) { return BDLocal::getStringForKey(a.at(0)); }},
        {"text",
         [](DeviceApp&, const Args& a, Outcome&) {
             // An argument that is present but empty still selects the form with a name.
             return a.size() > 1 ? Utilidades::obtenerCadenaIdioma(a.at(0), a.at(1))
                                 : Utilidades::obtenerCadenaIdioma(a.at(0));
         }},
        {"background",
         [](DeviceApp& app, const Args&, Outcome&) {
             app.toBackground();
             return std::string();
         }},
        {"foreground",
         [](DeviceApp& app, const Args&, Outcome&) {
             app.toForeground();
             return std::string();
         }},
        {"tree", [](DeviceApp&, const Args&, Outcome&) { return torvi_test::sceneTree(); }},
        {"shot",
         [](DeviceApp& app, const Args& a, Outcome&) {
             bool written = false;
             engine::captureScreen([&](bool succeeded, const std::string&) { written = succeeded; }, a.at(0));
             // The capture reports through its callback, so a frame has to run before `written` is
             // read. A shot therefore moves the app on by one frame.
             app.frame();
             if (!written) ADD_FAILURE() << "the screen could not be written to " << a.at(0);
             return std::string();
         }},
        {"quit",
         [](DeviceApp&, const Args&, Outcome& outcome) {
             // Nothing ends here; the flag goes back in the Outcome for the caller to act on.
             outcome.quit = true;
             return std::string();
         }},
    };
    return table;
}

// Empty arguments count too ("type\t" types nothing).
Args split(const std::string& line) {
    // There is always at least one part: "tapRow\tana" gives "tapRow" and "ana", and an empty line
    // gives one empty string.
    Args parts;
    std::size_t from = 0;
    while (true) {
        std::size_t tab = line.find('\t', from);
        parts.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return parts;
        from = tab + 1;
    }
}

}  // namespace

// Looks at the scene's direct children only. A PantallaBase wins over a plain layer even when the
// layer comes first, because the second loop starts after the first has found none. typeid on the
// object gives its most derived class, not the base it was matched by.
std::string showingScreen() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return "";
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<PantallaBase*>(child)) return demangled(typeid(*child));
    // The splash screen is a plain layer.
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<engine::Layer*>(child)) return demangled(typeid(*child));
    return "";
}

Outcome runCommand(DeviceApp& app, const std::string& line) {
    Outcome outcome;
    Args args = split(line);
    if (args.empty()) {
        outcome.failures.push_back("an empty command");
        return outcome;
    }
    const std::string name = args.front();
    // From here on index 0 is the first argument, as the handlers expect.
    args.erase(args.begin());
    auto handler = handlers().find(name);
    if (handler == handlers().end()) {
        outcome.failures.push_back("no command \"" + name + "\"");
        return outcome;
    }
    ::testing::TestPartResultArray results;
    {
        // The driver's checks report through the test framework: here they become the
        // command's failures.
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        // The catch lies inside the reporter's scope, so its ADD_FAILURE is collected like the
        // driver's own. Exceptions of other types pass through to the caller.
        try {
            outcome.value = handler->second(app, args, outcome);
        } catch (const std::out_of_range&) {
            ADD_FAILURE() << "\"" << name << "\" lacks an argument";
        }
    }
    for (int i = 0; i < results.size(); ++i) outcome.failures.push_back(results.GetTestPartResult(i).message());
    // Problems the app noted while running frames, such as a transfer over its time limit, fail
    // the command even if its handler succeeded. Taking them empties the app's list, so each is
    // reported once; the early returns above leave them for the next command.
    for (std::string& problem : app.takeProblems()) outcome.failures.push_back(std::move(problem));
    return outcome;
}

}  // namespace torvi_e2e
