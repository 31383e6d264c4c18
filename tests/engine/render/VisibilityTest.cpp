/*
 * Checks when a renderer tells the components on its object that it has come into or gone out of
 * view, and that isVisible agrees. The tests build a small world with one camera, change a
 * position, layer, mask or enabled state, step the world and compare the ordered log that the
 * probe wrote. The probe only holds a pointer to that log, so a test must set it before the first
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

class VisibilityProbe : public Clonable<VisibilityProbe> {
public:
    std::vector<std::string>* calls = nullptr;
    void onBecameVisible() override { calls->push_back("visible"); }
    void onBecameInvisible() override { calls->push_back("invisible"); }
};

struct Fixture {
    std::vector<std::string> calls; // outlives the world, which may report on its way out
    test::TestWorld w;
    Camera* camera = nullptr;
    Object* thing = nullptr;
    MeshRenderer* renderer = nullptr;

    Fixture() {
        camera = &w->createObject("cam").addComponent<Camera>();
        thing = &w->createObject("thing");
        // The camera keeps its default place, from which z = 10 is in view and z = -10, used
        // later, is out of it.
        thing->transform().setPosition({0, 0, 10});
        renderer = &thing->addComponent<MeshRenderer>(MeshBuilder{}.box({1, 1, 1}).buildShared());
        thing->addComponent<VisibilityProbe>().calls = &calls;
    }
};

TEST(Visibility, ReportsEnteringAndLeavingTheView) {
    Fixture f;
    f.w.step();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"visible"}));
    EXPECT_TRUE(f.renderer->isVisible());
    f.w.step(3);
    EXPECT_EQ(f.calls.size(), 1u); // only changes are reported
    f.thing->transform().setPosition({0, 0, -10});
    f.w.step();
    f.thing->transform().setPosition({0, 0, 10});
    f.w.step();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST(Visibility, FollowsTheCullingMaskAndTheCameras) {
    Fixture f;
    f.thing->setLayer(9);
    // Clears just bit 9, the layer the object was put on, so the camera is in place but must not
    // see it.
    f.camera->cullingMask = kAllLayers & ~Layers::bit(9);
    f.w.step();
    EXPECT_TRUE(f.calls.empty());
    f.camera->cullingMask = kAllLayers;
    f.w.step();
    f.camera->setEnabled(false);
    f.w.step();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"visible", "invisible"}));
}

TEST(Visibility, DisablingTheRendererReportsButHidingTheObjectDoesNot) {
    Fixture f;
    f.w.step();
    f.renderer->setEnabled(false);
    // No step comes between the disabling and this check, so setEnabled(false) has to report at
    // once.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"visible", "invisible"}));
    f.renderer->setEnabled(true);
    f.w.step();
    f.thing->setActive(false); // an inactive object gets no hooks
    f.w.step();
    f.thing->setActive(true);
    f.w.step();
    // Two "visible" in a row: hiding the object ended its visibility without a hook, so showing it
    // again counts as a new entry.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"visible", "invisible", "visible", "visible"}));
}

TEST(Visibility, CopiesOfATemplateReportThemselves) {
    std::vector<std::string> calls;
    test::TestWorld w;
    w->createObject("cam").addComponent<Camera>();
    Object& tpl = w->createTemplate("coin");
    auto& sprite = tpl.addComponent<SpriteRenderer>();
    sprite.billboard = true;
    tpl.addComponent<VisibilityProbe>().calls = &calls;
    // The probe's pointer is copied along with the template, so the copy writes into the same
    // vector; the single entry shows that the template itself stays silent.
    Object& copy = w->instantiate(tpl, Vec3(0, 0, 5), Quat(1, 0, 0, 0));
    w.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"visible"}));
    EXPECT_TRUE(copy.getComponent<SpriteRenderer>()->isVisible());
    EXPECT_FALSE(tpl.getComponent<SpriteRenderer>()->isVisible());
}

} // namespace
} // namespace eng
