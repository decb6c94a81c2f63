// Scenes and templates as data: building, references, scene changes and load errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/component_registry.h"
#include "engine/core/scene_loader.h"
#include "support/engine_test.h"
#include "support/probe.h"

using engine::GameObject;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Probe;
using testing_support::TempDir;

namespace {

class SceneLoaderTest : public EngineTest {
 protected:
  void SetUp() override {
    // A scene's place in this list is its build index: menu is 0 and game is 1, the numbers the
    // scene change tests pass.
    assets_.Write("scenes/build.json", R"({"scenes": ["menu", "game"]})");
    assets_.Write("scenes/menu.json", R"({"objects": [
      {"name": "Keeper", "components": [{"type": "Persist"}]},
      {"name": "MenuOnly"}]})");
    assets_.Write("scenes/game.json", R"({"objects": [{"name": "GameOnly"}]})");
    // The reference path starts at the template's own root name, so it can be resolved inside
    // whichever copy is being built.
    assets_.Write("templates/Tray.json", R"({"name": "Tray", "tag": "Tray", "layer": 9,
      "components": [{"type": "Probe", "label": "tray", "target": "Tray/Slot"}],
      "children": [{"name": "Slot", "position": [0, 0.5, 0]}]})");
    StartEngine(assets_.path());
    // The journal is reached through a free function and not held by the fixture, so entries from
    // before this point must go before a test compares it.
    Journal().clear();
  }
  // Returns false on failure and puts the message in error. The name "test.json" is the one every
  // expected message in this suite begins with.
  bool Build(const std::string& json, std::string& error) {
    return engine::BuildSceneFromJson(engine(), "test.json", json, error);
  }
  TempDir assets_;
};

// Moves its object out of the reach of scene changes. The menu's Keeper carries it, so loading the
// menu twice gives two such objects.
struct Persist : engine::Behaviour {
  void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};
// Makes the type available to scene data under its own name, as in "type": "Persist".
REGISTER_COMPONENT(Persist);

// Inherits the probe's fields and replaces its Awake, so the journal shows whether the reference
// was already filled in at that moment. OnEnable still comes from Probe.
struct SeesTarget : Probe {
  void Awake() override { Journal().push_back(target ? "target set in Awake" : "target missing in Awake"); }
};
REGISTER_COMPONENT(SeesTarget);

// A list of nested records, each with a reference: the shapes the field reader's templates handle.
struct Route : engine::Behaviour {
  // A plain struct with no component base and no registration. Its own ReadFields is what lets the
  // reader go down into each list element.
  struct Stop {
    std::string label;
    // A vector moves its elements when it grows, so an address of this reference noted while the
    // list was still growing would go stale.
    engine::Ref<GameObject> at;
    // Each call hands back something that can be called again, so fields are chained. The names
    // given here are the accepted keys, and any other key in a stop is an error.
    void ReadFields(engine::FieldReader& f) { f("label", label)("at", at); }
  };
  std::vector<Stop> stops;
  void ReadFields(engine::FieldReader& f) override { f("stops", stops); }
};
REGISTER_COMPONENT(Route);

// The three stops cover the three states of a reference: a path to an object that comes later in
// the file, an explicit null and a key left out. The last two both end up empty.
TEST_F(SceneLoaderTest, ReadsListsOfNestedRecordsWithReferences) {
  std::string error;
  ASSERT_TRUE(Build(R"({"objects": [
      {"name": "A", "components": [{"type": "Route", "stops": [
         {"label": "door", "at": "B/Door"}, {"label": "nowhere", "at": null}, {"label": "self"}]}]},
      {"name": "B", "children": [{"name": "Door"}]}]})",
                    error))
      << error;
  const auto& stops = engine().Find("A")->GetComponent<Route>()->stops;
  // A fatal check, because the lines below index the list and would read past its end if an
  // element were lost.
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_EQ(stops[0].label, "door");
  ASSERT_TRUE(stops[0].at);
  EXPECT_EQ(stops[0].at->name, "Door") << "a reference into a list element resolves after the list is sized";
  EXPECT_EQ(stops[1].label, "nowhere");
  EXPECT_FALSE(stops[1].at);
  EXPECT_FALSE(stops[2].at);
}

// A names a child of B, which stands after it in the file, so the path can be resolved only once
// all objects exist. Awake must wait for that step as well.
TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferencesBeforeAnyAwake) {
  std::string error;
  ASSERT_TRUE(Build(R"({"objects": [
      {"name": "A", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "SeesTarget", "label": "a", "count": 7, "speed": 1.5, "target": "B/Child"}]},
      {"name": "B", "active": false, "children": [{"name": "Child"}]}]})",
                    error))
      << error;
  GameObject* a = engine().Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag, "Player");
  EXPECT_EQ(a->layer, 8);
  EXPECT_NEAR(a->transform().position().y, 2, 1e-6);
  EXPECT_NEAR(a->transform().forward().x, 1, 1e-5) << "yaw 90 turns forward to +x";
  auto* probe = a->GetComponent<Probe>();
  EXPECT_EQ(probe->count, 7);
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  ASSERT_TRUE(probe->target);
  EXPECT_EQ(probe->target->name, "Child");
  // Find passes over inactive objects, yet the reference above reached a child of the inactive B.
  // Resolving paths therefore follows a different rule from Find.
  EXPECT_EQ(engine().Find("B"), nullptr);
  // One Awake entry and then the enable entry inherited from Probe, which carries the label from
  // the data. The fields were thus read before either call.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"target set in Awake", "a.OnEnable"}));
}

// A message runs from the outside in: file, path of the object, then component and field, with an
// index for list elements. Route.stops[1] is the second stop, so indices count from zero.
TEST_F(SceneLoaderTest, ErrorsNameTheFileTheObjectPathAndTheField) {
  const struct {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       "test.json: A/B: unknown component 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "seven"}]}]})",
       "test.json: A: Probe.count: expected a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
       "test.json: A: Probe.count: expected a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
       "test.json: A: Probe.colour: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A/Missing"}]}]})",
       "test.json: A: Probe.target: no object at 'A/Missing'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Route", "stops": {}}]}]})",
       "test.json: A: Route.stops: expected a list"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Route", "stops": [{}, 3]}]}]})",
       "test.json: A: Route.stops[1]: expected an object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Route", "stops": [{"at": 3}]}]}]})",
       "test.json: A: Route.stops[0].at: expected an object path"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Route", "stops": [{"when": 3}]}]}]})",
       "test.json: A: Route.stops[0].when: unknown field"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "test.json: A.position: expected [x, y, z]"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "test.json: A: layer: expected 0 to 31 or a layer name"},
      {R"({"objects": [{"name": "A", "template": "Missing"}]})", "test.json: A: no template named 'Missing'"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "test.json: A: unknown key 'colour'"},
      {R"({"objects": [)", "test.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Build(c.json, error)) << c.json;
    // Compares the whole text, so any change of wording, path or punctuation in the loader's
    // messages has to be made here too.
    EXPECT_EQ(error, c.expected);
    // Runs a frame before looking at the object list, which gives any destruction put off to the
    // end of the frame time to happen.
    Step();
    EXPECT_TRUE(engine().objects().empty()) << "a failed load leaves nothing behind: " << c.json;
  }
  // The probes and routes above were part of loads that failed late, some at the reference step,
  // and still no Awake or OnEnable may have written here.
  EXPECT_TRUE(Journal().empty()) << "no behaviour of a failed load came to life";
}

TEST_F(SceneLoaderTest, TemplatesInstantiateAtAPoseUnderAParentWithInnerReferences) {
  GameObject* holder = engine().CreateObject("Holder");
  // The parent is moved off the origin so that world and local positions differ. With a parent at
  // zero the checks below could not tell them apart.
  holder->transform().localPosition = {10, 0, 0};
  GameObject* tray = engine().Instantiate("Tray", {10, 1, 5}, engine::EulerDegrees({0, 180, 0}), &holder->transform());
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->transform().parent(), &holder->transform());
  EXPECT_NEAR(tray->transform().position().z, 5, 1e-5);
  // The pose passed in is in world space: world x 10 less the parent's x 10 gives local x 0.
  EXPECT_NEAR(tray->transform().localPosition->x, 0, 1e-5);
  EXPECT_EQ(tray->tag, "Tray");
  EXPECT_EQ(tray->layer, 9);
  auto* probe = tray->GetComponent<Probe>();
  ASSERT_TRUE(probe->target);
  EXPECT_EQ(probe->target->transform().parent(), &tray->transform()) << "references resolve inside each copy";
  // Made with neither pose nor parent. Its target must differ from the first copy's, since both
  // copies hold a Slot at the same path.
  GameObject* second = engine().Instantiate("Tray");
  EXPECT_NE(second->GetComponent<Probe>()->target.get(), probe->target.get());

  // Opened only now, so the count covers the unknown name alone. That case gives null and one log
  // line.
  engine::LogCapture log;
  EXPECT_EQ(engine().Instantiate("Nothing"), nullptr);
  EXPECT_EQ(log.Count("No template named 'Nothing'"), 1);
}

// Keys in the placement win over the template's: the tag becomes Full and the name Tray1, while
// the component and the child still come from the template.
TEST_F(SceneLoaderTest, ASceneMayPlaceATemplateAndOverrideIt) {
  std::string error;
  ASSERT_TRUE(Build(R"({"objects": [{"name": "Counter", "children": [
      {"name": "Tray1", "template": "Tray", "position": [0, 1, 0], "tag": "Full"}]}]})",
                    error))
      << error;
  GameObject* tray = engine().Find("Tray1");
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->tag, "Full");
  EXPECT_EQ(tray->transform().parent()->gameObject()->name, "Counter");
  // The root is now called Tray1, yet the template's path "Tray/Slot" still finds its child. Paths
  // in a template go by the template's own names, whatever the placement renames.
  EXPECT_EQ(tray->GetComponent<Probe>()->target->name, "Slot");
}

TEST_F(SceneLoaderTest, SceneChangeKeepsPersistentObjects) {
  // LoadSceneNow changes the scene before it returns, while LoadScene below only asks for a
  // change.
  ASSERT_TRUE(engine().LoadSceneNow(0));
  GameObject* keeper = engine().Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  engine().LoadScene(1);
  EXPECT_NE(engine().Find("MenuOnly"), nullptr) << "a scene change waits for the end of the frame";
  Step();
  EXPECT_EQ(engine().activeSceneIndex(), 1);
  EXPECT_EQ(engine().Find("MenuOnly"), nullptr);
  EXPECT_NE(engine().Find("GameOnly"), nullptr);
  // Compares pointers, not just names: the very same object must survive. The game scene has no
  // Keeper of its own that could stand in for it.
  EXPECT_EQ(engine().Find("Keeper"), keeper);
  engine().LoadScene(0);
  Step();
  EXPECT_EQ(engine().Find("GameOnly"), nullptr);
  EXPECT_EQ(engine().FindObjectsOfType<Persist>().size(), 2u) << "the menu makes a second copy; its manager decides";
}

// Loop holds itself directly through a child. Ping and Pong form a ring over two files, one link
// being the root's template and the other a child's, so checking a template against its own name
// alone would miss it.
TEST_F(SceneLoaderTest, TemplatesThatIncludeThemselvesFailWithALogLine) {
  assets_.Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  assets_.Write("templates/Ping.json", R"({"name": "Ping", "template": "Pong"})");
  assets_.Write("templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
  for (const char* name : {"Loop", "Ping"}) {
    // A new capture per template, so a line logged for one is not counted for the other.
    engine::LogCapture log;
    EXPECT_EQ(engine().Instantiate(name), nullptr) << name;
    EXPECT_EQ(log.Count("includes itself"), 1) << name;
    Step();
    EXPECT_TRUE(engine().objects().empty()) << name;
  }
  std::string error;
  // Enters the ring from its other end and through a scene, where the fault comes back in the
  // error text instead of the log.
  EXPECT_FALSE(Build(R"({"objects": [{"name": "A", "template": "Pong"}]})", error));
  EXPECT_NE(error.find("includes itself"), std::string::npos) << error;
}

// Building three times sets the first build, which must read the files, beside later ones that may
// reuse what was read. Values and errors have to be the same in each round.
TEST_F(SceneLoaderTest, EachBuildOfATemplateIsAFreshCopyAndFaultsStayFaults) {
  assets_.Write("templates/Shelf.json", R"({"name": "Shelf", "children": [
      {"name": "Left", "template": "Tray", "position": [-1, 0, 0]},
      {"template": "Tray", "tag": "Spare"}]})");
  assets_.Write("templates/Broken.json", R"({"name": "Broken",
      "components": [{"type": "Probe", "label": "b", "target": "Broken/Missing"}]})");
  // Broken fails when its reference is resolved and Odd when its field is read, so both kinds of
  // fault are repeated.
  assets_.Write("templates/Odd.json", R"({"name": "Odd", "components": [{"type": "Probe", "colour": 1}]})");
  for (int copy = 0; copy < 3; ++copy) {
    // Shelves of earlier rounds stay in the scene, so each round works among older copies with the
    // same names and paths.
    GameObject* shelf = engine().Instantiate("Shelf");
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->transform().childCount(), 2);
    GameObject* left = shelf->transform().GetChild(0)->gameObject();
    GameObject* spare = shelf->transform().GetChild(1)->gameObject();
    EXPECT_EQ(left->name, "Left");
    // The placement gives a name and a position but no tag, so the template's tag shows through.
    // The second tray is the reverse: a tag of its own and the template's name.
    EXPECT_EQ(left->tag, "Tray");
    EXPECT_FLOAT_EQ(left->transform().localPosition->x, -1);
    EXPECT_EQ(spare->name, "Tray") << "an unnamed placement keeps the template's name";
    EXPECT_EQ(spare->tag, "Spare");
    EXPECT_EQ(spare->GetComponent<Probe>()->label, "tray");
    // With two trays on each shelf, the target's parent shows that the path was resolved in this
    // very copy and not in its neighbour or an earlier shelf.
    EXPECT_EQ(spare->GetComponent<Probe>()->target->transform().parent(), &spare->transform());

    // Opened afresh in each round: exactly one line per fault must appear every time, so a
    // template that failed once may not fail silently later.
    engine::LogCapture log;
    EXPECT_EQ(engine().Instantiate("Broken"), nullptr);
    EXPECT_EQ(engine().Instantiate("Odd"), nullptr);
    EXPECT_EQ(log.Count("Probe.target: no object at 'Broken/Missing'"), 1) << "copy " << copy;
    EXPECT_EQ(log.Count("Odd: Probe.colour: unknown field"), 1) << "copy " << copy;
  }
}

TEST_F(SceneLoaderTest, AScenesFilesMayBeReadAheadAndTemplatesAreReadOnce) {
  // Replaces the fixture's game scene with one that uses one template by key and mentions another
  // just as a label, "Lid". This must be written before the read-ahead starts.
  assets_.Write("scenes/game.json", R"({"objects": [{"name": "GameOnly",
      "components": [{"type": "Probe", "label": "Lid"}], "children": [{"template": "Tray"}]}]})");
  assets_.Write("templates/Lid.json", R"({"name": "Lid", "tag": "Lid"})");
  // Only asks for the files of scene 1 to be read; the scene in use stays as it is. The menu is
  // then loaded as usual, and the game is built afterwards.
  engine::PrepareSceneFile(engine(), 1);
  ASSERT_TRUE(engine().LoadSceneNow(0));
  engine().LoadScene(1);
  Step();
  // Must come before the files are removed: reading may still be going on, and a file taken away
  // too early would make the later checks fail by chance.
  engine().templates().FinishReadingAhead();
  // What was read ahead, and a template built once, is not read again.
  for (const char* file : {"scenes/game.json", "templates/Tray.json", "templates/Lid.json"})
    std::filesystem::remove(assets_.File(file));
  ASSERT_NE(engine().Find("GameOnly"), nullptr);
  EXPECT_EQ(engine().Find("GameOnly")->transform().GetChild(0)->gameObject()->tag, "Tray");
  // No scene has built Lid so far and its file is gone, so it can come only from what was read
  // ahead.
  GameObject* lid = engine().Instantiate("Lid");
  ASSERT_NE(lid, nullptr) << "a text naming a template is read ahead with the scene";
  EXPECT_EQ(lid->tag, "Lid");
  engine().LoadScene(0);
  Step();
  EXPECT_NE(engine().Find("MenuOnly"), nullptr);
  // The scene that used Tray has been left and the file no longer exists, so a template's data
  // must outlast the scene that brought it in.
  EXPECT_NE(engine().Instantiate("Tray"), nullptr);
}

// The build list holds two scenes, so 5 is past its end. The call reports failure and logs one
// line.
TEST_F(SceneLoaderTest, UnknownSceneIndexIsLogged) {
  engine::LogCapture log;
  EXPECT_FALSE(engine().LoadSceneNow(5));
  EXPECT_EQ(log.Count("No scene with build index 5"), 1);
}

}  // namespace
