#pragma once

#include <string>
#include <vector>

#include "platform/engine/2d/Label.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ListView.h"

namespace torvi_test {

// Finds what a player sees and does what a player does with the engine's pictures, labels and
// widgets; reads what the engine recorded (sounds, links, web pages). Searches run from `root`
// (the running scene when null) in drawing order; see SceneDriver.h for touches and time.

// Labels whose text is exactly `text`, and the first of them (null when none).
std::vector<engine::Label*> findLabelsByText(const std::string& text, engine::Node* root = nullptr);
engine::Label* findLabelByText(const std::string& text, engine::Node* root = nullptr);
// Labels whose text contains `part`.
std::vector<engine::Label*> findLabelsContaining(const std::string& part, engine::Node* root = nullptr);

// Whether the node shows the picture: a sprite of that file or sheet frame, a button of that
// normal or pressed picture, a check box with it among its five, a nine-slice picture of it.
// The name matches as given ("img/x.png") or by its last part ("x.png").
bool showsPicture(const engine::Node* node, const std::string& picture);
std::vector<engine::Node*> findAllByPicture(const std::string& picture, engine::Node* root = nullptr);
engine::Node* findByPicture(const std::string& picture, engine::Node* root = nullptr);

// Taps the label showing exactly `text`, or the node showing the picture (the one drawn on top
// when there are several), at its centre, and answers whether the touch was claimed. When the
// screen shows no such node the running test fails with the scene tree printed, and the answer
// is false.
bool tapText(const std::string& text);
bool tapPicture(const std::string& picture);

// Types into the box as the keyboard would (opening it first), then presses return: the
// delegate hears began, each change, ended and return.
void typeInto(engine::ui::EditBox* box, const std::string& text);
void pressReturn(engine::ui::EditBox* box);
void typeAndReturn(engine::ui::EditBox* box, const std::string& text);
// The keyboard of the phone, through the engine's input feed: into the box that has the focus
// (a tap on a box gives it the focus), nowhere without one.
void typeText(const std::string& text);
void pressBackspace();
void pressReturnKey();

// Taps the centre of row `index` (scrolled into view first); false when there is no such row or
// nothing took the touch.
bool selectListItem(engine::ui::ListView* list, long index);

// Drags a finger over the list from its centre: a positive distance moves the finger up, which
// scrolls later rows into view.
void dragList(engine::ui::ListView* list, float distance, int steps = 10);

// The sound files played, in order; the links opened outside the app; the addresses loaded by
// web views.
std::vector<std::string> playedSounds();
const std::vector<std::string>& openedUrls();
const std::vector<std::string>& webViewUrls();

// Empties the records above and the texture and sprite-frame caches (every test starts so).
void resetWidgetRecords();

}  // namespace torvi_test
