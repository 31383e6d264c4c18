/*
 * Pins down the order in which components get their lifecycle hooks, and how scene loads,
 * templates, deferred destruction, handles and look-ups fit around it. A recording component
 * appends labelled hook names to a list owned by the test. Table rows act on one object and
 * compare the whole list, and the later tests use the same recorder with scenes, copies and
 * teardown. Some hooks run inside the call that causes them and others wait for a frame, so the
 * position of each step() is part of what is being tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.hpp"

namespace eng {
namespace {

using Calls = std::vector<std::string>;

// Records every hook it receives into a shared list, prefixed with its label.
class Recorder : public Clonable<Recorder> {
public:
    // On an active object, create and enable run inside addComponent, so only a list passed here
    // catches them. Setting calls afterwards is too late unless the object is hidden or its scene
    // is still being built.
    explicit Recorder(Calls* c = nullptr) : calls(c) {}
    Calls* calls = nullptr;
    std::string label = "r";
    void onCreate() override { add("create"); }
    void onEnable() override { add("enable"); }
    void onStart() override { add("start"); }
    void onUpdate() override { add("update"); }
    void onLateUpdate() override { add("late"); }
    void onDisable() override { add("disable"); }
    void onDestroy() override { add("destroy"); }

private:
    // Hooks that arrive while no list is set are dropped, so a recorder given its list late starts
    // its record there. Entries look like "r:create".
    void add(const char* hook) {
        if (calls) calls->push_back(label + ":" + hook);
    }
};

// Changes only the order key and inherits the recording, so that a difference in order against a
// plain Recorder comes from the key alone.
class Early : public Clonable<Early, Recorder> {
public:
    int orderKey() const override { return -10; }
};

class Thrower : public Clonable<Thrower> {
public:
    int updates = 0;
    void onUpdate() override {
        // Counted before the throw, so that calls which fail are still seen by the test.
        ++updates;
        throw std::runtime_error("boom");
    }
};

// One scenario per row: what the test does after building, and the hooks it must see.
struct LifecycleCase {
    const char* name;
    // A plain function pointer, so the row lambdas can't capture anything. World, object and list
    // therefore come in as arguments.
    void (*act)(test::TestWorld&, Object&, Calls&);
    Calls expected;
};

class LifecycleSequence : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleSequence, HooksRunInOrder) {
    Calls calls; // outlives the world, whose teardown still reports hooks
    test::TestWorld w;
    Object& obj = w->createObject("obj");
    GetParam().act(w, obj, calls);
    EXPECT_EQ(calls, GetParam().expected);
    // An exception in a hook is caught and logged rather than passed on, so without this check a
    // row could hide one.
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, LifecycleSequence,
    ::testing::Values(LifecycleCase{"AddToActive",
                                    [](test::TestWorld& w, Object& o, Calls& c) {
                                        o.addComponent<Recorder>(&c); // create and enable run inside the call
                                        c.push_back("added");
                                        w.step();
                                    },
                                    {"r:create", "r:enable", "added", "r:start", "r:update", "r:late"}},
                      LifecycleCase{"AddToHiddenThenShow",
                                    [](test::TestWorld& w, Object& o, Calls& c) {
                                        // Hiding the object first holds back even the create,
                                        // which leaves time to set the list before any hook runs.
                                        // Several rows below rely on this. Here the hidden frame
                                        // adds nothing, so "shown" comes first.
                                        o.setActive(false);
                                        o.addComponent<Recorder>().calls = &c;
                                        w.step();
                                        c.push_back("shown");
                                        o.setActive(true);
                                        w.step();
                                    },
                                    {"shown", "r:create", "r:enable", "r:start", "r:update", "r:late"}},
                      LifecycleCase{"Instantiate",
                                    [](test::TestWorld& w, Object& o, Calls& c) {
                                        Object& tpl = w.world().createTemplate("tpl");
                                        tpl.addComponent<Recorder>(&c); // a template gets no hooks
                                        // The copy takes over the template's list pointer, which
                                        // is how its hooks reach the same list.
                                        w->instantiate(tpl, &o); // the copy's create and enable run inside the call
                                        c.push_back("copied");
                                        w.step();
                                    },
                                    {"r:create", "r:enable", "copied", "r:start", "r:update", "r:late"}},
                      LifecycleCase{"HideAndShow",
                                    [](test::TestWorld& w, Object& o, Calls& c) {
                                        o.setActive(false);
                                        o.addComponent<Recorder>().calls = &c;
                                        o.setActive(true);
                                        w.step();
                                        // The hidden frame adds no entries. Showing the object
                                        // again brings a second enable, but no second create or
                                        // start.
                                        o.setActive(false);
                                        w.step();
                                        o.setActive(true);
                                        w.step();
                                    },
                                    {"r:create", "r:enable", "r:start", "r:update", "r:late", "r:disable", "r:enable",
                                     "r:update", "r:late"}},
                      LifecycleCase{"DisableEnableComponent",
                                    [](test::TestWorld& w, Object& o, Calls& c) {
                                        o.setActive(false);
                                        auto& r = o.addComponent<Recorder>();
                                        r.calls = &c;
                                        r.setEnabled(false);
                                        o.setActive(true); // created, but neither enabled nor started
                                        w.step();
                                        // The start waits until the component is first enabled:
                                        // the frame before this line ran without one, and the next
                                        // step gives start, update and late.
                                        r.setEnabled(true);
                                        w.step();
                                        r.setEnabled(false);
                                        w.step();
                                    },
                                    {"r:create", "r:enable", "r:start", "r:update", "r:late", "r:disable"}},
                      LifecycleCase{"DestroyAtEndOfFrame",
                                    [](test::TestWorld& w, Object& o, Calls& c) {
                                        o.setActive(false);
                                        o.addComponent<Recorder>().calls = &c;
                                        o.setActive(true);
                                        w.step();
                                        // Only a request: the object still gets the whole next
                                        // frame, so its update and late entries follow "asked",
                                        // with disable and destroy after them.
                                        w->destroy(o);
                                        c.push_back("asked");
                                        w.step();
                                    },
                                    {"r:create", "r:enable", "r:start", "r:update", "r:late", "asked", "r:update",
                                     "r:late", "r:disable", "r:destroy"}},
                      LifecycleCase{"DestroyHiddenNeverCreated",
                                    [](test::TestWorld& w, Object& o, Calls& c) {
                                        o.setActive(false);
                                        o.addComponent<Recorder>().calls = &c;
                                        // A component that was never created gets no destroy
                                        // either, so the expected list is empty.
                                        w->destroy(o);
                                        w.step();
                                    },
                                    {}},
                      LifecycleCase{"ChildrenDestroyedFirst",
                                    [](test::TestWorld& w, Object& o, Calls& c) {
                                        o.setActive(false);
                                        auto& parent = o.addComponent<Recorder>();
                                        parent.calls = &c;
                                        parent.label = "parent";
                                        Object& child = w->createObject("child", &o);
                                        auto& kid = child.addComponent<Recorder>();
                                        kid.calls = &c;
                                        kid.label = "child";
                                        o.setActive(true);
                                        // Drops the entries from activation, leaving only those
                                        // from the destruction.
                                        c.clear();
                                        // Runs the whole teardown inside the call, so no step is
                                        // needed. The child finishes both of its hooks before the
                                        // parent gets its disable.
                                        w->destroyNow(o);
                                    },
                                    {"child:disable", "child:destroy", "parent:disable", "parent:destroy"}},
                      LifecycleCase{
                          "OrderKeyStartsFirst",
                          [](test::TestWorld& w, Object& o, Calls& c) {
                              o.setActive(false);
                              // Added first on purpose, so that the order of adding would put
                              // "plain" ahead and only the key can bring "early" to the front. The
                              // key sorts within each phase: both starts come before either
                              // update.
                              auto& late = o.addComponent<Recorder>();
                              late.calls = &c;
                              late.label = "plain";
                              auto& early = o.addComponent<Early>();
                              early.calls = &c;
                              early.label = "early";
                              o.setActive(true);
                              // Drops the create and enable entries, because the row covers only
                              // the order within a frame.
                              c.clear();
                              w.step();
                          },
                          {"early:start", "plain:start", "early:update", "plain:update", "early:late", "plain:late"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Engine, SceneLoadRunsAllCreatesBeforeAnyStartAndUnloadDestroys) {
    Calls calls; // outlives the world, whose teardown still reports hooks
    test::TestWorld w;
    w->scenes().add("A", [&](World& world) {
        for (const char* label : {"a", "b"}) {
            auto& r = world.createObject(label).addComponent<Recorder>();
            // Set after addComponent, yet the create entries are expected, because objects built
            // by a scene get no hooks until the scene is activated.
            r.calls = &calls;
            r.label = label;
        }
    });
    w->scenes().add("B", [](World&) {});
    w.loadNow("A");
    w.step();
    EXPECT_EQ(calls, (Calls{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update",
                            "b:update", "a:late", "b:late"}));
    calls.clear();
    // The old scene still gets a full frame during the load, so its updates come before the
    // disables. Its objects then go one at a time, each finishing disable and destroy before the
    // next.
    w.loadNow("B");
    EXPECT_EQ(calls,
              (Calls{"a:update", "b:update", "a:late", "b:late", "a:disable", "a:destroy", "b:disable", "b:destroy"}));
    EXPECT_EQ(w->activeSceneName(), "B");
    EXPECT_EQ(w->find("a"), nullptr);
}

TEST(Engine, KeptObjectsSurviveLoads) {
    test::TestWorld w;
    // Marked while the scene is still being built, so the mark has to last through this scene's
    // activation as well as the load of "B".
    w->scenes().add("A", [](World& world) { world.keepAcrossLoads(world.createObject("keeper")); });
    w->scenes().add("B", [](World&) {});
    w.loadNow("A");
    w.loadNow("B");
    ASSERT_NE(w->find("keeper"), nullptr);
}

TEST(Engine, UnknownSceneLogsAndKeepsCurrent) {
    test::TestWorld w;
    w->scenes().add("A", [](World& world) { world.createObject("inA"); });
    w.loadNow("A");
    // Each of the two refused requests logs one error, which makes up the 2 expected at the end.
    // The frames in between show that neither left a load pending.
    EXPECT_FALSE(w->loadScene("Nowhere"));
    EXPECT_EQ(w->loadSceneAsync("Nowhere"), nullptr);
    w.step(3);
    EXPECT_EQ(w->activeSceneName(), "A");
    EXPECT_NE(w->find("inA"), nullptr);
    EXPECT_EQ(w.log().count(LogLevel::Error), 2);
}

TEST(Engine, ThrowingHookIsLoggedAndFrameGoesOn) {
    Calls calls; // outlives the world, whose teardown still reports hooks
    test::TestWorld w;
    Object& o = w->createObject("bad");
    auto& t = o.addComponent<Thrower>();
    auto& r = w->createObject("good").addComponent<Recorder>();
    // The object is already active, so create and enable have gone unrecorded. That doesn't matter
    // here, as only updates are counted.
    r.calls = &calls;
    w.step(2);
    EXPECT_EQ(t.updates, 2);
    // "good" was created after "bad", so its two updates show that an exception stops neither the
    // rest of the frame nor the next one. The throwing component isn't switched off either: it is
    // called again in the second frame.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:update"), 2);
    const auto errors = w.log().lines(LogLevel::Error);
    // Has to be an ASSERT, because the checks below index into the list and an empty one would be
    // read out of bounds.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Thrower"), std::string::npos);
    EXPECT_NE(errors[0].find("'bad'"), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// Holds one reference of each kind that copying has to tell apart: into the template, out of it,
// and to a component on a child.
class Holder : public Clonable<Holder> {
public:
    Ref<Object> own;     // a child of the template: must point at the copy's child
    Ref<Object> outside; // an object outside the template: must stay
    Ref<Recorder> sibling;
    // Three states: -1 means create never ran, 0 that it ran with own still unset, and 1 that it
    // ran with own already filled in.
    int createdWithChild = -1;
    void onCreate() override { createdWithChild = own ? 1 : 0; }
};

TEST(Engine, InstantiateRemapsInternalReferences) {
    test::TestWorld w;
    Object& outside = w->createObject("outside");
    Object& tpl = w.world().createTemplate("tpl");
    Object& part = w->createObject("part", &tpl);
    auto& rec = part.addComponent<Recorder>();
    auto& holder = tpl.addComponent<Holder>();
    holder.own = &part;
    holder.outside = &outside;
    holder.sibling = &rec;
    EXPECT_EQ(holder.createdWithChild, -1) << "templates get no hooks";
    EXPECT_EQ(w->find("tpl"), nullptr) << "templates are not found";

    Object& copy = w->instantiate(tpl, {1, 2, 3}, Quat(1, 0, 0, 0));
    auto* h = copy.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    // Create runs inside instantiate, so 1 shows that the references were in place before the
    // hook. Where they point is checked next.
    EXPECT_EQ(h->createdWithChild, 1);
    EXPECT_EQ(h->own.get(), copy.findChild("part"));
    EXPECT_EQ(h->outside.get(), &outside);
    EXPECT_EQ(h->sibling.get(), copy.findChild("part")->getComponent<Recorder>());
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
}

TEST(Engine, HandlesTestFalseAfterDestroy) {
    test::TestWorld w;
    Object& a = w->createObject("a");
    Ref<Object> ra(&a);
    Ref<Recorder> rc(&a.addComponent<Recorder>());
    w->destroy(a);
    EXPECT_TRUE(ra) << "destroy takes effect at the end of the frame";
    EXPECT_EQ(w->find("a"), nullptr) << "but look-ups no longer see it";
    w.step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    // For a dead handle, ifLive has to return false without calling the function. FAIL() returns
    // from the function it is in, so the lambda must return void.
    EXPECT_FALSE(ifLive(rc, [](Recorder&) { FAIL(); }));

    Object& b = w->createObject("b");
    Ref<Object> rb(&b);
    // Empties the handle before the call returns, unlike destroy above. The step after the check
    // shows that a frame still runs with the object gone.
    w->destroyNow(b);
    EXPECT_FALSE(rb);
    w.step();

    Object& c = w->createObject("c");
    Ref<Object> rcObj(&c);
    // With a delay of 0.5, the object is still there after 0.4 and gone after 0.4 + 0.2 = 0.6.
    w->destroy(c, 0.5f);
    w.advance(0.4);
    EXPECT_TRUE(rcObj);
    w.advance(0.2);
    EXPECT_FALSE(rcObj);
}

TEST(Engine, LookupsSeeActiveObjectsInCreationOrder) {
    test::TestWorld w;
    Object& a = w->createObject("dog");
    a.setTag("Player");
    Object& b = w->createObject("dog");
    b.setTag("Player");
    Object& hidden = w->createObject("dog");
    hidden.setTag("Player");
    // Has the same name and tag as the other two, so being inactive is the only thing that can
    // keep it out of the results.
    hidden.setActive(false);
    a.addComponent<Recorder>();
    b.addComponent<Recorder>();
    EXPECT_EQ(w->find("dog"), &a);
    EXPECT_EQ(w->findAllWithTag("Player"), (std::vector<Object*>{&a, &b}));
    EXPECT_EQ(w->findObjectsOfType<Recorder>().size(), 2u);
    // Takes effect at once, without a step, so the look-up moves on to the next active object in
    // creation order.
    a.setActive(false);
    EXPECT_EQ(w->findWithTag("Player"), &b);
}

} // namespace
} // namespace eng

namespace eng {
namespace {

TEST(Engine, TeardownDestroysKeptObjectsLast) {
    Calls calls;
    {
        // The inner block ends the world's life before the check, so the teardown entries are
        // already in the list, which outlives it.
        test::TestWorld w;
        // Created before the scene object, so creation order alone would destroy it first. The
        // expected list has it last because it is kept.
        Object& kept = w->createObject("kept");
        w->keepAcrossLoads(kept);
        auto& k = kept.addComponent<Recorder>(&calls);
        k.label = "kept";
        auto& s = w->createObject("scene").addComponent<Recorder>(&calls);
        s.label = "scene";
        calls.clear();
    }
    EXPECT_EQ(calls, (Calls{"scene:disable", "scene:destroy", "kept:disable", "kept:destroy"}));
}

// Makes a child during its update and destroys it the same frame, so the child's start is
// queued after this frame's start step and its memory is freed at this frame's end.
class SpawnAndDrop : public Clonable<SpawnAndDrop> {
public:
    Calls* calls = nullptr;
    void onUpdate() override {
        // The test runs three frames. Without this guard each would make a child, giving 12
        // entries instead of 4.
        if (done_) return;
        done_ = true;
        Object& child = world().createObject("Short-lived", &object());
        // The child is active, so the list goes through the constructor to catch create and enable
        // inside this call.
        child.addComponent<Recorder>(calls);
        world().destroy(child);
    }

private:
    bool done_ = false;
};

TEST(Lifecycle, AComponentDestroyedBeforeItsQueuedStartIsNeverStarted) {
    test::TestWorld w;
    // May be declared after the world here, because the recorder, the only writer to the list, is
    // destroyed within the first frame.
    Calls calls;
    w->createObject("Spawner").addComponent<SpawnAndDrop>().calls = &calls;
    w.step(3); // the sanitizer build reports a use of freed memory here without the fix
    // Neither start nor update appears: the child missed the first frame's start step, and by the
    // second frame it is gone and its queued start has to be skipped.
    EXPECT_EQ(calls, (Calls{"r:create", "r:enable", "r:disable", "r:destroy"}));
}

} // namespace
} // namespace eng
