/*
 * Lays out a single static screen that puts the style helpers side by side for checking by eye.
 * buildStyleSheetScene makes the canvas and hands its root to one function per section, each of
 * which places its widgets from the x and y it is given. Positions are fixed numbers on the
 * 1280x720 reference, in a left column from 40 and a right one from 660, so a section that grows
 * can run into the one below. The functions share no state beyond the root object.
 */
#include "game/content/StyleSheetScene.hpp"

#include <string>
#include <utility>

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiToggle.hpp"
#include "game/content/Icons.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
using namespace style;
using eng::UiRect;

// The text is also part of the object's name, so two sections with the same title would get the
// same name.
void sectionTitle(eng::Object& parent, const std::string& text, float x, float y) {
    label(parent, "Section" + text, {x, y, 300, 30}, text, TextRole::Title);
}

// Names are written out beside their colours, so a new palette entry shows up here only when it is
// added by hand.
void swatches(eng::Object& root, float x, float y) {
    const std::pair<const char*, eng::Color> colors[] = {
        {"background", palette::background},
        {"surface", palette::surface},
        {"surfaceAlt", palette::surfaceAlt},
        {"primary", palette::primary},
        {"accent", palette::accent},
        {"gold", palette::gold},
        {"ink", palette::ink},
        {"inkSoft", palette::inkSoft},
        {"success", palette::success},
        {"danger", palette::danger},
        {"sky", palette::sky},
        {"heart", palette::heart},
    };
    // Six chips to a row, and the count must match the table above. Entry 7, inkSoft, falls in
    // column 1 of row 1, at x + 100 and y + 68.
    for (int i = 0; i < 12; ++i) {
        const float sx = x + static_cast<float>(i % 6) * 100;
        const float sy = y + static_cast<float>(i / 6) * 68;
        // Sunken brings rounded corners without a shadow that would tint the sample's
        // surroundings; its fill is then replaced. The border keeps pale chips visible, as
        // "background" has the very colour of the screen behind it.
        eng::UiPanel& chip = panel(root, std::string("Swatch_") + colors[i].first, {sx, sy, 90, 42}, PanelKind::Sunken);
        chip.color = colors[i].second;
        chip.borderWidth = 2;
        chip.borderColor = palette::surfaceAlt;
        // The name hangs under the root rather than the chip, so it uses the same coordinates as
        // the chip and sits 2 below its edge.
        label(root, std::string("SwatchName_") + colors[i].first, {sx, sy + 44, 90, 20}, colors[i].first,
              TextRole::Caption);
    }
}

// The sizes in the sample texts are typed in, so a change in fontSize() must be repeated here.
void typeScale(eng::Object& root, float x, float y) {
    const std::pair<const char*, TextRole> roles[] = {{"Display 48", TextRole::Display},
                                                      {"Heading 32", TextRole::Heading},
                                                      {"Title 24", TextRole::Title},
                                                      {"Body 18", TextRole::Body},
                                                      {"Caption 14", TextRole::Caption}};
    float at = y;
    for (const auto& [text, role] : roles) {
        // Each line takes 1.25 times its font size: 60, 40, 30, 22.5 and 17.5, together 170.
        // Starting at 282 the list ends at 452, clear of the Buttons title at 486.
        const float h = fontSize(role) * 1.25f;
        label(root, std::string("Type_") + text, {x, at, 600, h}, text, role);
        at += h;
    }
}

void buttons(eng::Object& root, float x, float y) {
    button(root, "ButtonPrimary", {x, y, 112, 52}, "Play");
    // Pressed and disabled are set by hand so that both can be seen at once without any input.
    button(root, "ButtonPressed", {x + 122, y, 112, 52}, "Pressed").showPressed(true);
    button(root, "ButtonDisabled", {x + 244, y, 112, 52}, "Locked").interactable = false;
    button(root, "ButtonSecondary", {x + 366, y, 112, 52}, "Cancel", ButtonKind::Secondary);
    button(root, "ButtonAccent", {x + 488, y, 112, 52}, "Shop", ButtonKind::Accent, "shop_bag");

    const std::pair<const char*, ButtonKind> round[] = {{"back", ButtonKind::Secondary},
                                                        {"close", ButtonKind::Danger},
                                                        {"gear", ButtonKind::Accent},
                                                        {"play", ButtonKind::Primary},
                                                        {"speaker", ButtonKind::Accent}};
    for (int i = 0; i < 5; ++i) {
        // The first centre is half a diameter in, so the row's left edge falls on x. A pitch of 68
        // with a diameter of 56 leaves gaps of 12.
        eng::UiButton& b =
            iconButton(root, std::string("Round_") + round[i].first, {x + 28 + 68.0f * static_cast<float>(i), y + 100},
                       round[i].first, round[i].second, 56);
        if (round[i].second == ButtonKind::Secondary)
            if (auto* img = b.object().findChild("Icon")) img->getComponent<eng::UiImage>()->color = palette::ink;
    }
    toggle(root, "ToggleOn", {x + 360, y + 82, 76, 38}, true);
    toggle(root, "ToggleOff", {x + 450, y + 82, 76, 38}, false);
}

// Three panels of 180 with gaps of 20 make 580, the width of the icon card below. Children are
// placed from their own panel's corner, not from x and y.
void panels(eng::Object& root, float x, float y) {
    eng::UiPanel& card = panel(root, "PanelCard", {x, y, 180, 130}, PanelKind::Card);
    label(card.object(), "Title", {16, 12, 150, 30}, "Card", TextRole::Title);
    label(card.object(), "Text", {16, 46, 150, 70}, "Soft shadow,\nrounded corners", TextRole::Caption).color =
        palette::inkSoft;

    eng::UiPanel& sunken = panel(root, "PanelSunken", {x + 200, y, 180, 130}, PanelKind::Sunken);
    label(sunken.object(), "Title", {16, 12, 150, 30}, "Sunken", TextRole::Title);
    progressBar(sunken.object(), "Bar", {16, 86, 148, 20}, 0.4f, palette::accent);

    // This local name hides style::dialog() for the rest of the function.
    eng::UiPanel& dialog = panel(root, "PanelDialog", {x + 400, y, 180, 130}, PanelKind::Dialog);
    label(dialog.object(), "Title", {16, 12, 120, 30}, "Dialog", TextRole::Title);
    // Centred at 156 with a diameter of 32, the button spans 140 to 172, just right of the title,
    // which ends at 136.
    iconButton(dialog.object(), "Close", {156, 24}, "close", ButtonKind::Danger, 32);
    button(dialog.object(), "Ok", {30, 74, 120, 40}, "OK");
}

// Walks Icons::kNames, so an icon added there appears here without further work, but the card does
// not grow. Three rows of 74 from 10 end exactly at its height of 232, which is room for 24 icons.
void iconGrid(eng::Object& root, float x, float y) {
    eng::UiPanel& back = panel(root, "IconGrid", {x, y, 580, 232}, PanelKind::Card);
    int i = 0;
    for (std::string_view name : Icons::kNames) {
        // Eight columns: icon 10 lands in column 2 of row 1, at 152 and 84.
        const float cx = 12 + static_cast<float>(i % 8) * 70;
        const float cy = 10 + static_cast<float>(i / 8) * 74;
        const std::string n(name);
        // Glyphs are white in the atlas; show them in the ink colour as a button would tint them.
        const bool glyph = n.rfind("arrow", 0) == 0 || n == "gear" || n == "speaker" || n == "speaker_off" ||
                           n == "music" || n == "back" || n == "close" || n == "play" || n == "pause" ||
                           n == "camera" || n == "check" || n == "circle";
        // White leaves the coloured pictures as they are. The 44 wide icon and the 70 wide caption
        // share a centre at cx + 33.
        icon(back.object(), "Icon_" + n, {cx + 11, cy, 44, 44}, n, glyph ? palette::ink : palette::white);
        eng::UiLabel& caption = label(back.object(), "IconName_" + n, {cx - 2, cy + 46, 70, 18}, n, TextRole::Caption,
                                      eng::TextAlign::Center);
        caption.color = palette::inkSoft;
        // Long icon names may shrink below the caption size of 14, but not past 10.
        caption.minFontSize = 10;
        ++i;
    }
}

// The percentages are plain text, separate from the bar values, so change both together. The
// slider stands between the two rows and ends at x + 580, in line with the panels above.
void bars(eng::Object& root, float x, float y) {
    icon(root, "BarHeart", {x, y, 32, 32}, "heart");
    progressBar(root, "BarLove", {x + 40, y + 6, 220, 22}, 0.65f, palette::heart);
    label(root, "BarLoveValue", {x + 268, y, 60, 32}, "65%", TextRole::Body).bold = true;
    icon(root, "BarDrop", {x, y + 44, 32, 32}, "drop");
    progressBar(root, "BarWater", {x + 40, y + 50, 220, 22}, 0.3f, palette::water);
    label(root, "BarWaterValue", {x + 268, y + 44, 60, 32}, "30%", TextRole::Body).bold = true;

    icon(root, "SliderIcon", {x + 330, y + 18, 32, 32}, "music", palette::ink);
    slider(root, "Slider", {x + 370, y + 18, 210, 32}, 0.7f);
}
} // namespace

// Expects a world without this canvas, since each call creates a new one.
void buildStyleSheetScene(eng::World& world) {
    // The call needs its namespace because the variable canvas is already in scope in its own
    // initialiser.
    eng::UiCanvas& canvas = style::canvas(world, "StyleSheetCanvas");
    eng::Object& root = canvas.object();
    // The background covers the whole screen, so it is kept from taking pointer hits.
    backdrop(root, "Background", palette::background).raycastTarget = false;

    label(root, "Title", {40, 18, 500, 44}, "Style sheet", TextRole::Heading);
    eng::UiPanel& coins = panel(root, "CoinPill", {0, 0, 150, 44}, PanelKind::Pill);
    coins.setAnchor({1, 0}); // stays in the top-right corner on any window shape
    // With the pill's own top-right corner as pivot, -40 leaves a margin of 40 at the right edge
    // whatever the pill's width.
    coins.pivot = {1, 0};
    coins.setPosition({-40, 20});
    icon(coins.object(), "Coin", {8, 6, 32, 32}, "coin");
    label(coins.object(), "Amount", {46, 0, 94, 44}, "1,250", TextRole::Title);

    // Content starts 34 below its title, except for Type at 32 and Bars at 42.
    sectionTitle(root, "Palette", 40, 78);
    swatches(root, 40, 112);
    sectionTitle(root, "Type", 40, 250);
    typeScale(root, 40, 282);
    sectionTitle(root, "Buttons", 40, 486);
    buttons(root, 40, 520);

    sectionTitle(root, "Panels", 660, 78);
    panels(root, 660, 112);
    sectionTitle(root, "Icons", 660, 262);
    iconGrid(root, 660, 296);
    sectionTitle(root, "Bars", 660, 548);
    bars(root, 660, 590);
}

} // namespace game
