/*
 * Builds the settings dialog on a canvas of its own and wires its buttons to a UISetting
 * component. switchButton makes the sound and music switches and hands back each one's "Off"
 * badge, which UISetting receives together with the dimmed backdrop. The component sits on the
 * canvas and not on the backdrop, so hiding the dialog does not deactivate it.
 */
#include "game/scenes/SettingsPanel.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/content/Style.hpp"
#include "game/frame/UISetting.hpp"

namespace game {

namespace {
using namespace style;

// Above the 10 that the runner and store canvases use, so the dialog is drawn over them.
constexpr int kSettingsSortOrder = 30;
// Two switches at x 40 and 280 leave 40 between them and 40 at either side of the 520 wide dialog.
constexpr float kSwitchWidth = 200;
constexpr float kSwitchHeight = 150;

// A big switch: an icon over its name; the red "Off" badge shows while it is off.
eng::UiButton& switchButton(eng::Object& parent, const std::string& name, const eng::UiRect& rect,
                            const std::string& caption, const std::string& iconName, eng::Object*& offMark) {
    eng::UiButton& b = button(parent, name, rect, "", ButtonKind::Accent);
    eng::Object& o = b.object();
    // Half the width less half the icon centres it: 200 * 0.5 - 36 = 64. The icon, caption and
    // badge ignore raycasts so that a tap on them still reaches the button.
    icon(o, "Icon", {rect.w * 0.5f - 36, 22, 72, 72}, iconName).raycastTarget = false;
    eng::UiLabel& text = label(o, "Caption", {0, 100, rect.w, 36}, caption, TextRole::Title, eng::TextAlign::Center);
    text.color = palette::white;
    text.raycastTarget = false;

    // On a 200 wide switch the badge runs from 122 to 214 and starts 14 above the top, so it
    // overhangs the corner.
    eng::UiPanel& mark = panel(o, name + "Off", {rect.w - 78, -14, 92, 40}, PanelKind::Pill);
    mark.color = palette::danger;
    mark.raycastTarget = false;
    eng::UiLabel& off = label(mark.object(), "Text", {0, 0, 92, 40}, "Off", TextRole::Body, eng::TextAlign::Center);
    off.color = palette::white;
    off.bold = true;
    off.raycastTarget = false;
    offMark = &mark.object();
    return b;
}
} // namespace

UISetting& buildSettingsPanel(eng::World& world, bool startShown) {
    eng::UiCanvas& canvas = style::canvas(world, "SettingsCanvas", kSettingsSortOrder);
    auto& settings = canvas.object().addComponent<UISetting>();

    eng::UiPanel& scrim = backdrop(canvas.object(), "SettingsPanel", palette::scrim);
    eng::UiPanel& dialog = panel(scrim.object(), "Dialog", {0, 0, 520, 400}, PanelKind::Dialog);
    dialog.setAnchor({0.5f, 0.5f});
    dialog.setPosition({0, 0});
    eng::Object& d = dialog.object();
    icon(d, "Gear", {168, 22, 40, 40}, "gear", palette::inkSoft);
    label(d, "Title", {216, 20, 200, 44}, "Settings", TextRole::Heading);

    eng::Object* soundOff = nullptr;
    eng::Object* musicOff = nullptr;
    eng::UiButton& sound =
        switchButton(d, "ButtonSound", {40, 92, kSwitchWidth, kSwitchHeight}, "Sound", "speaker", soundOff);
    sound.addListener(settings, &UISetting::ButtonSound);
    eng::UiButton& music =
        switchButton(d, "ButtonMusic", {280, 92, kSwitchWidth, kSwitchHeight}, "Music", "music", musicOff);
    music.addListener(settings, &UISetting::ButtonMusic);

    eng::UiButton& reset = button(d, "ButtonResetData", {130, 282, 260, 60}, "Reset data", ButtonKind::Secondary);
    reset.addListener(settings, &UISetting::ButtonResetData);
    eng::UiButton& close = iconButton(d, "ButtonClose", {488, 32}, "close", ButtonKind::Danger, 44);
    close.addListener(settings, &UISetting::ButtonClose);

    // The whole backdrop is the panel, so the dimming and the dialog show and hide together.
    settings.panel = &scrim.object();
    settings._soundclose = soundOff;
    settings._musicclose = musicOff;
    scrim.object().setActive(startShown);
    return settings;
}

} // namespace game
