/*
 * Assembles the town walk from the ground up: scenery first, then traffic and the plane, then the
 * controls, the camera and the dogs. Results are handed from one builder to the next: the park's
 * hurdles go to each dog, the control pad to the camera rig, and the dogs with the rig to the
 * manager, which is switched on after that. Cars, bus and plane share one mechanism, a randomPath
 * mover that starts towards a point of a linked waypoint graph. Positions come from the ring
 * constants below, so a change to one of them moves roads, lanes and lawns together.
 */
#include "game/scenes/OutDoorScene.hpp"
#include "game/scenes/IndoorPanels.hpp"

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiControlPad.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/content/DogCatalogue.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/Style.hpp"
#include "game/content/SynthBank.hpp"
#include "game/content/TownModels.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/RoomSky.hpp"
#include "game/scenes/SceneAudio.hpp"
#include "game/scenes/TownPickups.hpp"
#include "game/world/AirPlane.hpp"
#include "game/world/PlayerOutDoorManager.hpp"
#include "game/world/PlayerOutMove.hpp"
#include "game/world/UIOutDoor.hpp"
#include "game/world/WayPoint.hpp"
#include "game/world/WaypointCluster.hpp"
#include "game/world/WheelsRotating.hpp"
#include "game/world/randomPath.hpp"

namespace game {

namespace {

using namespace style;
using eng::Color;
using eng::Object;
using eng::Vec2;
using eng::Vec3;
using eng::World;

// The ring road's centre lines run at x = +-kRing and z = +-kRing; the clockwise lane is the
// inner one, the other lane the outer (traffic keeps to the right).
constexpr float kRing = 14;
// Centred on 14, the road covers 11.5 to 16.5 from the middle of the town.
constexpr float kRoadWidth = 5;
// Offset of a lane from the centre line: the ring lanes lie at 12.8 and 15.2, and the park
// street's two lanes at x = 1.2 and -1.2.
constexpr float kLane = 1.2f;
constexpr float kPavement = 2;
// The outer pavement ends at 14 + 2.5 + 2 = 18.5, so the dog can use its full width and one unit
// beyond.
constexpr float kEdge = 19.5f; // the dog stays inside this square
// Houses are 5.5 deep, so their fronts stand at 20.25, just behind the invisible edge at 19.5.
constexpr float kHouseRow = 23;
constexpr float kTownWalkSpeed = 0.05f; // per physics step: 2.5 units a second
// Twice the walk, so 5 units a second by the same count of steps.
constexpr float kTownRunSpeed = 0.1f;
constexpr float kCarSpeed = 4;
constexpr float kBusSpeed = 3;
constexpr float kPlaneSpeed = 9;
constexpr float kPlaneHeight = 24;
// On the west lawn, clear of the nearest tree at (-8.5, -7.9), with a hurdle 2.5 further along z.
constexpr Vec3 kDogStart{-6.5f, 0, -7.5f};

// Walls repeat every 4 houses and roofs every 5, so a pair of colours comes back only after 20
// houses.
const Color kHouseWalls[] = {Color::rgb(0xFCEFD9), Color::rgb(0xF7E6CC), Color::rgb(0xFFFCF5), Color::rgb(0xF3D9B8)};
const Color kRoofs[] = {Color::rgb(0xE4622F), Color::rgb(0x2A9D8F), Color::rgb(0x4A90C8), Color::rgb(0xF0525A),
                        Color::rgb(0x9B6FD1)};
const Color kCarPaint[] = {Color::rgb(0xF0525A), Color::rgb(0x4A90C8), Color::rgb(0x2A9D8F), Color::rgb(0xFFFCF5),
                           Color::rgb(0x9B6FD1)};

// Makes an object with a mesh. The position and yaw are local, so with a parent they count from
// that parent; without one they are world values. Yaw is in degrees.
Object& piece(World& world, const std::string& name, TownModels::MeshPtr mesh, Vec3 at, float yaw = 0,
              Object* parent = nullptr) {
    Object& o = world.createObject(name, parent);
    o.transform().localPosition = at;
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.addComponent<eng::MeshRenderer>(std::move(mesh));
    return o;
}

// The centre is relative to the object, and a box standing on the ground needs half its height
// there. The collider is returned so that a caller can turn it into a trigger, as the vehicles and
// the dogs do.
eng::BoxCollider& solid(Object& o, Vec3 size, Vec3 center) {
    auto& box = o.addComponent<eng::BoxCollider>();
    box.size = size;
    box.center = center;
    return box;
}

void buildGround(World& world) {
    Object& ground = piece(world, "Ground", TownModels::Grass({90, 90}), {0, 0, 0});
    ground.setLayer("Floor");
    // The box is 0.4 thick and centred 0.2 down, so its top is exactly at height 0, where the
    // grass lies.
    solid(ground, {90, 0.4f, 90}, {0, -0.2f, 0});

    // The ring: four straight roads meeting at the corners, and the street through the park.
    const float length = 2 * kRing + kRoadWidth;
    // Sides 0 and 1 are the east and west roads running along z; 2 and 3 are the north and south
    // roads, turned by 90 degrees. At 33 long they run from -16.5 to 16.5 and so fill the corners
    // they share.
    for (int side = 0; side < 4; ++side) {
        const bool alongZ = side < 2;
        const float offset = side % 2 == 0 ? kRing : -kRing;
        const Vec3 at = alongZ ? Vec3{offset, 0, 0} : Vec3{0, 0, offset};
        piece(world, "Road" + std::to_string(side), TownModels::Road({kRoadWidth, length}), at, alongZ ? 0 : 90);
        // Pavements on both sides; only their outer edge is a step.
        for (float s : {-1.0f, 1.0f}) {
            // Half the road plus half the pavement is 3.5, which puts the strips of a road at 14
            // with their middles at 10.5 and 17.5.
            const float p = offset + s * (kRoadWidth + kPavement) * 0.5f;
            // The product tells the outer strip from the inner one on either side of town: at
            // offset -14 the outer strip is the one with s = -1. The outer strip is 37 long and
            // reaches 18.5 each way, so two of them meet round a corner.
            const float span = s * offset > 0 ? length + 2 * kPavement : length - 2 * kPavement;
            piece(world, "Pavement" + std::to_string(side) + (s < 0 ? "a" : "b"),
                  TownModels::Pavement({kPavement, span}), alongZ ? Vec3{p, 0, 0} : Vec3{0, 0, p}, alongZ ? 0 : 90);
        }
        // A crossing halfway along each side, on the path between the park's halves.
        piece(world, "Crossing" + std::to_string(side), TownModels::Crossing(kRoadWidth, 2.4f),
              alongZ ? Vec3{offset, 0, 4.5f} : Vec3{4.5f, 0, offset}, alongZ ? 0 : 90);
    }
    // The street is 23 long and stops at the ring road's inner edge, 11.5 from the middle, so the
    // two road surfaces don't overlap.
    const float inner = 2 * (kRing - kRoadWidth * 0.5f);
    piece(world, "ParkStreet", TownModels::Road({kRoadWidth, inner}), {0, 0, 0});
    piece(world, "ParkCrossing", TownModels::Crossing(kRoadWidth, 2.4f), {0, 0, -4.0f});

    // The edge of the walk: invisible, and no wall for the camera.
    for (int side = 0; side < 4; ++side) {
        Object& edge = world.createObject("TownEdge" + std::to_string(side));
        const bool alongZ = side < 2;
        const float offset = side % 2 == 0 ? kEdge : -kEdge;
        edge.transform().localPosition = alongZ ? Vec3{offset, 0, 0} : Vec3{0, 0, offset};
        edge.setLayer(eng::Layers::kIgnoreRaycast);
        // Three units high from the ground and 39 long, so the four walls meet at the corners and
        // leave no gap to slip through.
        solid(edge, alongZ ? Vec3{0.4f, 3, 2 * kEdge} : Vec3{2 * kEdge, 3, 0.4f}, {0, 1.5f, 0});
    }
}

void buildHouses(World& world) {
    int n = 0;
    // Six houses a side, 24 in all, numbered clockwise from the north-west because the sign of the
    // running coordinate changes with the side. Widths of 6, 7 and 8 on a pitch of 8 leave 0.5 to
    // 1.5 between neighbours in a row.
    for (int side = 0; side < 4; ++side)
        for (float along = -20; along <= 20.1f; along += 8) {
            const Vec3 size{6.0f + static_cast<float>(n % 3), 4.0f + static_cast<float>(n % 2) * 1.5f, 5.5f};
            // North houses get 180, east 270, south 360 and west 450, which is 90 again: a quarter
            // turn more for each side keeps the same face towards the town.
            const float yaw = side * 90.0f + 180.0f; // facing the road
            const Vec3 at = side == 0   ? Vec3{along, 0, kHouseRow}
                            : side == 1 ? Vec3{kHouseRow, 0, -along}
                            : side == 2 ? Vec3{-along, 0, -kHouseRow}
                                        : Vec3{-kHouseRow, 0, along};
            Object& house = piece(world, "House" + std::to_string(n),
                                  TownModels::House(size, kHouseWalls[n % 4], kRoofs[n % 5]), at, yaw);
            // The box is half as high again as the size given to the house, for example 6 for a
            // height of 4, and its centre at 0.75 of that height keeps its foot on the ground.
            solid(house, {size.x, size.y * 1.5f, size.z}, {0, size.y * 0.75f, 0});
            ++n;
        }
}

// The park: trees along the paths, benches, fences round the lawns, and the hurdles to jump.
std::vector<eng::Ref<Object>> buildPark(World& world) {
    std::vector<eng::Ref<Object>> hurdles;
    // 14 - 2.5 - 2 - 0.6 = 8.9. The tree rows at x = 8.5 and -8.5 follow from it, with four trees
    // each at z = -7.9, -3.4, 1.1 and 5.6.
    const float lawn = kRing - kRoadWidth * 0.5f - kPavement - 0.6f; // the lawns' outer edge
    // One counter serves all the kinds of object here, so a number is used once in the park but
    // the trees are not numbered without gaps. Tree height also depends on it: the west row starts
    // at 3.6, the east row, from number 10, at 4.1.
    int n = 0;
    for (float sx : {-1.0f, 1.0f}) {
        for (float z = -lawn + 1; z <= lawn - 1; z += 4.5f) {
            const float height = 3.6f + static_cast<float>(n % 3) * 0.5f;
            Object& tree =
                piece(world, "Tree" + std::to_string(n++), TownModels::Tree(height), {sx * (lawn - 0.4f), 0, z});
            // Only a thin trunk collides, so the dog can walk under the crown.
            solid(tree, {0.35f, 2.5f, 0.35f}, {0, 1.25f, 0});
        }
        for (float z : {-2.0f, 6.0f}) {
            Object& bench =
                piece(world, "Bench" + std::to_string(n++), TownModels::Bench(), {sx * 4.0f, 0, z}, sx < 0 ? 90 : -90);
            solid(bench, {1.6f, 0.9f, 0.5f}, {0, 0.45f, 0});
        }
        Object& fence = piece(world, "Fence" + std::to_string(n++), TownModels::Fence(6), {sx * 7.5f, 0, 10.0f});
        solid(fence, {6, 0.8f, 0.15f}, {0, 0.4f, 0});
        Object& hedge =
            piece(world, "Hedge" + std::to_string(n++), TownModels::Hedge({4, 0.9f, 1}), {sx * 7.5f, 0, 2.0f});
        solid(hedge, {4, 0.9f, 1}, {0, 0.45f, 0});
        for (float z : {-5.0f, 6.0f}) {
            Object& hurdle = piece(world, "Hurdle" + std::to_string(n++), TownModels::Hurdle(), {sx * 7.0f, 0, z});
            solid(hurdle, {1.6f, 0.45f, 0.3f}, {0, 0.23f, 0});
            // Four hurdles in total end up in the list. It is how the dogs later learn which
            // objects are hurdles, so a new hurdle has to be added here as well as placed.
            hurdles.emplace_back(&hurdle);
        }
    }
    return hurdles;
}

// The road graph. Clockwise on the inner lane, the other way on the outer, and one street each
// way through the park; at the two ends of that street half the traffic turns in.
void buildTraffic(World& world, const eng::AudioClipPtr& horn) {
    Object& root = world.createObject("WaypointCluster");
    auto& graph = root.addComponent<WaypointCluster>();
    graph.cluster = &root;
    // Makes eight points, the corners and the middles of the sides, and links each to the next.
    // The modulo joins the eighth back to the first, so the lane has no dead end.
    auto ring = [&](float r, bool clockwise) {
        // Round from the north-west corner: clockwise goes east along the north side.
        const Vec2 corners[8] = {{-r, r}, {0, r}, {r, r}, {r, 0}, {r, -r}, {0, -r}, {-r, -r}, {-r, 0}};
        std::vector<WayPoint*> out;
        for (int i = 0; i < 8; ++i) {
            // The other direction reads the same table backwards but still begins at the
            // north-west corner: i = 0, 1, 2 picks corners 0, 7, 6. So an index means different
            // places in the two rings, and only [0] and [4] agree.
            const Vec2 c = corners[clockwise ? i : (8 - i) % 8];
            out.push_back(&graph.CreateWaypoint({c.x, 0, c.y}));
        }
        for (int i = 0; i < 8; ++i) WaypointCluster::link(*out[static_cast<std::size_t>(i)], *out[(i + 1) % 8]);
        return out;
    };
    const std::vector<WayPoint*> inner = ring(kRing - kLane, true);
    const std::vector<WayPoint*> outer = ring(kRing + kLane, false);
    // Inner: [1] north middle, [5] south middle. Outer (anticlockwise): [3] south middle, [7] north middle.
    const float parkEnd = kRing - kRoadWidth * 0.5f - 1.0f;
    // The street's points stop at z = 10.5 and -10.5, one unit inside the ring road's edge, so a
    // turn starts from the ring's middle point and straightens out once in the street.
    WayPoint& northbound0 = graph.CreateWaypoint({kLane, 0, -parkEnd});
    WayPoint& northbound1 = graph.CreateWaypoint({kLane, 0, parkEnd});
    // This branch leaves the inner ring at its south middle and rejoins the inner ring at the
    // north. The southbound one does the same with the outer ring. No link joins the two rings, so
    // a vehicle stays with the ring it started on.
    WaypointCluster::link(*inner[5], northbound0);
    WaypointCluster::link(northbound0, northbound1);
    WaypointCluster::link(northbound1, *inner[1]);
    WayPoint& southbound0 = graph.CreateWaypoint({-kLane, 0, parkEnd});
    WayPoint& southbound1 = graph.CreateWaypoint({-kLane, 0, -parkEnd});
    WaypointCluster::link(*outer[7], southbound0);
    WaypointCluster::link(southbound0, southbound1);
    WaypointCluster::link(southbound1, *outer[3]);

    struct Vehicle {
        const char* name;
        bool bus;
        WayPoint* from;
        WayPoint* to;
    };
    // The second point has to follow the first in driving order, since the vehicle is placed on
    // one and sent to the other. With the pairs the wrong way round it would set off against its
    // lane.
    const Vehicle vehicles[] = {{"Car0", false, inner[0], inner[1]},
                                {"Car1", false, inner[3], inner[4]},
                                {"Bus", true, inner[6], inner[7]},
                                {"Car2", false, outer[1], outer[2]},
                                {"Car3", false, outer[5], outer[6]}};
    // The bus is counted too, though it takes no paint, so the cars use paints 0, 1, 3 and 4 and
    // no two look alike.
    int n = 0;
    for (const Vehicle& v : vehicles) {
        Object& o = world.createObject(v.name);
        o.transform().setPosition(v.from->transform().position());
        // Turned towards the first target before the parts are added; these are children with
        // local positions, so they follow the heading.
        o.transform().lookAt(v.to->transform().position());
        const Vec3 size = v.bus ? Vec3{2.1f, 2.6f, 6.2f} : Vec3{1.6f, 1.4f, 3.1f};
        piece(world, "Body", v.bus ? TownModels::BusBody() : TownModels::CarBody(kCarPaint[n % 5]), {0, 0, 0}, 0, &o);
        // The dog bumps into the body; a little around it is the vehicle's eye for dogs.
        Object& body = world.createObject("Solid", &o);
        solid(body, size, {0, size.y * 0.5f, 0});
        // Longer than the body and pushed forward: for a car it is 4.5 long with its centre at
        // 0.465, so it reaches about 1.17 ahead of the body but only 0.24 behind it. It is on the
        // vehicle itself, where the mover is, while the solid box is on a child.
        auto& eye = solid(o, size + Vec3{0.6f, 0, 1.4f}, {0, size.y * 0.5f, size.z * 0.15f});
        eye.isTrigger = true;
        const float r = v.bus ? 0.45f : 0.32f;
        // For a car the wheels stand 0.75 to each side and 0.85 before and behind the middle; for
        // the bus 1.0 and 2.0. Their centre is one radius up, so they just touch the road.
        const float halfTrack = size.x * 0.5f - 0.05f;
        const float axle = size.z * 0.5f - (v.bus ? 1.1f : 0.7f);
        for (float x : {-halfTrack, halfTrack})
            for (float z : {-axle, axle}) {
                Object& wheel = piece(world, "Wheel", TownModels::Wheel(r), {x, r, z}, 90, &o);
                wheel.addComponent<WheelsRotating>();
            }
        auto& mover = o.addComponent<randomPath>();
        mover.target = v.to;
        mover.speed = v.bus ? kBusSpeed : kCarSpeed;
        mover.caralerm = horn;
        ++n;
    }
}

// The plane circles the town high up, on a loop of its own.
void buildPlane(World& world) {
    Object& root = world.createObject("SkyRoute");
    auto& route = root.addComponent<WaypointCluster>();
    route.cluster = &root;
    std::vector<WayPoint*> points;
    // Six points, 60 degrees apart, on a circle of radius 38. The straight legs between them come
    // as near as 38 * cos(30), about 32.9, to the centre, which is still outside the rows of
    // houses.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f * 3.14159265f / 180.0f;
        points.push_back(&route.CreateWaypoint({38 * std::cos(a), kPlaneHeight, 38 * std::sin(a)}));
    }
    for (int i = 0; i < 6; ++i) WaypointCluster::link(*points[static_cast<std::size_t>(i)], *points[(i + 1) % 6]);
    Object& plane = world.createObject("AirPlane");
    plane.transform().setPosition(points[0]->transform().position());
    plane.transform().lookAt(points[1]->transform().position());
    piece(world, "Body", TownModels::PlaneBody(), {0, 0, 0}, 0, &plane);
    // The two propellers share one position and turn, so showing one in place of the other causes
    // no jump.
    Object& still = piece(world, "Prop", TownModels::Propeller(false), {0, 0, 2.6f}, 90, &plane);
    Object& blurred = piece(world, "PropBlured", TownModels::Propeller(true), {0, 0, 2.6f}, 90, &plane);
    auto& propeller = plane.addComponent<AirPlane>();
    propeller.prop = &still;
    propeller.propBlured = &blurred;
    propeller.engenOn = true;
    auto& mover = plane.addComponent<randomPath>();
    // The plane is placed on point 0, so its first target is point 1. Its cluster is separate from
    // the road graph, and no link leads from one to the other.
    mover.target = points[1];
    mover.speed = kPlaneSpeed;
}

ThirdPersonCameraRig& buildCameraRig(World& world, Object& pad) {
    Object& rigObject = world.createObject("CameraRig");
    // The rig holds the motor and the motor holds the camera, so the 20 degree tilt stays apart
    // from the rig's own turning. The motor's name is taken from the rig class, so both sides use
    // the same one.
    Object& motor = world.createObject(ThirdPersonCameraRig::kMotorName, &rigObject);
    motor.transform().setLocalEulerAngles({20, 0, 0});
    Object& cameraObject = world.createObject("OutDoorCamera", &motor);
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.fieldOfView = 55;
    camera.nearClip = 0.1f;
    // The ground is 90 square, about 127 from corner to corner, so its far end is not clipped.
    camera.farClip = 150;
    camera.clear = eng::Camera::Clear::Sky;
    auto& rig = rigObject.addComponent<ThirdPersonCameraRig>();
    rig.camera = &camera;
    rig.distance = 4.0f;
    rig.height = 1.0f;
    rig.controlPad = &pad;
    // Houses, trees and parked traffic pull the camera in, so it never looks from inside a house.
    rig.blockingLayers = ~world.layers().mask({"Player"});
    return rig;
}

// Builds one dog for a catalogue index. Each dog starts at the same place, so the scene relies on
// the manager to decide which one is walked. A null sound bank is allowed and leaves the dog
// without its two clips.
PLayerBase& buildDog(World& world, int i, const std::vector<eng::Ref<Object>>& hurdles, SynthBank* sounds) {
    Object& dog = world.createObject(DogCatalogue::name(i));
    dog.transform().localPosition = kDogStart;
    dog.transform().setLocalEulerAngles({0, 0, 0});
    auto& info = dog.addComponent<PlayerInfo>();
    info.PlayerName = DogCatalogue::name(i);
    auto& animations = dog.addComponent<PlayerAniController>();
    auto& body = dog.addComponent<eng::CharacterController>();
    body.radius = 0.2f;
    body.height = 0.55f;
    // Half the height, so the bottom of the body is at the dog's origin, on the ground.
    body.center = {0, body.height * 0.5f, 0};
    // What the traffic sees of the dog.
    auto& seen = solid(dog, {0.4f, 0.55f, 0.8f}, {0, 0.28f, 0});
    // As a trigger it only reports contact. A solid box here would be a second, larger body around
    // the character controller.
    seen.isTrigger = true;
    auto& move = dog.addComponent<PlayerOutMove>();
    move.walk_speed = kTownWalkSpeed;
    move.run_speed = kTownRunSpeed;
    move.obstacle = hurdles;
    move._jumpclip = sounds ? sounds->clip("whoosh") : nullptr;
    move._hitclip = sounds ? sounds->clip("bark") : nullptr;
    DogModel::Build(world, dog, i);
    // Fetched only after the model is built, because nothing before that step adds an animator to
    // the dog.
    animations.gameobj_animtor = dog.getComponent<eng::Animator>();
    // Comes after the model so that its parts get the layer too. The camera leaves this layer out
    // of what blocks it; a part on another layer could pull the camera in against the dog's own
    // back.
    dog.setLayerRecursively(world.layers().index("Player"));
    return move;
}

Object& buildControlPad(eng::UiCanvas& canvas) {
    Object& o = canvas.object().world().createObject("ControlPad", &canvas.object());
    auto& pad = o.addComponent<eng::UiControlPad>();
    constexpr float size = 210, margin = 36;
    pad.size = {size, size};
    pad.setAnchor({0, 1});
    // Anchored to the bottom left corner, where negative y goes up: a margin of 36 plus half of
    // 210 puts the centre at (141, -141).
    pad.setPosition({margin + size * 0.5f, -margin - size * 0.5f});
    pad.baseColor = palette::white.withAlpha(0.4f);
    pad.ringColor = palette::white.withAlpha(0.95f);
    pad.markColor = palette::primary.withAlpha(0.75f);
    pad.knobColor = palette::primary;
    pad.knobRingColor = palette::white;
    pad.shadowColor = palette::shadow;
    return o;
}

// The offset is to the widget's centre, so callers add half its size to the margin, and it is
// negative to move in from the right or bottom edge.
void fromCorner(eng::UiWidget& w, Vec2 anchor, Vec2 offset) {
    w.setAnchor(anchor);
    w.setPosition(offset);
}

// The dog's card: name, a line about it, its day, and four stat bars.
Object& buildInfoPanel(Object& root, UIOutDoor& ui) {
    eng::UiPanel& scrim = backdrop(root, "PanelInfo", palette::scrim);
    eng::UiPanel& card = panel(scrim.object(), "Panel", {0, 0, 460, 380}, PanelKind::Dialog);
    card.setAnchor({0.5f, 0.5f});
    card.setPosition({0, 0});
    Object& c = card.object();
    // The tween is on the card alone: the card grows from nothing while the shade behind it keeps
    // its full size. Its length is UIOutDoor's own constant, so the panel's handler and the
    // animation can't disagree on it.
    auto& grow = c.addComponent<eng::UiTween>();
    grow.property = eng::UiTween::Property::Scale;
    grow.from = {0, 0};
    grow.to = {1, 1};
    grow.duration = UIOutDoor::kPanelSeconds;
    icon(c, "TitleSprite", {24, 20, 64, 64}, "paw");
    label(c, "Title", {100, 18, 300, 40}, "", TextRole::Heading);
    eng::UiLabel& about = label(c, "TitleContext", {100, 58, 330, 28}, "", TextRole::Body);
    about.color = palette::inkSoft;
    label(c, "Day", {24, 96, 200, 28}, "", TextRole::Body).bold = true;
    const char* stats[] = {"Happy", "Clean", "Agility", "Power"};
    const Color fills[] = {palette::heart, palette::water, palette::success, palette::primary};
    for (int i = 0; i < 4; ++i) {
        // Rows are named from 1, not 0: "1" is Happy and "4" is Power. They are 50 apart, starting
        // at 140, so the last one ends at 320, inside the card's 380.
        Object& row = c.world().createObject(std::to_string(i + 1), &c);
        const float y = 140 + 50.0f * static_cast<float>(i);
        label(row, "Name", {24, y, 110, 30}, stats[i], TextRole::Body);
        progressBar(row, "Bar", {140, y + 6, 290, 18}, 0, fills[i]);
    }
    eng::UiButton& close = iconButton(c, "ButtonClose", {428, 32}, "close", ButtonKind::Danger, 44);
    close.addListener(ui, &UIOutDoor::HideInfo);
    scrim.object().setActive(false);
    return scrim.object();
}

// Creates the handler before the buttons, since they register their listeners on it. The pad is
// passed out through the parameter because the camera rig, built later, steers by it.
UIOutDoor& buildControls(World& world, Object*& padOut) {
    eng::UiCanvas& canvas = style::canvas(world, "OutDoorCanvas", 5);
    Object& root = canvas.object();
    auto& ui = root.addComponent<UIOutDoor>();

    eng::UiButton& back = iconButton(root, "ButtonBack", {54, 54}, "back", ButtonKind::Secondary, 60);
    if (auto* i = back.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
    back.addListener(ui, &UIOutDoor::ButtonBack);

    // Energy and this walk's coins, in pills along the top.
    eng::UiPanel& energyPill = panel(root, "Energy", {100, 24, 300, 60}, PanelKind::Pill);
    icon(energyPill.object(), "EnergyIcon", {10, 8, 44, 44}, "heart");
    eng::UiSlider& energy = slider(energyPill.object(), "EnergyBar", {62, 20, 220, 20}, 1);
    // A gauge, not a control: it ignores touches and its knob is the bar's round end.
    energy.raycastTarget = false;
    energy.fillColor = palette::success;
    energy.knobColor = palette::success;
    eng::UiPanel& coinPill = panel(root, "Coins", {416, 24, 150, 60}, PanelKind::Pill);
    icon(coinPill.object(), "CoinIcon", {8, 8, 44, 44}, "coin");
    eng::UiLabel& coins = label(coinPill.object(), "CoinLabel", {62, 0, 80, 60}, "0", TextRole::Title);
    eng::UiButton& info = iconButton(root, "ButtonInfo", {620, 54}, "paw", ButtonKind::Accent, 60);
    info.addListener(ui, &UIOutDoor::ShowInfo);

    eng::UiButton& jump = iconButton(root, "ButtonJump", {0, 0}, "arrow_up", ButtonKind::Primary, 110);
    fromCorner(jump, {1, 1}, {-36 - 55, -36 - 55});
    jump.addListener(ui, &UIOutDoor::ButtonJump);
    eng::UiButton& mode = button(root, "ButtonRunChange", {0, 0, 150, 64}, "Walk", ButtonKind::Accent, "paw");
    // Placed to the left of the jump button: margin 36, that button's 110, a gap of 24 and half
    // its own 150 make 245. Both buttons keep the same 36 from the bottom.
    fromCorner(mode, {1, 1}, {-36 - 110 - 24 - 75, -36 - 32});
    mode.addListener(ui, &UIOutDoor::ButtonRunChange);

    ui._changebutton = &mode;
    ui._label = &coins;
    ui.energy = &energy;
    // The info panel is returned as its scrim, already switched off, so the handler shows or hides
    // the shade and the card as one.
    ui.PanelInfo = &buildInfoPanel(root, ui);
    padOut = &buildControlPad(canvas);
    return ui;
}

void buildLight(World& world) {
    Object& sun = world.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, 30, 0});
    auto& light = sun.addComponent<eng::Light>();
    light.color = Color::rgb(0xFFF1DC);
    light.intensity = 0.9f;
    light.ambientColor = Color::rgb(0xE8F0FF);
    // Ambient light is nearly as strong as the sun, 0.75 against 0.9, and together with the weak
    // shadows it keeps the shaded sides bright.
    light.ambientIntensity = 0.75f;
    light.shadowStrength = 0.4f;
}

} // namespace

void buildOutDoorScene(World& world) {
    buildSceneFlow(world, "Scene_LivingRoom");
    buildAudioManager(world, {"music_menu"});
    buildLight(world);
    buildOutdoorSky(world);
    buildGround(world);
    buildHouses(world);
    const std::vector<eng::Ref<Object>> hurdles = buildPark(world);
    const eng::AudioClipPtr horn = TownModels::Horn();
    buildTraffic(world, horn);
    buildPlane(world);
    buildTownPickups(world);

    // Null only until buildControls fills it in; the rig takes a reference to it, so the controls
    // must be built first.
    Object* pad = nullptr;
    buildControls(world, pad);
    ThirdPersonCameraRig& rig = buildCameraRig(world, *pad);

    SynthBank* bank = &SynthBank::of(world);
    // Made inactive and switched on once wired, so its creation sees every dog.
    Object& managerObject = world.createObject("PlayerOutDoorManager");
    managerObject.setActive(false);
    auto& manager = managerObject.addComponent<PlayerOutDoorManager>();
    // Dogs are added in catalogue order, so an index into the manager's list is also the dog's
    // catalogue index.
    for (int i = 0; i < DogCatalogue::kCount; ++i)
        manager._player_move.emplace_back(&buildDog(world, i, hurdles, bank));
    manager._camera = &rig;
    managerObject.setActive(true);
    buildPromptLayer(world);
}

} // namespace game
