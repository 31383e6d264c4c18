/*
 * Builds the game's widgets in one look. Each builder creates a child object with one component,
 * places it by its rect and fills in colours, corner radius and shadow from the palette. Compound
 * builders such as button, dialog and statCard are put together from the simpler ones and return
 * the part a caller goes on to change. canvas() runs install() first, so the icon atlas is there
 * before icons name their sprites. applyButtonLook reads the button's size and children, so it has
 * to run after both are in place.
 */
#include "game/content/Style.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiToggle.hpp"
#include "game/content/Icons.hpp"

namespace game::style {

namespace {
// Relative luminance as WCAG defines it: each sRGB channel is made linear before weighting, and
// alpha is ignored. The weights add up to 1, so white gives 1 and black gives 0.
float luminance(eng::Color c) {
    auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// One row of the button table in lookOf(). The text colour serves the caption and the icon alike.
struct ButtonLook {
    eng::Color fill, pressed, text;
    float border;
};

// Secondary is the one kind with a light fill, so it takes dark text and a border of 2 to stand
// out from cards of the same surface colour.
ButtonLook lookOf(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Primary: return {palette::primary, palette::primaryPressed, palette::white, 0};
    case ButtonKind::Accent: return {palette::accent, palette::accentPressed, palette::white, 0};
    case ButtonKind::Danger: return {palette::danger, palette::dangerPressed, palette::white, 0};
    case ButtonKind::Secondary: return {palette::surface, palette::surfaceAlt, palette::ink, 2};
    }
    // Reached only by a value outside the enum; it then looks like Primary.
    return {palette::primary, palette::primaryPressed, palette::white, 0};
}

// T must be a component with place(). The object hangs under the parent, and the returned
// reference is good only while that object lives.
template <class T>
T& addWidget(eng::Object& parent, const std::string& name, const eng::UiRect& rect) {
    eng::Object& o = parent.world().createObject(name, &parent);
    T& w = o.addComponent<T>();
    w.place(rect);
    return w;
}

void shadowed(eng::UiPanel& p, float softness, float drop) {
    p.shadowSoftness = softness;
    p.shadowOffset = {0, drop};
    p.shadowColor = palette::shadow;
}
} // namespace

// The lighter colour goes on top whichever argument it is, so the order does not matter. White
// against black gives 1.05 / 0.05 = 21, and two equal colours give 1.
float contrast(eng::Color a, eng::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float fontSize(TextRole role) {
    switch (role) {
    case TextRole::Caption: return 14;
    case TextRole::Body: return 18;
    case TextRole::Title: return 24;
    case TextRole::Heading: return 32;
    case TextRole::Display: return 48;
    }
    return 18;
}

bool isBold(TextRole role) { return role == TextRole::Title || role == TextRole::Heading || role == TextRole::Display; }

// canvas() calls this each time, so an atlas already provided is kept. The guiStyle fields are
// written again on every call, which overwrites changes made to them elsewhere.
void install(eng::World& world) {
    eng::UiSystem& ui = eng::UiSystem::of(world);
    if (!world.service<eng::SpriteAtlas>()) world.provide<eng::SpriteAtlas>(Icons::buildAtlas());
    ui.guiStyle.button = palette::primary;
    ui.guiStyle.buttonPressed = palette::primaryPressed;
    ui.guiStyle.text = palette::white;
    ui.guiStyle.cornerRadius = radius::medium;
    ui.guiStyle.fontSize = fontSize(TextRole::Body);
    ui.guiStyle.bold = true;
}

eng::UiCanvas& canvas(eng::World& world, const std::string& name, int sortOrder) {
    install(world);
    eng::UiCanvas& c = world.createObject(name).addComponent<eng::UiCanvas>();
    c.sortOrder = sortOrder;
    c.object().setLayer(eng::Layers::kUI);
    return c;
}

// Each kind sets only the fields it needs and leaves the others at the component's defaults.
// Sunken and Scrim ask for no shadow, as they are not meant to look raised.
eng::UiPanel& panel(eng::Object& parent, const std::string& name, const eng::UiRect& rect, PanelKind kind) {
    eng::UiPanel& p = addWidget<eng::UiPanel>(parent, name, rect);
    switch (kind) {
    case PanelKind::Card:
        p.color = palette::surface;
        p.cornerRadius = radius::large;
        shadowed(p, 24, 6);
        break;
    case PanelKind::Dialog:
        p.color = palette::surface;
        p.cornerRadius = radius::large;
        p.borderWidth = 3;
        p.borderColor = palette::gold;
        shadowed(p, 36, 10);
        break;
    case PanelKind::Sunken:
        p.color = palette::surfaceAlt;
        p.cornerRadius = radius::medium;
        break;
    case PanelKind::Pill:
        p.color = palette::surface;
        // Half the height makes the ends half circles: a pill 44 high gets a radius of 22. It is
        // worked out once, so a later change of height needs a new radius.
        p.cornerRadius = rect.h * 0.5f;
        shadowed(p, 10, 3);
        break;
    case PanelKind::Scrim: p.color = palette::scrim; break;
    }
    return p;
}

// Uses stretch() in place of a rect, which is why it does not go through addWidget().
eng::UiPanel& backdrop(eng::Object& parent, const std::string& name, eng::Color color) {
    eng::Object& o = parent.world().createObject(name, &parent);
    eng::UiPanel& p = o.addComponent<eng::UiPanel>();
    p.stretch();
    p.color = color;
    return p;
}

// The role's size is the upper limit: shrinkToFit lets text too long for the rect come out
// smaller.
eng::UiLabel& label(eng::Object& parent, const std::string& name, const eng::UiRect& rect, const std::string& text,
                    TextRole role, eng::TextAlign align) {
    eng::UiLabel& l = addWidget<eng::UiLabel>(parent, name, rect);
    l.text = text;
    l.fontSize = fontSize(role);
    l.bold = isBold(role);
    l.color = palette::ink;
    l.align = align;
    l.shrinkToFit = true;
    return l;
}

// Only direct children are recoloured, and every label and image among them takes the text colour.
// Colours set on them earlier are lost, so a special tint must be applied after this call.
void applyButtonLook(eng::UiButton& b, ButtonKind kind) {
    const ButtonLook look = lookOf(kind);
    b.color = look.fill;
    b.pressedColor = look.pressed;
    b.disabledColor = palette::disabled;
    // White captions turn into the disabled ink; dark ones fade.
    b.disabledChildTint = look.text == palette::white ? palette::disabledInk : eng::Color{1, 1, 1, 0.5f};
    b.borderWidth = look.border;
    b.borderColor = palette::surfaceAlt;
    // Low buttons get a smaller radius: 52 high keeps 14, while 20 high is held to 10.
    b.cornerRadius = std::min(radius::medium, b.size.y * 0.5f);
    shadowed(b, 10, 4);
    for (eng::Object* child : b.object().children()) {
        if (auto* caption = child->getComponent<eng::UiLabel>()) caption->color = look.text;
        if (auto* image = child->getComponent<eng::UiImage>()) image->color = look.text;
    }
}

eng::UiButton& button(eng::Object& parent, const std::string& name, const eng::UiRect& rect, const std::string& text,
                      ButtonKind kind, const std::string& iconName) {
    eng::UiButton& b = addWidget<eng::UiButton>(parent, name, rect);
    const TextRole role = rect.h >= 64 ? TextRole::Title : TextRole::Body;
    const float pad = 12;
    const float gap = 8;
    eng::UiLabel& caption = label(b.object(), "Caption", {pad, 0, rect.w - 2 * pad, rect.h}, text, role,
                                  iconName.empty() ? eng::TextAlign::Center : eng::TextAlign::Left);
    // Set before preferredWidth() is asked below, so that the bold caption is the one measured.
    caption.bold = true;
    if (!iconName.empty()) {
        // The icon and the caption sit together in the middle of the button.
        const float side = rect.h * 0.55f;
        // Room is what the caption may use beside the icon. In a 112 by 52 button the icon is 28.6
        // and room is 51.4. A 40 wide text puts the icon at 17.7 and the caption at 54.3, with
        // 45.7 for it. A longer text is capped at room, so the icon starts at the padding and the
        // caption shrinks.
        const float room = rect.w - 2 * pad - side - gap;
        const float textWidth = std::min(caption.preferredWidth(), room);
        const float left = pad + (room - textWidth) * 0.5f;
        icon(b.object(), "Icon", {left, (rect.h - side) * 0.5f, side, side}, iconName);
        const float textLeft = left + side + gap;
        caption.place({textLeft, 0, rect.w - textLeft - pad, rect.h});
    }
    // Comes last because it colours the caption and icon made above.
    applyButtonLook(b, kind);
    return b;
}

eng::UiButton& iconButton(eng::Object& parent, const std::string& name, eng::Vec2 centre, const std::string& iconName,
                          ButtonKind kind, float diameter) {
    const eng::UiRect rect{centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter};
    eng::UiButton& b = addWidget<eng::UiButton>(parent, name, rect);
    const float side = diameter * 0.56f;
    icon(b.object(), "Icon", {(diameter - side) * 0.5f, (diameter - side) * 0.5f, side, side}, iconName);
    applyButtonLook(b, kind);
    // applyButtonLook() limits the radius to 14, so the full circle has to be set after it.
    b.cornerRadius = diameter * 0.5f;
    return b;
}

eng::UiImage& icon(eng::Object& parent, const std::string& name, const eng::UiRect& rect, const std::string& iconName,
                   eng::Color tint) {
    eng::UiImage& image = addWidget<eng::UiImage>(parent, name, rect);
    image.sprite = iconName;
    image.color = tint;
    // Lets presses reach the button beneath the icon.
    image.raycastTarget = false;
    return image;
}

// The given name goes to the scrim, and the returned panel is its child. To close the whole
// dialog, act on the parent, or the scrim stays over the screen.
eng::UiPanel& dialog(eng::Object& root, const std::string& name, const std::string& title, float height, float width) {
    eng::UiPanel& scrim = backdrop(root, name, palette::scrim);
    eng::UiPanel& d = panel(scrim.object(), "Dialog", {0, 0, width, height}, PanelKind::Dialog);
    // The rect above served only for the size; the anchor and position replace its top-left
    // placement.
    d.setAnchor({0.5f, 0.5f});
    d.setPosition({0, 0});
    label(d.object(), "Title", {24, 24, width - 48, 44}, title, TextRole::Heading, eng::TextAlign::Center);
    return d;
}

eng::UiLabel& centredLabel(eng::Object& parent, const std::string& name, const eng::UiRect& rect,
                           const std::string& text, TextRole role) {
    return label(parent, name, rect, text, role, eng::TextAlign::Center);
}

// Unlike dialog(), this keeps the position in rect. The card is returned but the scrim is what is
// inactive, so the opener must activate the card's parent.
eng::UiPanel& cardDialog(eng::Object& root, const std::string& name, const eng::UiRect& rect,
                         const std::string& title) {
    eng::UiPanel& scrim = backdrop(root, name, palette::scrim);
    eng::UiPanel& card = panel(scrim.object(), name + "Card", rect, PanelKind::Dialog);
    centredLabel(card.object(), name + "Title", {0, 24, rect.w, 50}, title, TextRole::Heading);
    scrim.object().setActive(false);
    return card;
}

// Only the widths follow rect; the vertical offsets are fixed and need a card at least 64 high.
// The returned label starts at "0" and is the caller's to update.
eng::UiLabel& counterCard(eng::Object& parent, const std::string& name, const std::string& caption,
                          const eng::UiRect& rect, const std::string& iconName) {
    eng::UiPanel& p = panel(parent, name, rect, PanelKind::Card);
    icon(p.object(), "Icon", {14, 16, 40, 40}, iconName, palette::gold);
    eng::UiLabel& c = label(p.object(), "Caption", {64, 6, rect.w - 70, 22}, caption, TextRole::Caption);
    c.color = palette::inkSoft;
    return label(p.object(), "Value", {64, 26, rect.w - 70, 38}, "0", TextRole::Title);
}

// The text column starts at 76 even without an icon, so values line up across cards with and
// without one. The value row ends at 74, the least height that holds it.
eng::UiLabel& statCard(eng::Object& parent, const std::string& name, const std::string& caption,
                       const eng::UiRect& rect, const std::string& iconName) {
    eng::Object& p = panel(parent, name, rect, PanelKind::Card).object();
    if (!iconName.empty()) icon(p, "Icon", {16, 18, 48, 48}, iconName);
    eng::UiLabel& c = label(p, "Caption", {76, 10, rect.w - 90, 24}, caption, TextRole::Caption);
    c.color = palette::inkSoft;
    return label(p, "Value", {76, 32, rect.w - 90, 42}, "0", TextRole::Heading);
}

eng::UiProgressBar& progressBar(eng::Object& parent, const std::string& name, const eng::UiRect& rect, float value,
                                eng::Color fill) {
    eng::UiProgressBar& bar = addWidget<eng::UiProgressBar>(parent, name, rect);
    bar.value = value;
    bar.backgroundColor = palette::surfaceAlt;
    bar.fillColor = fill;
    // The inset grows with the bar but stays at 2 or more: a height of 20 gives 3, and a height of
    // 10 gives 2.
    bar.padding = std::max(2.0f, rect.h * 0.15f);
    return bar;
}

eng::UiSlider& slider(eng::Object& parent, const std::string& name, const eng::UiRect& rect, float value) {
    eng::UiSlider& s = addWidget<eng::UiSlider>(parent, name, rect);
    s.trackColor = palette::surfaceAlt;
    s.fillColor = palette::accent;
    s.knobColor = palette::white;
    s.setValue(value, false);
    return s;
}

// Off and disabled share one palette colour; only the on state turns green.
eng::UiToggle& toggle(eng::Object& parent, const std::string& name, const eng::UiRect& rect, bool on) {
    eng::UiToggle& t = addWidget<eng::UiToggle>(parent, name, rect);
    t.onColor = palette::success;
    t.offColor = palette::disabled;
    t.knobColor = palette::white;
    t.disabledColor = palette::disabled;
    t.setIsOn(on, false);
    return t;
}

} // namespace game::style
