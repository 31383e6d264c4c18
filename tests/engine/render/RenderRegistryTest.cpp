#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

// The registry lists what is enabled on active objects, in creation order, and forgets what is
// disabled, hidden or destroyed; copies of templates join on their own.
TEST(RenderRegistry, ListsFollowTheComponentsLives) {
    test::TestWorld w;
    RenderRegistry& reg = RenderRegistry::of(w.world());
    Object& second = w->createObject("second");
    Object& first = w->createObject("first");
    auto& late = second.addComponent<MeshRenderer>();
    auto& hidden = w->createObject("hidden").addComponent<SpriteRenderer>();
    hidden.object().setActive(false);
    auto& early = first.addComponent<MeshRenderer>();
    auto& cam = first.addComponent<Camera>();
    auto& light = second.addComponent<Light>();
    EXPECT_EQ(reg.meshes(), (std::vector<MeshRenderer*>{&late, &early})) << "object creation order";
    EXPECT_TRUE(reg.sprites().empty()) << "an inactive object's renderer is not listed";
    EXPECT_EQ(reg.cameras(), (std::vector<Camera*>{&cam}));
    EXPECT_EQ(reg.lights(), (std::vector<Light*>{&light}));

    hidden.object().setActive(true);
    late.setEnabled(false);
    EXPECT_EQ(reg.sprites(), (std::vector<SpriteRenderer*>{&hidden}));
    EXPECT_EQ(reg.meshes(), (std::vector<MeshRenderer*>{&early}));

    Object& tmpl = w->createTemplate("tmpl");
    tmpl.addComponent<MeshRenderer>();
    EXPECT_EQ(reg.meshes().size(), 1u) << "a template is never drawn";
    Object& copy = w->instantiate(tmpl);
    ASSERT_EQ(reg.meshes().size(), 2u);
    EXPECT_EQ(reg.meshes().back(), copy.getComponent<MeshRenderer>());

    w->destroy(first);
    EXPECT_FALSE(RenderRegistry::live(&early)) << "queued for destruction: no longer drawn this frame";
    w.step();
    EXPECT_EQ(reg.meshes(), (std::vector<MeshRenderer*>{copy.getComponent<MeshRenderer>()}));
    EXPECT_TRUE(reg.cameras().empty());
    EXPECT_EQ(Camera::main(w.world()), nullptr);
}

// Leaving and joining between reads, in any order, still lists the enabled ones once each in
// creation order: holes close, slots stay right after the list is compacted and sorted.
TEST(RenderRegistry, ChurnBetweenReadsKeepsOneEntryEachInCreationOrder) {
    test::TestWorld w;
    RenderRegistry& reg = RenderRegistry::of(w.world());
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 12; ++i) all.push_back(&w->createObject("m" + std::to_string(i)).addComponent<MeshRenderer>());
    const auto expectEnabled = [&](const char* when) {
        std::vector<MeshRenderer*> expected;
        for (MeshRenderer* m : all)
            if (m->enabled()) expected.push_back(m);
        EXPECT_EQ(reg.meshes(), expected) << when;
    };
    for (int i : {3, 7, 0, 11}) all[static_cast<std::size_t>(i)]->setEnabled(false);
    expectEnabled("after four left");
    all[7]->setEnabled(true);  // back, out of creation order
    all[5]->setEnabled(false); // a hole before it
    all[5]->setEnabled(true);  // and back again before any read
    all[3]->setEnabled(true);
    expectEnabled("after joining out of order");
    for (MeshRenderer* m : all) m->setEnabled(false);
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->setEnabled(true);
    expectEnabled("all left, then came back last first");
    all[4]->setEnabled(false);
    expectEnabled("one more left after the sort");
}

} // namespace
} // namespace eng
