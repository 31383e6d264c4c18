/*
 * Checks the camera's conversions between world and screen, the choice of main camera, the draw
 * order, and which boxes the frustum culls. The tests build a fresh TestWorld, add Camera
 * components to its objects and use a 1280x720 screen where pixels matter, so the centre is fixed
 * at (640, 360). The round trip compares a point with its own conversion back, so an axis flipped
 * in both directions would cancel out there; the test of the engine axes pins those signs down.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Frustum.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

// One pose and view for the round trip. Euler angles are in degrees, and the viewport holds x, y,
// width and height as fractions of the screen, so {0.5, 0, 0.5, 1} is the right half.
struct CameraCase {
    const char* name;
    Camera::Projection projection;
    Vec3 position;
    Vec3 euler;
    Camera::Viewport viewport;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CameraCase; without it a failing case would be printed as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

// Screen points and world points convert both ways, and a screen point's ray passes back
// through that point, for every projection, pose and viewport.
TEST_P(CameraRoundTrip, ScreenAndWorldPointsConvertBothWays) {
    test::TestWorld w;
    Object& o = w->createObject("cam");
    o.transform().setPosition(GetParam().position);
    o.transform().setEulerAngles(GetParam().euler);
    Camera& cam = o.addComponent<Camera>();
    cam.projection = GetParam().projection;
    cam.viewport = GetParam().viewport;
    const Vec2 screen{1280, 720};
    const Vec4 rect = cam.pixelRect(screen);
    for (Vec2 f : {Vec2(0.5f, 0.5f), Vec2(0.1f, 0.2f), Vec2(0.9f, 0.75f), Vec2(0.0f, 1.0f)}) {
        // rect holds a corner in x and y, and the width and height in z and w. For a full 1280x720
        // rect, f = (0.1, 0.2) gives p = (128, 144); scaling by rect instead of screen keeps the
        // points within a partial viewport.
        const Vec2 p{rect.x + f.x * rect.z, rect.y + f.y * rect.w};
        for (float depth : {1.0f, 7.5f, 40.0f}) {
            const Vec3 world = cam.screenToWorldPoint({p, depth}, screen);
            const Vec3 back = cam.worldToScreenPoint(world, screen);
            EXPECT_NEAR(back.x, p.x, 0.05f);
            EXPECT_NEAR(back.y, p.y, 0.05f);
            // Screen z is the view distance in world units, not a 0 to 1 depth value, so 40 has to
            // come back as 40.
            EXPECT_NEAR(back.z, depth, 1e-3f);
        }
        const Ray ray = cam.screenPointToRay(p, screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_NEAR(cam.worldToScreenPoint(ray.origin, screen).z, cam.nearClip, 1e-3f);
        // The direction has unit length, so t is distance along the ray, not view depth. Away from
        // the centre of a perspective view the two differ, so only x and y are compared here.
        for (float t : {1.0f, 10.0f, 50.0f}) {
            const Vec3 hit = cam.worldToScreenPoint(ray.at(t), screen);
            EXPECT_NEAR(hit.x, p.x, 0.05f);
            EXPECT_NEAR(hit.y, p.y, 0.05f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(
        CameraCase{"Perspective", Camera::Projection::Perspective, {0, 0, 0}, {0, 0, 0}, {}},
        CameraCase{"PerspectiveTurned", Camera::Projection::Perspective, {3, 4, -6}, {30, 45, 0}, {}},
        CameraCase{"PerspectiveRolled", Camera::Projection::Perspective, {-1, 2, 5}, {-10, 200, 15}, {}},
        CameraCase{"Orthographic", Camera::Projection::Orthographic, {2, 10, -2}, {90, 0, 0}, {}},
        CameraCase{
            "RightHalfViewport", Camera::Projection::Perspective, {0, 1, -3}, {10, 0, 0}, {0.5f, 0.0f, 0.5f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine's convention: Y up, +Z forward, +X right; screen y grows upwards.
TEST(Camera, FollowsTheEngineAxesAndScreenConvention) {
    test::TestWorld w;
    Camera& cam = w->createObject("cam").addComponent<Camera>();
    const Vec2 screen{1280, 720};
    const Vec3 ahead = cam.worldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(ahead.x, 640, 1e-3f);
    EXPECT_NEAR(ahead.y, 360, 1e-3f);
    EXPECT_GT(cam.worldToScreenPoint({1, 0, 10}, screen).x, 640); // right is right
    EXPECT_GT(cam.worldToScreenPoint({0, 1, 10}, screen).y, 360); // up is up on screen too
    EXPECT_LT(cam.worldToScreenPoint({0, 0, -5}, screen).z, 0);   // behind the camera
    const Ray center = cam.screenPointToRay({640, 360}, screen);
    EXPECT_NEAR(glm::dot(center.direction, kForward), 1.0f, 1e-5f);

    // A camera turned right by 90 degrees looks along +X; one pitched down by 90 looks down.
    cam.transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(glm::dot(cam.screenPointToRay({640, 360}, screen).direction, kRight), 1.0f, 1e-4f);
    cam.transform().setEulerAngles({90, 0, 0});
    EXPECT_NEAR(glm::dot(cam.screenPointToRay({640, 360}, screen).direction, -kUp), 1.0f, 1e-4f);
    // Without an explicit size it uses the backend's screen (1280x720 headless).
    EXPECT_NEAR(cam.worldToScreenPoint(cam.transform().position() + cam.transform().forward() * 3.0f).x, 640, 1e-3f);
}

TEST(Camera, MainIsTheTaggedOneAndDrawOrderFollowsDepth) {
    test::TestWorld w;
    Object& a = w->createObject("a");
    Camera& first = a.addComponent<Camera>();
    // The lower depth goes to the camera made later, so the expected draw order is the reverse of
    // creation order, while main() without a tag still picks the one made first.
    first.depth = 5;
    Object& b = w->createObject("b");
    Camera& second = b.addComponent<Camera>();
    second.depth = -1;
    EXPECT_EQ(Camera::main(w.world()), &first); // no tag: the first one
    b.setTag("MainCamera");
    EXPECT_EQ(Camera::main(w.world()), &second);
    EXPECT_EQ(Camera::allInDrawOrder(w.world()), (std::vector<Camera*>{&second, &first}));
    // A camera on an inactive object drops out of both queries even though it holds the tag, so
    // main() falls back to the untagged one.
    b.setActive(false);
    EXPECT_EQ(Camera::main(w.world()), &first);
    EXPECT_EQ(Camera::allInDrawOrder(w.world()), (std::vector<Camera*>{&first}));
}

// Cameras hidden behind a later one that clears the whole window are not drawn at all.
TEST(Camera, OnlyCamerasThatCanBeSeenAreDrawn) {
    struct Case {
        const char* name;
        Camera::Clear overClear;
        Camera::Viewport overViewport;
        bool underDrawn;
    };
    const Case cases[] = {
        {"solid colour over the whole window", Camera::Clear::SolidColor, {}, false},
        {"sky over the whole window", Camera::Clear::Sky, {}, false},
        {"depth only keeps what is under it", Camera::Clear::DepthOnly, {}, true},
        {"no clear keeps what is under it", Camera::Clear::Nothing, {}, true},
        {"a picture-in-picture corner", Camera::Clear::SolidColor, {0.7f, 0.7f, 0.3f, 0.3f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        Camera& under = w->createObject("Overview").addComponent<Camera>();
        Camera& over = w->createObject("Follow").addComponent<Camera>();
        over.depth = 1;
        over.clear = c.overClear;
        over.viewport = c.overViewport;
        const std::vector<Camera*> drawn = Camera::visibleInDrawOrder(w.world());
        EXPECT_EQ(drawn, c.underDrawn ? std::vector<Camera*>({&under, &over}) : std::vector<Camera*>({&over}));
        // A disabled camera hides nothing, so the lower one is back in all five cases, including
        // the two where it was covered.
        over.setEnabled(false);
        EXPECT_EQ(Camera::visibleInDrawOrder(w.world()), std::vector<Camera*>({&under}));
    }
}

TEST(Frustum, CullsBoxesOutsideTheView) {
    test::TestWorld w;
    Camera& cam = w->createObject("cam").addComponent<Camera>();
    const Vec2 screen{1280, 720};
    // The view matrix acts first, then the projection, so the frustum is in world space and boxes
    // need no transform before the test.
    const Frustum f(cam.projectionMatrix(screen) * cam.viewMatrix());
    auto box = [](Vec3 c, float half) {
        Bounds b;
        b.add(c - Vec3(half));
        b.add(c + Vec3(half));
        return b;
    };
    EXPECT_TRUE(f.intersects(box({0, 0, 10}, 1)));
    EXPECT_TRUE(f.intersects(box({0, 0, 0}, 1)));     // around the camera
    EXPECT_FALSE(f.intersects(box({0, 0, -10}, 1)));  // behind
    EXPECT_FALSE(f.intersects(box({100, 0, 10}, 1))); // far off to the right
    EXPECT_FALSE(f.intersects(box({0, 0, 2000}, 1))); // past the far plane
    // Bounds with no point added contain nothing, so they count as outside wherever the camera
    // looks.
    EXPECT_FALSE(f.intersects(Bounds{}));
}

} // namespace
} // namespace eng
