/*
 * Checks the text dump of a scene tree, read back line by line in the order parent, then children,
 * and the file writer that stores such a text. The tree mixes a shifted layer, a label and a
 * hidden branch, so indentation, screen boxes and inherited visibility are all covered by one
 * dump.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/SceneText.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "support/TestEnvironment.h"

namespace {

TEST(HostSceneText, EachNodeIsALineWithItsBoxOnTheScreen) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(engine::Vec2(10, 20));
    scene->addChild(layer);
    engine::Label* label =
        engine::Label::createWithSystemFont("Acceder", "RobotoCondensed-Regular.ttf", 28, engine::Size(300, 50));
    label->setPosition(engine::Vec2(100, 200));
    layer->addChild(label);
    engine::Layer* hidden = engine::Layer::create();
    // Only the parent is switched off; its child keeps its own visible flag, so the mark on the
    // child's line has to come from the parent.
    hidden->setVisible(false);
    hidden->addChild(engine::Layer::create());
    scene->addChild(hidden);

    std::istringstream lines(host::describeTree(scene));
    std::string line;
    std::getline(lines, line);
    // rfind with position 0 matches only at the start of the line, which makes this a prefix test.
    // Each level of depth adds two spaces.
    EXPECT_EQ(line.rfind("engine::Scene ", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("  engine::Layer ", 0), 0u) << line;
    // The layer's box starts at its position, whereas the label's is centred on it.
    EXPECT_NE(line.find("screen=(10.0,20.0 480.0x800.0)"), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("    engine::Label ", 0), 0u) << line;
    EXPECT_NE(line.find("text=\"Acceder\""), std::string::npos) << line;
    // Centred on (100, 200) inside a layer at (10, 20).
    EXPECT_NE(line.find("screen=(-40.0,195.0 300.0x50.0)"), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_NE(line.find("hidden-branch"), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("    engine::Layer ", 0), 0u) << line;
    EXPECT_NE(line.find("hidden-branch"), std::string::npos) << "a hidden parent hides its children: " << line;
    // Five nodes give five lines, with nothing after the last.
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_EQ(host::describeTree(nullptr), "");
}

TEST(HostSceneText, TheFileIsReplacedWholeOrNotAtAll) {
    std::string path = torvi_test::writableFolder() + "/scene.txt";
    ASSERT_TRUE(host::writeWhole(path, "one\n"));
    // The second write meets an existing file, which must be replaced and not appended to.
    ASSERT_TRUE(host::writeWhole(path, "two\n"));
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "two\n");
    // No partial file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    // The missing folder is not created; the write reports failure.
    EXPECT_FALSE(host::writeWhole(torvi_test::writableFolder() + "/no-such-folder/scene.txt", "x"));
}

}  // namespace
