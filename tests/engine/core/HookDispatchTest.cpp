/*
 * Checks that a component receives just the per-frame hooks its class overrides, and that this
 * follows enabling, disabling, copying and destruction. Small component classes override different
 * hooks and tally the calls in a common base, and a table pairs each class with its expected mask
 * for one parameterized test. Stepping the world drives the fixed, normal and late updates, while
 * the Gui pass is requested separately through UiSystem, so a full frame here takes both calls.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/UiSystem.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

// How often each per-frame hook ran, indexed by Hook.
using Counts = std::array<int, kHookCount>;

// Keeps the tally in a common base so that the table test can read it through a Counting
// reference, whatever the concrete class.
class Counting : public Component {
public:
    Counts counts{};
    void count(Hook h) { ++counts[static_cast<std::size_t>(h)]; }
};

// Overriding a hook outside the per-frame set must leave the mask at 0.
class None : public Clonable<None, Counting> {
public:
    void onStart() override {} // not a per-frame hook
};
class OnlyFixed : public Clonable<OnlyFixed, Counting> {
public:
    void onFixedUpdate() override { count(Hook::FixedUpdate); }
};
class OnlyUpdate : public Clonable<OnlyUpdate, Counting> {
public:
    void onUpdate() override { count(Hook::Update); }
};
class OnlyLate : public Clonable<OnlyLate, Counting> {
public:
    void onLateUpdate() override { count(Hook::LateUpdate); }
};
class OnlyGui : public Clonable<OnlyGui, Counting> {
public:
    void onGui() override { count(Hook::Gui); }
};
class All : public Clonable<All, Counting> {
public:
    void onFixedUpdate() override { count(Hook::FixedUpdate); }
    void onUpdate() override { count(Hook::Update); }
    void onLateUpdate() override { count(Hook::LateUpdate); }
    void onGui() override { count(Hook::Gui); }
};
// The hook comes from an intermediate base; the leaf overrides nothing itself.
class UpdatingBase : public Counting {
public:
    void onUpdate() override { count(Hook::Update); }
};
class InheritsUpdate : public Clonable<InheritsUpdate, UpdatingBase> {};

struct HookCase {
    const char* name;
    // A plain function pointer, filled with an instantiation of add below, lets rows for different
    // component types share one struct.
    Counting& (*add)(Object&);
    HookMask expected;
};

template <class T>
Counting& add(Object& o) {
    return o.addComponent<T>();
}

class HookDispatch : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookDispatch, CallsExactlyTheOverriddenHooks) {
    test::TestWorld w;
    Object& obj = w->createObject("obj");
    Counting& c = GetParam().add(obj);
    UiSystem& ui = UiSystem::of(w.world());
    for (int i = 0; i < 6; ++i) {
        w.step();
        ui.guiDrawList(); // runs the Gui pass as a rendered frame would
    }
    // The mask is checked apart from the counts: the mask says which hooks were detected, the
    // counts say which were really called.
    EXPECT_EQ(c.hooks(), GetParam().expected);
    for (std::size_t h = 0; h < kHookCount; ++h) {
        // Picks one hook's bit out of the mask. The "Late" row has a single bit set, so its other
        // counts must stay 0. A wanted hook only needs a count above 0, which keeps the test
        // independent of how many fixed updates fit into six steps.
        const bool wanted = GetParam().expected & hookBit(static_cast<Hook>(h));
        if (wanted)
            EXPECT_GT(c.counts[h], 0) << "hook " << h;
        else
            EXPECT_EQ(c.counts[h], 0) << "hook " << h;
    }
}

// The last argument turns each row's name into the test name, so names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, HookDispatch,
                         ::testing::Values(HookCase{"None", add<None>, 0},
                                           HookCase{"Fixed", add<OnlyFixed>, hookBit(Hook::FixedUpdate)},
                                           HookCase{"Update", add<OnlyUpdate>, hookBit(Hook::Update)},
                                           HookCase{"Late", add<OnlyLate>, hookBit(Hook::LateUpdate)},
                                           HookCase{"Gui", add<OnlyGui>, hookBit(Hook::Gui)},
                                           HookCase{"All", add<All>, kAllHooks},
                                           HookCase{"ThroughBase", add<InheritsUpdate>, hookBit(Hook::Update)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Joining and leaving the lists follows enable, disable and destroy, and a copy made from a
// template keeps its class's hooks.
TEST(HookDispatch, ListsFollowEnableDisableDestroyAndCopies) {
    test::TestWorld w;
    Object& obj = w->createObject("obj");
    auto& c = obj.addComponent<All>();
    UiSystem& ui = UiSystem::of(w.world());
    auto frame = [&] {
        w.step();
        ui.guiDrawList();
    };
    frame();
    c.setEnabled(false);
    // Taken right after disabling, so a single late call in the five frames that follow would show
    // up as a difference.
    const Counts frozen = c.counts;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(c.counts, frozen) << "a disabled component gets no per-frame hooks";
    c.setEnabled(true);
    frame();
    frame();
    EXPECT_GT(c.counts[static_cast<std::size_t>(Hook::Update)], frozen[static_cast<std::size_t>(Hook::Update)]);
    EXPECT_GT(c.counts[static_cast<std::size_t>(Hook::Gui)], frozen[static_cast<std::size_t>(Hook::Gui)]);

    Object& tmpl = w->createTemplate("tmpl");
    tmpl.addComponent<OnlyLate>();
    Object& copy = w->instantiate(tmpl);
    frame();
    auto* late = copy.getComponent<OnlyLate>();
    ASSERT_NE(late, nullptr);
    // One frame has run since the copy was made, so exactly 1 also rules out the copy being listed
    // twice.
    EXPECT_EQ(late->counts[static_cast<std::size_t>(Hook::LateUpdate)], 1);
    EXPECT_EQ(late->counts[static_cast<std::size_t>(Hook::Update)], 0);

    // Both requests take effect at the end of the next frame, so the step has to come before the
    // check. The template is not destroyed, yet the list must be empty, because templates don't
    // count as live objects.
    w->destroy(copy);
    w->destroy(obj);
    w.step();
    EXPECT_TRUE(w->liveObjects().empty()); // the lists must hold no dangling entries: frames run on
    for (int i = 0; i < 3; ++i) frame();
}

// The Gui pass draws later objects over earlier ones, whatever order their components joined in.
TEST(HookDispatch, GuiRunsInObjectOrder) {
    test::TestWorld w;
    std::vector<int> order;
    struct Drawer : Clonable<Drawer> {
        std::vector<int>* out = nullptr;
        int id = 0;
        // Uses the list without a null check, so each drawer must be given one before the Gui pass
        // runs.
        void onGui() override { out->push_back(id); }
    };
    Object& first = w->createObject("first");
    Object& second = w->createObject("second");
    auto& late = second.addComponent<Drawer>();
    late.out = &order;
    late.id = 2;
    auto& early = first.addComponent<Drawer>(); // joins later, belongs to the earlier object
    early.out = &order;
    early.id = 1;
    w.step();
    UiSystem::of(w.world()).guiDrawList();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace eng
