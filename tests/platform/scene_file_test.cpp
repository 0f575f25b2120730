// A broken scene file names the file, the object and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/scene.h"
#include "platform/world.h"
#include "probe.h"
#include "support/test_world.h"

TEST(SceneFile, ErrorsNameTheFileTheObjectAndTheField) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    struct Case {
        const char* json;
        const char* object;
        const char* field;
        const char* what;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A", "type", "unknown component \"Nope\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "lable": "x"}]}]}]})", "A/B", "Probe.lable", "unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "nothing"}]}]})", "A", "SpriteRenderer.sprite", "missing sprite \"nothing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "silence"}]}]})", "A", "AudioSource.clip", "missing sound"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": "top"}]}]})", "A", "SpriteRenderer.sortingOrder", "expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Camera"}]}, {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "A", "component": "Probe", "method": "ping"}]}]}]})", "B", "Button.onClick", "has no Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}, {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "A", "component": "Probe", "method": "pong"}]}]}]})", "B", "Button.onClick", "no method \"pong\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}, {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "A", "component": "Probe", "method": "pick"}]}]}]})", "B", "Button.onClick", "needs an integer \"arg\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "ScrollView", "content": "A/Missing"}]}]})", "A", "ScrollView.content", "no object \"A/Missing\""},
        {R"({"objects": [{"name": "A", "colour": "red"}]})", "A", "colour", "unknown object field"},
        {R"({"objects": [{"name": "A", "position": [1]}]})", "A", "position", "expected [x, y]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Tween", "ease": "wobbly"}]}]})", "A", "Tween.ease", "unknown ease"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::size_t before = w.world().roots().size();
        try {
            w.world().scenes().instantiateJson(nlohmann::json::parse(c.json), "broken.json", 99);
            ADD_FAILURE() << "loaded a broken scene";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.file, "broken.json");
            EXPECT_EQ(e.object, c.object);
            EXPECT_EQ(e.field, c.field);
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
        EXPECT_EQ(w.world().roots().size(), before);  // nothing half-built is left behind
    }
}

TEST(SceneFile, AFileThatIsNotJsonNamesTheFile) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("plimbo-scenes-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::copy(fixtureAssets() + "/settings.json", dir / "settings.json", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Bad"]})";
    std::ofstream(dir / "scenes/Bad.json") << R"({"objects": [ {"name": )";
    TestWorld w{dir.string(), 540, 960};
    Scenes::load("Bad");
    try {
        w.step();
        ADD_FAILURE() << "loaded a broken file";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.file, (dir / "scenes/Bad.json").string());
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
    fs::remove_all(dir);
}
