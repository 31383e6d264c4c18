/*
 * Builds what the sky needs in a scene: painted openings indoors, falling weather, the good-night
 * layer and the weather and time dialogs. The builders create one SkySystem and append every band,
 * ground, sun, moon, cloud and emitter to its lists, so that it can drive them all together. The
 * dialogs pass each choice on to UIWeather. Indoors the openings, the night and the sky buttons
 * are all built; outdoors there are only two large emitters and the dialogs without buttons. In
 * both cases the sky icons go into the atlas before any panel names them.
 */
#include "game/scenes/RoomSky.hpp"

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiToggle.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/NightChime.hpp"
#include "game/content/SkyIcons.hpp"
#include "game/content/Style.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/scenes/Staging.hpp"
#include "game/sky/DayNightChange.hpp"
#include "game/sky/SkySystem.hpp"
#include "game/sky/UIWeather.hpp"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;
using eng::Vec3;
using eng::World;
using namespace style;

// The order rises from the sky buttons through the dialogs to the night, which has to lie over
// both.
constexpr int kSkyButtonsSortOrder = 9;
constexpr int kWeatherSortOrder = 25;
constexpr int kNightSortOrder = 60;
// Taken off all four sides of a window: an opening 1.2 wide leaves a pane of 1.06.
constexpr float kWindowFrame = 0.07f;
constexpr int kWindowBands = 4;
constexpr int kBackdropBands = 8;        // the doorway's sky is tall: finer steps
constexpr float kWindowGround = 0.26f;   // the share of a window pane the ground takes
constexpr float kBackdropGround = 0.38f; // as the doorway's backdrop paints its lawn
constexpr float kRainSpeed = 3.2f;
constexpr float kSnowSpeed = 0.42f;

std::string t(World& world, const std::string& key) { return GameTexts::text(world, key); }

// A flat, unlit rectangle facing the room, painted by the sky.
eng::MeshRenderer& flat(World& world, Object& parent, const std::string& name, Vec2 size, Vec3 at) {
    static const Color white = Color::rgb(0xFFFFFF);
    Object& o = staging::piece(world, name, eng::MeshBuilder{}.quad(size, white).buildShared(), {.parent = &parent});
    // The position is relative to the opening's root, so one layout serves every opening wherever
    // it stands.
    o.transform().localPosition = at;
    auto& r = *o.getComponent<eng::MeshRenderer>();
    r.material.unlit = true;
    r.castShadows = false;
    r.receiveShadows = false;
    return r;
}

// A flat disc with a halo, for the sun and the moon. Two thin cylinders are turned 90 degrees to
// face along Z; the outer one is a quarter wider and mostly transparent, and the solid one sits
// 0.002 further towards the room so the halo cannot cover it. A radius of 0.07 gives a halo of
// 0.0875.
eng::MeshRenderer& disc(World& world, Object& parent, const std::string& name, float radius, Color colour, Vec3 at) {
    Object& o =
        staging::piece(world, name,
                       eng::MeshBuilder{}
                           .cylinder(radius * 1.25f, 0.002f, colour.withAlpha(0.35f), {.rotation = {90, 0, 0}})
                           .cylinder(radius, 0.004f, colour, {.position = {0, 0, -0.002f}, .rotation = {90, 0, 0}})
                           .buildShared(),
                       {.parent = &parent});
    o.transform().localPosition = at;
    auto& r = *o.getComponent<eng::MeshRenderer>();
    r.material.unlit = true;
    r.castShadows = false;
    return r;
}

// Three overlapping spheres flattened to a fifth of their depth, so the cloud stays close to the
// pane. Offsets and radii share the scale, which keeps the outline the same at any size; at scale
// 1 it is about 0.3 wide.
eng::MeshRenderer& cloud(World& world, Object& parent, const std::string& name, float scale, Vec3 at) {
    const Color white = Color::rgb(0xFFFFFF);
    eng::MeshBuilder b;
    b.sphere(0.07f * scale, white, {.position = {-0.07f * scale, 0, 0}, .scale = {1, 0.8f, 0.2f}});
    b.sphere(0.09f * scale, white, {.position = {0.01f * scale, 0.03f * scale, 0}, .scale = {1, 0.85f, 0.2f}});
    b.sphere(0.065f * scale, white, {.position = {0.09f * scale, -0.005f * scale, 0}, .scale = {1, 0.8f, 0.2f}});
    Object& o = staging::piece(world, name, b.buildShared(), {.parent = &parent});
    o.transform().localPosition = at;
    auto& r = *o.getComponent<eng::MeshRenderer>();
    r.material.unlit = true;
    r.castShadows = false;
    return r;
}

// Makes an emitter for rain or snow that stays idle: it does not play on start and its rate is 0,
// so nothing falls until the rate is raised. The height sets how long particles live, so they
// vanish near the bottom of the opening.
eng::ParticleEmitter& weatherFall(Object& parent, const std::string& name, float width, float height, Vec3 at,
                                  bool snow) {
    Object& o = staging::object(parent.world(), name, {.parent = &parent});
    o.transform().localPosition = at;
    o.transform().setLocalEulerAngles({180, 0, 0}); // falls along -Y
    const float speed = snow ? kSnowSpeed : kRainSpeed;
    auto& e = staging::particles(
        o, {.playOnStart = false,
            .rate = 0,
            .lifetime = {height / (speed * 1.1f), height / speed},
            .speed = {speed, speed * 1.1f},
            .spread = snow ? 18.0f : 2.0f,
            .gravity = {0, 0, 0},
            .startSize = snow ? 0.035f : 0.016f,
            .endSize = snow ? 0.028f : 0.016f,
            .startColor = snow ? Color::rgb(0xFFFFFF, 0.95f) : Color::rgb(0xD6E9FF, 0.8f),
            .endColor = snow ? Color::rgb(0xFFFFFF, 0.75f) : Color::rgb(0xD6E9FF, 0.5f),
            .shape = snow ? eng::ParticleEmitter::Shape::Round : eng::ParticleEmitter::Shape::Streak});
    // Particles start along a line as wide as the opening, with no depth, so they stay in one
    // plane in front of the pane.
    e.area = {width, 0, 0};
    e.maxParticles = snow ? 90 : 120;
    return e;
}

// Paints one opening: a gradient of bands over the ground, and for a window the sun, the moon
// and two clouds, with rain and snow falling in front of all of it.
void opening(World& world, SkySystem& sky, const SkyOpening& at, int index) {
    const std::string n = std::to_string(index);
    Object& root = staging::object(world, "SkyOpening" + n, {.at = at.at});
    const bool window = !at.backdrop;
    // A window is inset by its frame and starts one frame width up; a backdrop fills its whole
    // size from the floor of the opening and is moved 0.012 towards the room. A window of 1.2 by
    // 1.4 gives w 1.06, h 1.26 and bottom 0.07.
    const float w = window ? at.size.x - 2 * kWindowFrame : at.size.x;
    const float h = window ? at.size.y - 2 * kWindowFrame : at.size.y;
    const float bottom = window ? kWindowFrame : 0;
    const float z = window ? 0.0f : -0.012f;
    const float groundH = h * (window ? kWindowGround : kBackdropGround);
    const float skyH = h - groundH;
    const int bands = window ? kWindowBands : kBackdropBands;
    const float bandH = skyH / static_cast<float>(bands);
    for (int b = 0; b < bands; ++b) {
        // Bands are stacked from the top down, and y is the centre of each. With h at 1.26 the sky
        // is 0.932 high, a band is 0.233, and the first centre lies at 1.213.
        const float y = bottom + h - bandH * (static_cast<float>(b) + 0.5f);
        // The extra 0.002 makes neighbouring bands overlap, so no gap shows between them.
        sky.skyBands.emplace_back(&flat(world, root, "SkyBand" + std::to_string(b), {w, bandH + 0.002f}, {0, y, z}));
        // Runs from near 0 at the top to near 1 at the horizon: 0.125, 0.375, 0.625 and 0.875 for
        // a window. Each entry belongs to the band at the same index, so the two lists must grow
        // together.
        sky.skyBandHeights.push_back((static_cast<float>(b) + 0.5f) / static_cast<float>(bands));
    }
    // Lies 0.001 in front of the bands, which hides the lowest band's overlap.
    sky.grounds.emplace_back(&flat(world, root, "Ground", {w, groundH}, {0, bottom + groundH * 0.5f, z - 0.001f}));
    // Backdrops add no sun, moon or clouds, so the indices of those lists do not match the index
    // of the opening.
    if (window) {
        const float horizon = bottom + groundH;
        Object& sun =
            disc(world, root, "Sun", 0.07f, Color::rgb(0xFFE58A), {w * 0.22f, horizon - 0.02f, z - 0.002f}).object();
        sky.suns.emplace_back(&sun);
        sky.moons.emplace_back(
            &disc(world, root, "Moon", 0.055f, Color::rgb(0xF4F1D0), {-w * 0.25f, bottom + h * 0.78f, z - 0.002f})
                 .object());
        // The clouds differ in size and height, and the largest lies slightly further forward.
        sky.clouds.emplace_back(&cloud(world, root, "CloudA", 1.0f, {-w * 0.18f, bottom + h * 0.82f, z - 0.004f}));
        sky.clouds.emplace_back(&cloud(world, root, "CloudB", 1.3f, {w * 0.2f, bottom + h * 0.64f, z - 0.005f}));
        sky.clouds.emplace_back(&cloud(world, root, "CloudC", 0.9f, {-w * 0.32f, bottom + h * 0.55f, z - 0.004f}));
    }
    const Vec3 top{0, bottom + h - 0.01f, z - 0.008f};
    // Every opening gets both emitters, in separate lists, so rain and snow can be run
    // independently.
    sky.rain.emplace_back(&weatherFall(root, "Rain", w, h, top, false));
    sky.snow.emplace_back(&weatherFall(root, "Snow", w, h, top, true));
}

// Builds the good-night layer. DayNightChange sits on the canvas object, outside the layer that is
// hidden at the end, so hiding the layer does not deactivate the component.
void buildNight(World& world) {
    eng::UiCanvas& canvas = style::canvas(world, "NightPanel", kNightSortOrder);
    auto& night = canvas.object().addComponent<DayNightChange>();
    // "Camera" is the night's own layer; while it shows, taps stay off the room.
    eng::UiPanel& layer = backdrop(canvas.object(), "Camera", Color::rgb(0x000000, 0));
    eng::UiPanel& panel = backdrop(layer.object(), "NightBg", Color::rgb(0x0B1634));
    eng::UiPanel& bg = backdrop(panel.object(), "Dark", Color::rgb(0x050A1C));
    auto& fade = bg.object().addComponent<eng::UiTween>();
    fade.property = eng::UiTween::Property::Alpha;
    fade.duration = 0.8f;
    // The fade follows the game's time scale, so it slows or stops with it.
    fade.ignoreTimeScale = false;
    eng::UiImage& moon = icon(panel.object(), "Moon", {0, 0, 160, 160}, "sky_moon");
    moon.setAnchor({0.5f, 0.4f});
    moon.setPosition({0, 0});
    // Fractions of the screen, across and down. With a zero position each star keeps its relative
    // place at any screen size.
    const Vec2 stars[] = {{0.2f, 0.2f}, {0.35f, 0.55f}, {0.7f, 0.18f}, {0.82f, 0.5f}, {0.12f, 0.7f}, {0.6f, 0.72f}};
    for (std::size_t i = 0; i < std::size(stars); ++i) {
        eng::UiImage& star = icon(panel.object(), "Star" + std::to_string(i), {0, 0, 28, 28}, "star", palette::gold);
        star.setAnchor(stars[i]);
        star.setPosition({0, 0});
    }
    eng::UiLabel& text = label(panel.object(), "GoodNight", {0, 0, 600, 60}, t(world, "night.good_night"),
                               TextRole::Heading, eng::TextAlign::Center);
    text.color = palette::white;
    text.setAnchor({0.5f, 0.62f});
    text.setPosition({0, 0});
    night._panel = &panel.object();
    night._spritebg = &fade;
    night._next_day = NightChime::clip();
    layer.object().setActive(false); // shown by the night; never in the way of taps before
}

// Makes a centred dialog on a scrim and hides the scrim, not the dialog. It returns the dialog for
// filling; to show or hide the whole, callers must use its parent, as both panels below do.
eng::UiPanel& dialogOn(eng::UiCanvas& canvas, const std::string& name, Vec2 size) {
    eng::UiPanel& scrim = backdrop(canvas.object(), name, palette::scrim);
    eng::UiPanel& dialog = panel(scrim.object(), "Dialog", {0, 0, size.x, size.y}, PanelKind::Dialog);
    dialog.setAnchor({0.5f, 0.5f});
    dialog.setPosition({0, 0});
    scrim.object().setActive(false);
    return dialog;
}

// A row with a picture, a name and a switch.
eng::UiToggle& choice(Object& parent, const std::string& name, const eng::UiRect& rect, const std::string& picture,
                      const std::string& text) {
    eng::UiPanel& row = panel(parent, name, rect, PanelKind::Sunken);
    icon(row.object(), "Icon", {8, (rect.h - 44) * 0.5f, 44, 44}, picture);
    // The name starts at 58 and ends 4 short of the switch: in a row 224 wide it covers 58 to 150
    // and the switch begins at 154.
    label(row.object(), "Name", {58, 0, rect.w - 132, rect.h}, text, TextRole::Body).shrinkToFit = true;
    eng::UiToggle& toggle = style::toggle(row.object(), "Toggle", {rect.w - 70, (rect.h - 32) * 0.5f, 60, 32}, false);
    toggle.onColor = palette::accent;
    return toggle;
}

// A time preset: the band's picture over its name and a switch.
eng::UiToggle& timeChoice(Object& parent, const std::string& name, const eng::UiRect& rect, const std::string& picture,
                          const std::string& text) {
    eng::UiPanel& cell = panel(parent, name, rect, PanelKind::Sunken);
    icon(cell.object(), "Icon", {8, 6, rect.w - 16, 60}, picture);
    // The same gap of 4 as in a weather row: in a cell 140 wide the name ends at 68 and the switch
    // starts at 72.
    label(cell.object(), "Name", {8, 70, rect.w - 80, 44}, text, TextRole::Body).shrinkToFit = true;
    eng::UiToggle& toggle = style::toggle(cell.object(), "Toggle", {rect.w - 68, 76, 60, 32}, false);
    toggle.onColor = palette::accent;
    return toggle;
}

// Builds both dialogs, hidden, and the UIWeather that runs them. UIWeather lives on the canvas, so
// it stays active while the dialogs are closed. Without buttons, Panel_Common is not assigned
// here.
void buildWeatherPanels(World& world, bool withButtons) {
    eng::UiCanvas& canvas = style::canvas(world, "WeatherPanels", kWeatherSortOrder);
    auto& ui = canvas.object().addComponent<UIWeather>();
    if (withButtons) {
        eng::UiCanvas& buttons = style::canvas(world, "SkyButtons", kSkyButtonsSortOrder);
        eng::UiButton& openWeather =
            iconButton(buttons.object(), "ButtonWeather", {0, 0}, "sky_fair", ButtonKind::Secondary, 56);
        openWeather.setAnchor({1, 0});
        // Measured from the top right corner to the button's centre: half of 56 is 28, leaving
        // margins of 24 at the side and 100 above. The time button sits 68 further left, a gap of
        // 12.
        openWeather.setPosition({-24 - 28, 100 + 28});
        openWeather.addListener(ui, &UIWeather::ShowWeather);
        eng::UiButton& openTime =
            iconButton(buttons.object(), "ButtonTime", {0, 0}, "sky_clock", ButtonKind::Secondary, 56);
        openTime.setAnchor({1, 0});
        openTime.setPosition({-24 - 28 - 68, 100 + 28});
        openTime.addListener(ui, &UIWeather::ShowTime);
        ui.Panel_Common = &buttons.object();
    }

    // Weather: the toggle at index i stands for weather id i; ids 2 to 4 are reached through 1.
    constexpr float kWeatherWidth = 760;
    eng::UiPanel& weather = dialogOn(canvas, "PanelWeather", {kWeatherWidth, 420});
    label(weather.object(), "Title", {28, 18, 400, 44}, t(world, "weather.title"), TextRole::Heading);
    iconButton(weather.object(), "ButtonClose", {kWeatherWidth - 44, 42}, "close", ButtonKind::Danger, 48)
        .onClick.add([ref = eng::Ref<UIWeather>(&ui)] {
            AudioManager::PlayButtonClick();
            if (ref) ref->Hide();
        });
    struct Choice {
        int id;
        const char* picture;
    };
    // Listed in display order, not by id. The 11 must equal kAutoWeatherId: that constant sizes
    // the toggle list and picks the automatic branch below.
    const Choice choices[] = {{11, "sky_auto"}, {0, "sky_sun"},  {1, "sky_fair"},     {5, "sky_cloud"}, {6, "sky_rain"},
                              {7, "sky_storm"}, {8, "sky_snow"}, {9, "sky_blizzard"}, {10, "sky_fog"}};
    // Sized so that an id can be used directly as an index. Entries 2 to 4 stay empty, so code
    // walking the list has to expect that.
    ui.WeatherToggles.resize(kAutoWeatherId + 1);
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        const Choice& c = choices[i];
        // Three columns, filled row by row, with gaps of 16 across and 12 down. The fifth choice,
        // i = 4, lands in column 1 of row 1 at x 268, y 188.
        const float x = 28 + static_cast<float>(i % 3) * 240, y = 84 + static_cast<float>(i / 3) * 104;
        eng::UiToggle& toggle = choice(weather.object(), "Weather" + std::to_string(c.id), {x, y, 224, 92}, c.picture,
                                       t(world, "weather." + std::to_string(c.id)));
        // Any off event switches the toggle back on. Code that clears the previous choice must
        // therefore do so without raising this event, or the old switch would come straight back.
        // The id is copied because the table is local to this function.
        toggle.onValueChanged.add(
            [ref = eng::Ref<UIWeather>(&ui), tog = eng::Ref<eng::UiToggle>(&toggle), id = c.id](bool on) {
                if (!ref) return;
                // A switch stays on until another is chosen.
                if (!on) {
                    eng::ifLive(tog, [](eng::UiToggle& x) { x.setIsOn(true, false); });
                    return;
                }
                if (id == kAutoWeatherId)
                    ref->AutoWeather();
                else
                    ref->SetWeatherID(id);
            });
        ui.WeatherToggles[static_cast<std::size_t>(c.id)] = &toggle;
    }
    ui.Panel_Weather = weather.object().parent();

    // Time of day: a picture of the band, the slider and the four presets.
    eng::UiPanel& time = dialogOn(canvas, "PanelTime", {640, 460});
    label(time.object(), "Title", {28, 18, 400, 44}, t(world, "time.title"), TextRole::Heading);
    iconButton(time.object(), "ButtonClose", {596, 42}, "close", ButtonKind::Danger, 48)
        .onClick.add([ref = eng::Ref<UIWeather>(&ui)] {
            AudioManager::PlayButtonClick();
            if (ref) ref->Hide();
        });
    eng::UiImage& back = icon(time.object(), "ImageBack", {170, 76, 300, 150}, "sky_band1");
    eng::UiSlider& slider = style::slider(time.object(), "SliderTime", {40, 248, 560, 40}, 0.5f);
    // The new value is not passed on; UIWeather gets the slider itself through sliderTime below.
    // The listener is added after the slider has its starting value of 0.5.
    slider.onValueChanged.add([ref = eng::Ref<UIWeather>(&ui)](float) {
        if (ref) ref->ChangeTimeSlider();
    });
    for (int i = 0; i < 4; ++i) {
        // Four cells of 140 with gaps of 8: the last starts at 472 and ends at 612, keeping the
        // left margin of 28 on the right of the 640 wide dialog.
        const float x = 28 + static_cast<float>(i) * 148;
        eng::UiToggle& toggle = timeChoice(time.object(), "Time" + std::to_string(i), {x, 310, 140, 120},
                                           "sky_band" + std::to_string(i), t(world, "time." + std::to_string(i)));
        // Behaves like the weather switches: the chosen preset cannot be turned off by tapping it
        // again.
        toggle.onValueChanged.add([ref = eng::Ref<UIWeather>(&ui), tog = eng::Ref<eng::UiToggle>(&toggle), i](bool on) {
            if (!ref) return;
            if (!on) {
                eng::ifLive(tog, [](eng::UiToggle& x) { x.setIsOn(true, false); });
                return;
            }
            ref->ChangeTimeClick(i);
        });
        ui.TimeToggles.emplace_back(&toggle);
        // Toggle, picture and the number given to ChangeTimeClick share the index i, so both lists
        // must be filled in this order.
        ui.ImagerSet.push_back("sky_band" + std::to_string(i));
    }
    ui.Panel_Time = time.object().parent();
    ui.sliderTime = &slider;
    ui.ImageBack = &back;
}

} // namespace

// The SkySystem must exist before the openings, which append to its lists. With no openings it is
// still created, along with the night and the dialogs.
void buildRoomSky(World& world, const std::vector<SkyOpening>& openings) {
    if (auto* atlas = world.service<eng::SpriteAtlas>()) SkyIcons::addTo(*atlas);
    auto& sky = world.createObject("SkySystem").addComponent<SkySystem>();
    sky.sunTravel = 0.45f;
    for (std::size_t i = 0; i < openings.size(); ++i) opening(world, sky, openings[i], static_cast<int>(i));
    buildNight(world);
    buildWeatherPanels(world, true);
}

// Outdoors there are no panes to paint, so the camera's sky is used instead, and no night layer is
// built.
void buildOutdoorSky(World& world) {
    if (auto* atlas = world.service<eng::SpriteAtlas>()) SkyIcons::addTo(*atlas);
    auto& sky = world.createObject("SkySystem").addComponent<SkySystem>();
    sky.paintCameraSky = true;
    sky.rainRate = 400;
    sky.snowRate = 160;
    // Outdoors the weather falls in a box that the scene moves with the camera.
    Object& fall = staging::object(world, "WeatherFall");
    for (bool snow : {false, true}) {
        // Particles fall 7 units down from the WeatherFall object, so that object has to be kept
        // above the view. Over that height a drop lives about 2 seconds and a flake 15 to 17.
        eng::ParticleEmitter& e = weatherFall(fall, snow ? "Snow" : "Rain", 14, 7, {0, 0, 0}, snow);
        // Replaces the line meant for a window with a square of 14 by 14, and raises the particle
        // limits to fill it.
        e.area = {14, 0, 14};
        e.maxParticles = snow ? 500 : 700;
        (snow ? sky.snow : sky.rain).emplace_back(&e);
    }
    // No buttons outdoors: the panel is there for the saved weather it puts on at the start.
    buildWeatherPanels(world, false);
}

} // namespace game
