#pragma once
#include <string>

#include "engine/ui/UiDrawList.hpp"

namespace eng {

// The immediate-mode pass, for the few components that draw every frame (a full-screen fade,
// the piano keys). Call these only inside Component::onGui; elsewhere they do nothing. Rects
// are window pixels from the top-left; the list draws after every canvas, in call order.
//
// onGui runs once per frame, in frame step 10, when the frame renders (or when the renderer or
// a test asks UiSystem::guiDrawList()). Controls answer the first touch: button() is true on
// the frame a press that began inside is released inside, repeatButton() every frame such a
// press is held inside, pressed() on the frame a press begins inside. Touches on Gui controls
// count as over the UI (from the next frame on, once the control has been drawn).
class Gui {
public:
    static void rect(const UiRect& rect, Color color, float cornerRadius = 0);
    static void sprite(const UiRect& rect, const std::string& name, Color tint = {1, 1, 1, 1});
    static void label(const UiRect& rect, const std::string& text, float fontSize = 18, Color color = {0, 0, 0, 1},
                      TextAlign align = TextAlign::Left, bool bold = false);
    static bool button(const UiRect& rect, const std::string& text);
    static bool repeatButton(const UiRect& rect, const std::string& text);
    // An invisible control: reports a press beginning inside (and blocks the room below).
    static bool pressed(const UiRect& rect);
    // Window size in pixels, and its scale against 1280x720 (for layouts that grow with it).
    static Vec2 screenSize();
    static float referenceScale();
    // Appends a ready-made command (anything the helpers above do not cover).
    static void command(const UiDrawCommand& command);
};

} // namespace eng
