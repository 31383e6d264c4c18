/*
 * Builds two 3D scenes, a toy room and a stress field, and a UI draw list to go with each, with
 * shapes, colours and places written out in code. A scene builder adds a camera and a sun to the
 * world it is given, then its meshes through one shared helper, and returns the camera so the
 * caller can adjust it. The UI builders touch no world: they return a list of commands by value,
 * in painting order. Nothing random or timed goes in, so equal arguments give equal scenes. Floors
 * have their top at y = 0, and the UI is laid out for a 1280 x 720 window.
 */
#pragma once
// Scenes shared by the render tests and the render benchmark.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace eng::test {

// The mesh is shared, so many objects can be made from one; `color` goes into the object's own
// material and leaves the mesh as it is. The returned object lets a caller adjust the renderer
// afterwards, as the stress scene does for its floor.
inline Object& addMesh(World& world, const std::string& name, std::shared_ptr<Mesh> mesh, Vec3 position,
                       Color color = {}, Vec3 euler = {}) {
    Object& o = world.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    Material m;
    m.color = color;
    o.addComponent<MeshRenderer>(std::move(mesh), m);
    return o;
}

// The whole dog is one mesh with the colours painted into it, so it needs one object and no
// material colour. It faces -Z: the nose is at z = -0.86, the tail at z = 0.55. Turn the object,
// not the parts, to make it look elsewhere.
inline std::shared_ptr<Mesh> buildDogMesh() {
    const Color fur = Color::rgb(0xd9a066), light = Color::rgb(0xf3dcc0), dark = Color::rgb(0x3a2a20),
                pink = Color::rgb(0xf08a9a);
    MeshBuilder b;
    b.roundSegments = 10;
    // The 90 degree turn about X lays the upright capsule along Z as the body.
    b.capsule(0.28f, 0.95f, fur, {.position = {0, 0.55f, 0}, .rotation = {90, 0, 0}})     // body
        .roundedBox({0.42f, 0.38f, 0.42f}, 0.14f, fur, {.position = {0, 0.95f, -0.5f}})   // head
        .roundedBox({0.26f, 0.2f, 0.22f}, 0.08f, light, {.position = {0, 0.88f, -0.74f}}) // muzzle
        .sphere(0.05f, dark, {.position = {0, 0.93f, -0.86f}})                            // nose
        .sphere(0.045f, dark, {.position = {-0.11f, 1.04f, -0.71f}})                      // eyes
        .sphere(0.045f, dark, {.position = {0.11f, 1.04f, -0.71f}})
        .roundedBox({0.1f, 0.26f, 0.16f}, 0.05f, dark,
                    {.position = {-0.24f, 1.02f, -0.46f}, .rotation = {0, 0, 20}}) // ears
        .roundedBox({0.1f, 0.26f, 0.16f}, 0.05f, dark, {.position = {0.24f, 1.02f, -0.46f}, .rotation = {0, 0, -20}})
        .roundedBox({0.12f, 0.03f, 0.1f}, 0.015f, pink, {.position = {0, 0.8f, -0.8f}})       // tongue
        .capsule(0.06f, 0.4f, fur, {.position = {0, 0.78f, 0.55f}, .rotation = {-40, 0, 0}}); // tail
    // Two x values times two z values give the four legs, placed evenly about the origin.
    for (float x : {-0.16f, 0.16f})
        for (float z : {-0.3f, 0.3f}) b.capsule(0.085f, 0.45f, fur, {.position = {x, 0.22f, z}}); // legs
    return b.buildShared();
}

// A small living room: floor, walls, sofa, table, rug, lamp, plant, a dog and a ball.
inline Camera& buildToyRoom(World& world) {
    Object& cam = world.createObject("Camera");
    cam.setTag("MainCamera");
    // The camera looks in from the front right; only the back and left walls are built, so none
    // stands in its way.
    cam.transform().setPosition({3.2f, 4.2f, -6.5f});
    cam.transform().lookAt({0, 0.6f, 0.3f});
    Camera& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 45;
    camera.clear = Camera::Clear::SolidColor;
    camera.backgroundColor = Color::rgb(0xf6e7d2);

    Object& sun = world.createObject("Sun");
    // The sun is left at the origin, so the point it looks at is also the direction of its light:
    // down, to the right and away from the camera.
    sun.transform().lookAt(glm::normalize(Vec3(0.45f, -1.0f, 0.6f)));
    sun.addComponent<Light>();

    MeshBuilder floorB;
    // 0.2 thick and centred at y = -0.1, so the top is at 0 and things with their base at y = 0
    // stand on it.
    floorB.box({10, 0.2f, 8}, Color::rgb(0xc99a6b), {.position = {0, -0.1f, 0}});
    // Nine plank seams, one unit apart. Each is 0.01 high and centred on the floor's top, so it
    // rises 0.005 above it and does not flicker against a surface at the same height.
    for (int i = -4; i <= 4; ++i)
        floorB.box({0.02f, 0.01f, 8}, Color::rgb(0xb8895c), {.position = {static_cast<float>(i), 0.0f, 0}});
    addMesh(world, "Floor", floorB.buildShared(), {0, 0, 0});
    // The wall's centre is half its thickness beyond the floor's edge: 4.1 - 0.1 = 4.0, where the
    // 8 deep floor ends. The left wall does the same at x = -5.
    addMesh(world, "WallBack", MeshBuilder{}.box({10, 3.5f, 0.2f}, Color::rgb(0xa8d5c8)).buildShared(),
            {0, 1.75f, 4.1f});
    addMesh(world, "WallLeft", MeshBuilder{}.box({0.2f, 3.5f, 8}, Color::rgb(0xbfe3d8)).buildShared(),
            {-5.1f, 1.75f, 0});
    addMesh(world, "Rug", MeshBuilder{}.roundedBox({3.2f, 0.04f, 2.2f}, 0.02f, Color::rgb(0xe86a5c)).buildShared(),
            {0.3f, 0.02f, 0.2f});

    // Seat, back, two arms and two cushions, sunk into each other so no gaps show: the seat's top
    // is at 0.35 + 0.225 = 0.575, the cushions' underside at 0.64 - 0.09 = 0.55.
    const Color sofa = Color::rgb(0x5b7fd6);
    auto sofaMesh =
        MeshBuilder{}
            .roundedBox({2.6f, 0.45f, 1.0f}, 0.12f, sofa, {.position = {0, 0.35f, 0}})
            .roundedBox({2.6f, 0.75f, 0.3f}, 0.12f, sofa, {.position = {0, 0.8f, 0.38f}})
            .roundedBox({0.3f, 0.6f, 1.0f}, 0.12f, sofa, {.position = {-1.3f, 0.55f, 0}})
            .roundedBox({0.3f, 0.6f, 1.0f}, 0.12f, sofa, {.position = {1.3f, 0.55f, 0}})
            .roundedBox({1.15f, 0.18f, 0.8f}, 0.08f, Color::rgb(0x7d9be3), {.position = {-0.6f, 0.64f, -0.05f}})
            .roundedBox({1.15f, 0.18f, 0.8f}, 0.08f, Color::rgb(0x7d9be3), {.position = {0.6f, 0.64f, -0.05f}})
            .buildShared();
    addMesh(world, "Sofa", sofaMesh, {-1.2f, 0, 3.2f});

    MeshBuilder table;
    table.roundedBox({1.4f, 0.1f, 0.8f}, 0.04f, Color::rgb(0xf2c879), {.position = {0, 0.5f, 0}});
    // The legs reach from 0 to 0.5 and so end inside the table top, whose underside is at 0.45.
    for (float x : {-0.6f, 0.6f})
        for (float z : {-0.3f, 0.3f}) table.cylinder(0.05f, 0.5f, Color::rgb(0x9c6b3f), {.position = {x, 0.25f, z}});
    addMesh(world, "Table", table.buildShared(), {2.4f, 0, 1.8f});

    MeshBuilder lamp;
    lamp.cylinder(0.25f, 0.05f, Color::rgb(0x444455), {.position = {0, 0.025f, 0}})
        .cylinder(0.03f, 1.6f, Color::rgb(0x444455), {.position = {0, 0.8f, 0}})
        .cone(0.35f, 0.4f, Color::rgb(0xffe08a), {.position = {0, 1.7f, 0}});
    addMesh(world, "Lamp", lamp.buildShared(), {-4.2f, 0, 3.4f});

    MeshBuilder plant;
    plant.cylinder(0.28f, 0.5f, Color::rgb(0xd9734e), {.position = {0, 0.25f, 0}})
        .sphere(0.42f, Color::rgb(0x5fbf6a), {.position = {0, 0.85f, 0}})
        .sphere(0.3f, Color::rgb(0x4fae5a), {.position = {0.25f, 1.15f, 0.1f}})
        .sphere(0.28f, Color::rgb(0x6ccf76), {.position = {-0.2f, 1.2f, -0.1f}});
    addMesh(world, "Plant", plant.buildShared(), {3.9f, 0, 3.4f});

    // The empty braces keep the default material colour, since the mesh brings its own; the last
    // argument turns the dog 35 degrees about Y.
    addMesh(world, "Dog", buildDogMesh(), {0.2f, 0, 0.2f}, {}, {0, 35, 0});
    // The height equals the radius, so the ball rests on the floor.
    addMesh(world, "Ball", MeshBuilder{}.sphere(0.18f, Color::rgb(0xff5577)).buildShared(), {1.4f, 0.18f, -0.6f});
    return camera;
}

// The top bar of the room: a coin counter and round buttons, as the UI would draw them.
inline UiDrawList buildToyUi() {
    UiDrawList list;
    // Returns a pointer into the list for further changes. Use it before the next `rect` or `text`
    // call: adding a command may move the earlier ones in memory.
    auto rect = [&](UiRect r, Color c, float radius, float shadow) {
        UiDrawCommand cmd;
        cmd.rect = r;
        cmd.color = c;
        cmd.cornerRadius = radius;
        cmd.shadowSoftness = shadow;
        cmd.shadowOffset = {0, shadow * 0.5f};
        cmd.shadowColor = {0.1f, 0.08f, 0.05f, 0.3f};
        list.commands.push_back(cmd);
        return &list.commands.back();
    };
    auto text = [&](UiRect r, const std::string& s, float size, Color c, TextAlign align, bool bold) {
        UiDrawCommand cmd;
        cmd.kind = UiDrawCommand::Kind::Text;
        cmd.rect = r;
        cmd.text = s;
        cmd.fontSize = size;
        cmd.color = c;
        cmd.align = align;
        cmd.bold = bold;
        list.commands.push_back(cmd);
    };
    rect({24, 20, 230, 64}, Color::rgb(0xfffaf0), 32, 8)->borderWidth = 0;
    // A radius of half the side, 22 of 44, makes the square a round coin; 32 of 64 does the same
    // for the buttons below.
    rect({34, 30, 44, 44}, Color::rgb(0xffc93c), 22, 0);
    text({34, 30, 44, 44}, "$", 26, Color::rgb(0x9a6a00), TextAlign::Center, true);
    text({90, 20, 150, 64}, "1,250", 30, Color::rgb(0x3a3048), TextAlign::Left, true);
    for (int i = 0; i < 3; ++i) {
        // The buttons start at x = 1040, 1116 and 1192. The last ends at 1256, which leaves 24 to
        // the window's right edge, as the coin counter has on the left.
        UiDrawCommand* b = rect({1040.0f + static_cast<float>(i) * 76, 20, 64, 64}, Color::rgb(0xffffff), 32, 8);
        b->borderWidth = 4;
        b->borderColor = Color::rgb(0x7ac7ff);
    }
    rect({440, 600, 400, 88}, Color::rgb(0x34c26b), 28, 12);
    text({440, 600, 400, 88}, "Play with Biscuit!", 32, Color::rgb(0xffffff), TextAlign::Center, true);
    rect({400, 110, 480, 36}, Color::rgb(0x000000).withAlpha(0.25f), 18, 0);
    // The heart and the accented letters make the text go beyond ASCII.
    text({400, 110, 480, 36}, "Tap the dog to pet it \u2764  \u00e9t\u00e9 \u00fcber", 20, Color::rgb(0xffffff),
         TextAlign::Center, false);
    return list;
}

} // namespace eng::test

namespace eng::test {

// The render budget's stress case: `count` meshes of five shared low-poly shapes on a floor,
// all in view, and `uiItems` UI rects and labels over them.
inline Camera& buildStressScene(World& world, int count) {
    Object& cam = world.createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 26, -30});
    cam.transform().lookAt({0, 0, 2});
    Camera& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 55;
    camera.farClip = 200;
    Object& sun = world.createObject("Sun");
    sun.transform().lookAt(glm::normalize(Vec3(0.45f, -1.0f, 0.6f)));
    sun.addComponent<Light>();

    // Built without a colour, since each object's material gives one; five meshes serve any
    // `count`.
    const std::shared_ptr<Mesh> shapes[5] = {
        MeshBuilder{}.box({0.8f, 0.8f, 0.8f}).buildShared(),
        MeshBuilder{}.roundedBox({0.8f, 0.6f, 0.8f}, 0.15f).buildShared(),
        MeshBuilder{}.sphere(0.45f).buildShared(),
        MeshBuilder{}.cylinder(0.35f, 0.9f).buildShared(),
        MeshBuilder{}.capsule(0.3f, 1.0f).buildShared(),
    };
    const Color palette[6] = {Color::rgb(0xe86a5c), Color::rgb(0x5b7fd6), Color::rgb(0xf2c879),
                              Color::rgb(0x5fbf6a), Color::rgb(0xd9a066), Color::rgb(0xb38cd9)};
    const int columns = 50;
    // A floor shadows nothing, so it stays out of the shadow map (as a scene builder would set it).
    addMesh(world, "Floor", MeshBuilder{}.box({70, 0.2f, 60}, Color::rgb(0xc99a6b)).buildShared(), {0, -0.1f, 0})
        .getComponent<MeshRenderer>()
        ->castShadows = false;
    for (int i = 0; i < count; ++i) {
        // Columns run from x = -30 to 28.8 in steps of 1.2.
        const float x = (static_cast<float>(i % columns) - columns / 2.0f) * 1.2f;
        // Whole-number division gives the row, and half the row count centres the field: 1000
        // things make 20 rows, from z = -12 to 10.8. Up to 2500 things, the centres stay within
        // the 60 deep floor.
        const float z = (static_cast<float>(i / columns) - static_cast<float>(count / columns) / 2.0f) * 1.2f;
        // Five shapes against six colours repeat as a pair only after 30 things. The angle steps
        // by 37 degrees and wraps, so i = 10 gives 370 % 360 = 10.
        addMesh(world, "Thing", shapes[i % 5], {x, 0.5f, z}, palette[i % 6], {0, static_cast<float>(i * 37 % 360), 0});
    }
    return camera;
}

inline UiDrawList buildStressUi(int items) {
    UiDrawList list;
    for (int i = 0; i < items; ++i) {
        // Pairs: a card, then its label on it, in a 10 x 10 grid.
        UiDrawCommand c;
        // Both halves of a pair get the same cell: i = 46 and 47 give 23, so column 3, row 2, at x
        // = 390, y = 155. After 200 items the cells start over, and later pairs are stacked on
        // earlier ones.
        const int cell = i / 2 % 100;
        const float x = static_cast<float>(cell % 10) * 125 + 15, y = static_cast<float>(cell / 10) * 70 + 15;
        c.rect = {x, y, 110, 50};
        // Even items are cards and odd ones labels, so a label follows its card and is painted
        // over it. With an odd `items` the last card has no label.
        if (i % 2 == 0) {
            c.color = Color::rgb(0xfffaf0).withAlpha(0.9f);
            c.cornerRadius = 16;
            c.borderWidth = 2;
            c.borderColor = Color::rgb(0x7ac7ff);
            c.shadowSoftness = 6;
            c.shadowOffset = {0, 3};
        } else {
            c.kind = UiDrawCommand::Kind::Text;
            c.text = "Item " + std::to_string(i);
            c.fontSize = 20;
            c.color = Color::rgb(0x3a3048);
            c.align = TextAlign::Center;
        }
        list.commands.push_back(c);
    }
    return list;
}

} // namespace eng::test
