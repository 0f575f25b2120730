// A broken scene file names the file, the object and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "probe.h"
#include "support/test_world.h"

namespace {
// n copies of an element, comma-separated.
std::string repeated(const std::string& element, int n) {
    // The separator goes before each element but the first, so the result fits straight between
    // the brackets of a JSON list: "a" three times gives "a, a, a", and n = 0 gives an empty
    // string.
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? ", " : "") + element;
    return out;
}
// A scene of one object inside another, `levels` deep, each named N.
std::string nested(int levels) {
    std::string open, close;
    // Each level adds an opening part and its matching closing part, so the brackets balance at
    // any depth. For levels = 2 the objects list holds one N, whose children hold a second N,
    // whose own children list is empty. Zero levels leave the objects list empty.
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + close + "]}";
}
// The path of the innermost object that nested(levels) makes: path(1) is "N", path(3) is "N/N/N".
// The loop starts at 1 because the first N is already there, so levels has to be at least 1 for
// the path to match.
std::string path(int levels) {
    std::string p = "N";
    for (int i = 1; i < levels; ++i) p += "/N";
    return p;
}
}  // namespace

// Feeds already parsed JSON to the loader, so each text here must be valid JSON and only its
// meaning is wrong. Damage to the text itself is tested further down.
TEST(SceneFile, ErrorsNameTheFileTheObjectAndTheField) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    // The object is a slash-separated path, with "?" standing for a part that has no usable name.
    // The field is "Type.field" inside a component, a bare name for the object's own fields, and
    // empty when no field is to blame. The last member is only a piece of the message. Some
    // numbers are huge so that a conversion before the range check would show:
    // 18446744073709551615 read as a signed 64-bit integer would be -1, which looks like an
    // ordinary sort order.
    struct Case {
        std::string json;
        std::string object;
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
        {R"({"objects": [{"name": "A", "children": [{"name": "", "components": [{"type": "Camera"}]}]}]})", "A/?", "name", "an object's name may not be empty"},
        {R"({"objects": [{"name": "A", "position": [1]}]})", "A", "position", "expected [x, y]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Tween", "ease": "wobbly"}]}]})", "A", "Tween.ease", "unknown ease"},
        // A click binding of the wrong type, in a Button and in a component that reads its
        // calls the same way.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"target": 7, "component": "Probe", "method": "ping"}]}]}]})", "A", "Button.onClick", "call 0: \"target\" must be an object path, got 7"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"target": "A", "component": ["Probe"], "method": "ping"}]}]}]})", "A", "Button.onClick", "\"component\" must be a component name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "SpriteButton", "onClick": [{"target": "A", "component": "Probe", "method": null}]}]}]})", "A", "SpriteButton.onClick", "\"method\" must be a method name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": {"target": "A"}}]}]})", "A", "Button.onClick", "expected a list"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"target": "A", "component": "Probe", "method": "pick", "arg": 99999999999}]}]}]})", "A", "Button.onClick", "call 0: expected an integer from"},
        // Numbers out of the range of their field.
        {R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 99999999999}]}]})", "A", "SpriteRenderer.sortingOrder", "expected an integer from -32768 to 32767, got 99999999999"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "sortOrder": 18446744073709551615}]}]})", "A", "Canvas.sortOrder", "expected an integer from"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ParticleEffect", "count": 100000000}]}]})", "A", "ParticleEffect.count", "from 0 to 10000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ParticleEffect", "count": 2.5}]}]})", "A", "ParticleEffect.count", "expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ParticleEffect", "lifetime": 1e30}]}]})", "A", "ParticleEffect.lifetime", "expected a number from 0 to 60"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "volume": 2}]}]})", "A", "AudioSource.volume", "from 0 to 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Tween", "time": -1}]}]})", "A", "Tween.time", "from 0 to 3600"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Tween", "loops": -2}]}]})", "A", "Tween.loops", "from -1 to"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Animator", "keys": [{"t": -1, "v": [0, 0]}]}]}]})", "A", "Animator.keys", "from 0 to 3600"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": 0}]}]})", "A", "Text.fontSize", "from 1 to 1000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": ")" + std::string(1001, 'x') + R"("}]}]})", "A", "Text.text", "a text of 1001 characters; it takes from 0 to 1000 characters"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": ")" + std::string(10001, 'x') + R"("}]}]})", "A", "Probe.label", "from 0 to 10000 characters"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "color": [2, 0, 0]}]}]})", "A", "SpriteRenderer.color", "from 0 to 1"},
        {R"({"objects": [{"name": "A", "position": [1e30, 0]}]})", "A", "position", "expected a number from -1000000 to 1000000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "CameraScreenResolution", "initialresy": 0}]}]})", "A", "CameraScreenResolution.initialresy", "from 1 to 16384"},
        {R"({"objects": [{"name": "A", "scale": 1e9}]})", "A", "scale", "expected a number from"},
        {R"({"objects": [{"name": "A", "rect": {"size": [1e9, 10]}}]})", "A", "rect.size", "expected a number from"},
        {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider2D", "size": [-1, 1]}]}]})", "A", "BoxCollider2D.size", "from 0 to"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ParticleEffect", "colors": [)" + repeated("\"#ffffff\"", 10001) +
             "]}]}]}",
         "A", "ParticleEffect.colors", "at most 10000"},
        // Objects nested deeper than the loader takes.
        {nested(SceneFile::kMaxObjectDepth + 1), path(SceneFile::kMaxObjectDepth + 1), "", "nested deeper than 64 levels"},
    };
    for (auto& c : cases) {
        // Cut to 200 characters because some cases are very long, such as the label of 10001
        // characters or the list of 10001 colours.
        SCOPED_TRACE(c.json.substr(0, 200));
        // Counted anew for each case, with scene One already loaded, so the check after the catch
        // sees just what this case left behind.
        std::size_t before = w.world().roots().size();
        try {
            // No file of this name is read: the JSON is passed in directly, and "broken.json" is
            // the name that the error has to repeat. A syntax error in a case would throw the JSON
            // library's own exception, which the catch below does not take.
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

// The other side of the limit tested above: one level more is refused, exactly kMaxObjectDepth
// levels must load. Together the two tests catch a limit that is off by one in either direction.
TEST(SceneFile, ObjectsAsDeepAsAllowedLoad) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    auto roots = w.world().scenes().instantiateJson(nlohmann::json::parse(nested(SceneFile::kMaxObjectDepth)), "deep.json", 99);
    ASSERT_EQ(roots.size(), 1u);
    // Looks up the innermost object by its full path, so a loader that silently dropped the
    // deepest levels would fail even though the single root is there.
    EXPECT_NE(w.find(path(SceneFile::kMaxObjectDepth)), nullptr);
}

// Errors of the file itself (the JSON library's own, out-of-range numbers among them) name
// the file and, as far as it was read, the object and the field.
TEST(SceneFile, DamagedFilesNameTheFileTheObjectAndTheField) {
    // Raw text, since these errors arise while the file is being parsed. 1e400 is beyond the
    // largest double (about 1.8e308), unlike the 1e30 above, which parses and is then out of
    // range. The last case stops at path(127) because each object takes two JSON levels, itself
    // and its children list, after two for the outer object and its list: the 127th children list
    // is level 2 + 2 * 127 = 256, and the object inside it would be level 257.
    struct Case {
        std::string text;
        std::string object;
        const char* field;
        const char* what;
    } cases[] = {
        {R"({"objects": [{"name": "A", "position": [1e400, 0]}]})", "A", "position", "number overflow"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "label": -1e999}]}]}]})", "A/B", "Probe.label", "number overflow"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "x" "y"}]}]})", "A", "Probe.label", "not valid JSON"},
        {R"({"objects": [{"name": "A"}, {"tag": "t", "name": )", "?", "name", "not valid JSON"},
        {nested(9774), path(127), "children", "nested deeper than 256 levels"},
    };
    ScratchAssets assets({"One", "Bad"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 200));
        // Each case writes its text under the same scene name, and the returned path is what the
        // error must report. The file is in place before the world is made and the scene loaded.
        std::string file = assets.scene("Bad", c.text);
        TestWorld w{assets.dir(), 540, 960};
        try {
            // Loads at once, so the error comes out of this call and can be caught here without a
            // step.
            w.world().scenes().loadNow("Bad");
            ADD_FAILURE() << "loaded a broken file";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.file, file);
            EXPECT_EQ(e.object, c.object);
            EXPECT_EQ(e.field, c.field);
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
        // This world has loaded no other scene, so even one object left from the part that was
        // read before the error would show.
        EXPECT_TRUE(w.world().roots().empty());
    }
}

// The first scene has nothing to fall back on: its error goes to the caller.
TEST(SceneFile, AFileThatIsNotJsonNamesTheFile) {
    ScratchAssets assets({"Bad"});
    std::string file = assets.scene("Bad", R"({"objects": [ {"name": )");
    TestWorld w{assets.dir(), 540, 960};
    // Only asks for the scene; the load happens in the step below. It stands outside the try
    // because the error is expected from the step, not from the request.
    Scenes::load("Bad");
    try {
        w.step();
        ADD_FAILURE() << "loaded a broken file";
    } catch (const SceneError& e) {
        // The text breaks off before the first name is complete, so just the file and the kind of
        // error are checked here, not an object or field.
        EXPECT_EQ(e.file, file);
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
}

// A broken scene reached from a running one (here by a button) is logged, and the running
// scene carries on as it was: its objects, its updates, its buttons.
TEST(SceneFile, ABrokenSceneReachedByAButtonLeavesTheRunningSceneAsItWas) {
    // The text has three states: a real text becomes a file, null leaves no file, and an empty
    // string makes a folder. Most texts put a good object "Fine" ahead of the error, so that a
    // load which builds objects as it goes would leave it behind.
    struct Case {
        const char* scene;
        const char* text;  // null: listed in the build list, but there is no file
        const char* logged;
    } cases[] = {
        {"Overflow", R"({"objects": [{"name": "Fine"}, {"name": "A", "position": [1e400, 0]}]})", "object \"A\": field \"position\""},
        {"Truncated", R"({"objects": [{"name": "Fine"}, )", "not valid JSON"},
        {"UnknownType", R"({"objects": [{"name": "Fine"}, {"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component \"Nope\""},
        {"BadBinding", R"({"objects": [{"name": "Fine"}, {"name": "A", "components": [{"type": "Button", "onClick": [{"target": 7}]}]}]})", "field \"Button.onClick\""},
        {"Missing", nullptr, "the scene file cannot be opened"},
        {"Folder", "", "the scene file is a folder, not a file"},
    };
    // The failing scenes have to be in the build list as well, so that the load gets as far as the
    // file instead of failing on an unknown name.
    std::vector<std::string> list{"One", "Two"};
    for (auto& c : cases) list.push_back(c.scene);
    ScratchAssets assets(list);
    // A null text matches neither branch, which is how "Missing" ends up listed but without a
    // file.
    for (auto& c : cases)
        if (c.text && *c.text) assets.scene(c.scene, c.text);
        else if (c.text) std::filesystem::create_directories(assets.dir() + "/scenes/" + c.scene + ".json");  // "" : a folder in its place
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        TestWorld w{assets.dir(), 540, 960};
        w.load("One");
        // Adds a probe and a button to the running scene. The literal is cut inside "arg" to put
        // in the scene name, so a tap on Leave calls Probe::go with, for example, "Overflow", and
        // go asks for that scene.
        w.fixture(std::string(R"({ "objects": [
          { "name": "P", "components": [{ "type": "Probe", "label": "p" }] },
          { "name": "Menu", "components": [{ "type": "Canvas", "sortOrder": 5 }], "children": [
            { "name": "Leave", "rect": { "anchor": [0.5, 0.5], "size": [300, 150] }, "components": [
              { "type": "Image", "sprite": "blue" },
              { "type": "Button", "onClick": [{ "target": "P", "component": "Probe", "method": "go", "arg": ")") + c.scene + R"(" }] } ] } ] } ] })");
        // A Ref, not a plain pointer, because it is tested again after the scene has changed: it
        // must be true while One stays and false once Two has replaced it.
        Ref<GameObject> red = w.find("Red");
        Probe* p = w.comp<Probe>("P");
        // Counted after the fixture is added, since P and Menu are roots too and would otherwise
        // look like leftovers of the broken scene.
        std::size_t roots = w.world().roots().size();
        w.tap("Menu/Leave");
        w.step(2);
        EXPECT_EQ(w.scene(), "One");
        EXPECT_TRUE(red);
        EXPECT_EQ(w.world().roots().size(), roots);
        EXPECT_EQ(w.find("Fine"), nullptr);  // nothing of the broken scene is left
        // Exactly one more update is expected from one step. No change would mean the scene had
        // stopped, and two would mean its objects were being updated twice.
        int updates = p->updates;
        w.step();
        EXPECT_EQ(p->updates, updates + 1);
        auto lines = Log::game();
        std::string want = std::string("engine: scene \"") + c.scene + "\" cannot be loaded: ";
        // rfind with position 0 can match only at the start, so this finds a line that begins with
        // the wanted text. The scene name in it ties the line to this case.
        auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(want, 0) == 0; });
        // An ASSERT, because the checks below read through the iterator and must not run when no
        // line was found.
        ASSERT_NE(line, lines.end());
        EXPECT_NE(line->find(c.logged), std::string::npos) << *line;
        EXPECT_NE(line->find("; staying on \"One\""), std::string::npos) << *line;
        // The game goes on: the button still works, and a good scene still loads.
        w.tap("Menu/Leave");
        // The second tap asks for the same broken scene again, so a failed load must not leave a
        // pending request or a blocked state that changes the outcome.
        w.step(2);
        EXPECT_EQ(w.scene(), "One");
        Scenes::load("Two");
        w.step();
        EXPECT_EQ(w.scene(), "Two");
        // One's objects go only now, with a load that succeeded. This also shows that the earlier
        // true result came from a living object and not from a Ref that never clears.
        EXPECT_FALSE(red);
    }
}
