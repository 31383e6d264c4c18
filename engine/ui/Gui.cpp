/*
 * Draws immediate-mode widgets and reports touches on them. Each drawing call asks pass() for the
 * UiSystem and appends commands to its list, or does nothing outside the pass. Controls also
 * register their rect and test it against the current touch. No state is kept here between frames:
 * where a press began comes from the UiSystem's input.
 */
#include "engine/ui/Gui.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

namespace {
// Returns null without a current world, without a UiSystem or outside the Gui pass, so callers
// need only this one check.
UiSystem* pass() {
    World* w = World::currentOrNull();
    UiSystem* ui = w ? w->system<UiSystem>() : nullptr;
    return ui && ui->inGuiPass() ? ui : nullptr;
}

// Set the remaining fields through the returned reference before adding another command, as
// growing the list may move its elements.
UiDrawCommand& add(UiSystem& ui, UiDrawCommand::Kind kind, const UiRect& rect, Color color) {
    UiDrawCommand& c = ui.guiList().commands.emplace_back();
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    c.shadowColor = c.shadowColor.withAlpha(0);
    return c;
}

// The background goes in before the text, because commands draw in order.
void drawButton(UiSystem& ui, const UiRect& rect, const std::string& text, bool pressed) {
    const GuiStyle& s = ui.guiStyle;
    add(ui, UiDrawCommand::Kind::Rect, rect, pressed ? s.buttonPressed : s.button).cornerRadius = s.cornerRadius;
    if (text.empty()) return;
    UiDrawCommand& t = add(ui, UiDrawCommand::Kind::Text, rect, s.text);
    t.text = text;
    t.fontSize = s.fontSize;
    t.bold = s.bold;
    t.align = TextAlign::Center;
}

// Pressed inside and still inside.
bool heldInside(const UiSystem::GuiInput& g, const UiRect& r) {
    // Sliding out of the rect releases the pressed look, and sliding back in restores it.
    return g.active && r.contains(g.start) && r.contains(g.now);
}
} // namespace

void Gui::rect(const UiRect& r, Color color, float cornerRadius) {
    if (UiSystem* ui = pass()) add(*ui, UiDrawCommand::Kind::Rect, r, color).cornerRadius = cornerRadius;
}

void Gui::sprite(const UiRect& r, const std::string& name, Color tint) {
    if (UiSystem* ui = pass()) add(*ui, UiDrawCommand::Kind::Sprite, r, tint).sprite = name;
}

void Gui::label(const UiRect& r, const std::string& text, float fontSize, Color color, TextAlign align, bool bold) {
    UiSystem* ui = pass();
    if (!ui || text.empty()) return;
    UiDrawCommand& c = add(*ui, UiDrawCommand::Kind::Text, r, color);
    c.text = text;
    c.fontSize = fontSize;
    c.align = align;
    c.bold = bold;
}

bool Gui::button(const UiRect& r, const std::string& text) {
    UiSystem* ui = pass();
    if (!ui) return false;
    const auto& g = ui->guiInput();
    ui->addGuiControl(r);
    drawButton(*ui, r, text, heldInside(g, r));
    // Tests both ends of the touch: a press that began elsewhere, or one dragged out before
    // release, doesn't click.
    return g.up && r.contains(g.start) && r.contains(g.now);
}

bool Gui::repeatButton(const UiRect& r, const std::string& text) {
    UiSystem* ui = pass();
    if (!ui) return false;
    const auto& g = ui->guiInput();
    ui->addGuiControl(r);
    const bool held = heldInside(g, r);
    drawButton(*ui, r, text, held);
    return held;
}

bool Gui::pressed(const UiRect& r) {
    UiSystem* ui = pass();
    if (!ui) return false;
    ui->addGuiControl(r);
    const auto& g = ui->guiInput();
    return g.down && r.contains(g.start);
}

Vec2 Gui::screenSize() {
    World* w = World::currentOrNull();
    return w ? w->input().screenSize() : Vec2(1280, 720);
}

// Takes the smaller ratio so a layout fits both ways: 2560x1080 gives min(2, 1.5) = 1.5. Without a
// world the fallback size gives 1.
float Gui::referenceScale() {
    const Vec2 s = screenSize();
    return std::min(s.x / 1280.0f, s.y / 720.0f);
}

// Appended unchanged, so the command keeps its own shadow colour, which add would make
// transparent.
void Gui::command(const UiDrawCommand& command) {
    if (UiSystem* ui = pass()) ui->guiList().commands.push_back(command);
}

} // namespace eng
