// The registry of component classes: what it lists, and what it refuses to take twice.
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/app.h"
#include "platform/scene/registry.h"
#include "probe.h"

namespace {
// Classes that try to take what is already registered.
struct NameTaken : Behaviour {
    static void describe(Describe<NameTaken>&) {}
};
// The slot name is new, but the variable behind it is Probe's. The clash can only be seen by
// comparing addresses, and the message names the first owner, Probe.counter.
struct SlotTaken : Behaviour {
    static void describe(Describe<SlotTaken>& d) { d.slot("stolen", &Probe::counter); }
};
// The opposite clash to SlotTaken: two different variables under one name inside a single class,
// so comparing addresses would not find it.
struct SlotTwice : Behaviour {
    static int a, b;
    static void describe(Describe<SlotTwice>& d) { d.slot("value", &a).slot("value", &b); }
};
int SlotTwice::a = 0, SlotTwice::b = 0;
struct MethodTwice : Behaviour {
    void one() {}
    void two() {}
    static void describe(Describe<MethodTwice>& d) { d.method("call", &MethodTwice::one).method("call", &MethodTwice::two); }
};
// Both entries are named x but point at different members. If the second were taken, a scene's "x"
// would be ambiguous between x and y.
struct FieldTwice : Behaviour {
    int x = 0, y = 0;
    static void describe(Describe<FieldTwice>& d) { d.field("x", &FieldTwice::x).field("x", &FieldTwice::y); }
};
}  // namespace

TEST(Registry, ARegistrationThatTakesWhatIsTakenIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> add;
        const char* says;
    } cases[] = {
        {"Probe", [] { Registry::add<NameTaken>("Probe"); }, "component class \"Probe\" is registered twice"},
        {"ProbeAgain", [] { Registry::add<Probe>("ProbeAgain"); }, "\"ProbeAgain\" is already registered as \"Probe\""},
        {"SlotTaken", [] { Registry::add<SlotTaken>("SlotTaken"); }, "SlotTaken: slot \"stolen\" is already registered as Probe.counter"},
        {"SlotTwice", [] { Registry::add<SlotTwice>("SlotTwice"); }, "SlotTwice: slot \"value\" is registered twice"},
        {"MethodTwice", [] { Registry::add<MethodTwice>("MethodTwice"); }, "MethodTwice: method \"call\" is registered twice"},
        {"FieldTwice", [] { Registry::add<FieldTwice>("FieldTwice"); }, "FieldTwice: field \"x\" is registered twice"},
    };
    // Taken once, before the loop, so a leftover from one case also fails the count in each later
    // case.
    std::size_t before = Registry::all().size();
    for (auto& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            c.add();
            // Reached only when add returns without throwing. ADD_FAILURE records that and lets
            // the loop go on to the other cases.
            ADD_FAILURE() << "registered";
        } catch (const RegistryError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(Registry::all().size(), before);
    }
    // What was there is still there, unchanged.
    const ClassInfo* probe = Registry::find("Probe");
    ASSERT_NE(probe, nullptr);
    // NameTaken was offered under this same name, so an add that overwrote first and checked
    // afterwards would show its type here.
    EXPECT_EQ(probe->type, std::type_index(typeid(Probe)));
    // The registry is searched by name and by type; both ways must lead to the same entry.
    EXPECT_EQ(Registry::find(typeid(Probe)), probe);
    EXPECT_NE(probe->method("go"), nullptr);
    // The refused classes must be absent from both lookups: ProbeAgain was a free name for a known
    // type, NameTaken an unknown type under a known name.
    EXPECT_EQ(Registry::find("ProbeAgain"), nullptr);
    EXPECT_EQ(Registry::find(typeid(NameTaken)), nullptr);
}

// At start-up (REGISTER_COMPONENT) a refused registration ends the program with its message,
// before the game starts.
TEST(RegistryDeathTest, ARefusedRegistrationAtStartUpEndsTheProgramWithItsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // EXPECT_EXIT runs the call in a child process and matches the text against its stderr, so the
    // exit with code 70 does not end the test run and this process's registry is not touched.
    EXPECT_EXIT(Registry::addAtStartUp<NameTaken>("Probe"), ::testing::ExitedWithCode(70),
                "plimbo: component class \"Probe\" is registered twice");
    EXPECT_EXIT(Registry::addSlot("GameManager", "BannerLoaded", [] {}), ::testing::ExitedWithCode(70),
                "plimbo: GameManager: slot \"BannerLoaded\" is registered twice");
}

// The map for scene authors is made from the registry itself: engine and game classes, each
// field with its kind and range, each method with its signature, each slot.
TEST(Registry, TheDescriptionListsFieldsMethodsAndSlots) {
    // The newline in front lets the first line match too: each expected line starts and ends with
    // a newline, so it must be a whole line, not part of a longer one.
    std::string text = "\n" + Registry::describeAll();
    for (const char* line : {
             "\nParticleEffect\n",
             "\n  field  count: integer, from 0 to 10000\n",
             "\n  field  time: number, from 0 to 3600\n",
             "\n  field  onClick: calls\n",
             "\n  field  hit: component ParticleEffect\n",
             "\n  field  spritebg: list of sprite\n",
             "\n  method Selection_Fun void(int)\n",
             "\n  method Wait_Load Routine(float)\n",
             "\n  method go void(string)\n",
             "\n  slot   _Selection.scene_value\n",
             "\nGameManager (not a component)\n  slot   GameManager.is_old_position\n",
             "\nUncopyable (objects holding it cannot be copied)\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    for (const ClassInfo* ci : Registry::all()) EXPECT_NE(text.find("\n" + ci->name), std::string::npos) << ci->name;
    // The program prints it for --describe, and nothing else runs.
    std::vector<std::string> args{"plimbo", "--describe"};
    // These point into the strings of args, which therefore has to outlive the runApp call.
    std::vector<char*> argv{args[0].data(), args[1].data()};
    ::testing::internal::CaptureStdout();
    int code = runApp(2, argv.data());
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ("\n" + printed, text);
}
