#pragma once
#include <string>

#include "engine/core/Math.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace eng {
class Object;
class World;
class UiButton;
class UiCanvas;
class UiImage;
class UiLabel;
class UiPanel;
class UiProgressBar;
class UiSlider;
class UiToggle;
} // namespace eng

// The game's one look: a warm palette on cream, one type scale, rounded shapes with soft
// shadows, and helpers that build styled widgets so scene builders stay short. Rectangles are
// in UI units (1280x720 reference), from the parent's top-left corner.
namespace game::style {

namespace palette {
inline constexpr eng::Color background = eng::Color::rgb(0xFFF4E0); // cream
inline constexpr eng::Color surface = eng::Color::rgb(0xFFFCF5);    // cards
inline constexpr eng::Color surfaceAlt = eng::Color::rgb(0xF7E6CC); // sunken areas, tracks
inline constexpr eng::Color primary = eng::Color::rgb(0xE4622F);    // main actions (white text)
inline constexpr eng::Color primaryPressed = eng::Color::rgb(0xC4511F);
inline constexpr eng::Color accent = eng::Color::rgb(0x2A9D8F); // secondary actions (white text)
inline constexpr eng::Color accentPressed = eng::Color::rgb(0x21857A);
inline constexpr eng::Color gold = eng::Color::rgb(0xF6B93B);    // coins, stars, rewards
inline constexpr eng::Color ink = eng::Color::rgb(0x4A3426);     // text on light colours
inline constexpr eng::Color inkSoft = eng::Color::rgb(0x7A5C48); // secondary text
inline constexpr eng::Color success = eng::Color::rgb(0x4E9A3E);
inline constexpr eng::Color danger = eng::Color::rgb(0xD64541);
inline constexpr eng::Color dangerPressed = eng::Color::rgb(0xB5352F);
inline constexpr eng::Color sky = eng::Color::rgb(0x4A90C8);
inline constexpr eng::Color water = eng::Color::rgb(0x4AA8E0);
inline constexpr eng::Color heart = eng::Color::rgb(0xF0525A);
inline constexpr eng::Color disabled = eng::Color::rgb(0xE6DCCD);
inline constexpr eng::Color disabledInk = eng::Color::rgb(0xA8998A);
inline constexpr eng::Color white = eng::Color::rgb(0xFFFFFF);
inline constexpr eng::Color shadow = eng::Color::rgb(0x5A3A1E, 0.22f);
inline constexpr eng::Color scrim = eng::Color::rgb(0x2E1F15, 0.45f); // dims the screen behind dialogs
// The paints of the 3D rooms.
inline constexpr eng::Color roomBackdrop = eng::Color::rgb(0xF3D9B8); // behind the rooms' walls
inline constexpr eng::Color sunlight = eng::Color::rgb(0xFFF1DC);
inline constexpr eng::Color skylight = eng::Color::rgb(0xFFE6CC); // the ambient light
inline constexpr eng::Color wood = eng::Color::rgb(0x8A5A3C);
inline constexpr eng::Color lavender = eng::Color::rgb(0x9B6FD1);
inline constexpr eng::Color kennelCream = eng::Color::rgb(0xFCEFD9);
inline constexpr eng::Color lawn = eng::Color::rgb(0x8FD16E);
inline constexpr eng::Color daySky = eng::Color::rgb(0x9FD8F5);
inline constexpr eng::Color pavement = eng::Color::rgb(0xD9C7A6);
inline constexpr eng::Color eveningSky = eng::Color::rgb(0xFFD9A0);
inline constexpr eng::Color kibble = eng::Color::rgb(0x9C5B34);
inline constexpr eng::Color bowlWater = eng::Color::rgb(0x7CC8EE);
inline constexpr eng::Color sparkle = eng::Color::rgb(0xFFD45C);
} // namespace palette

// WCAG contrast ratio of two opaque colours (1 to 21).
float contrast(eng::Color a, eng::Color b);

enum class TextRole { Caption, Body, Title, Heading, Display };
float fontSize(TextRole role); // 14, 18, 24, 32, 48
bool isBold(TextRole role);    // titles and up

namespace radius {
inline constexpr float small = 8;
inline constexpr float medium = 14;
inline constexpr float large = 22;
} // namespace radius

enum class PanelKind { Card, Sunken, Dialog, Pill, Scrim };
enum class ButtonKind { Primary, Secondary, Accent, Danger };

// Provides the icon atlas, the Gui look and the UI systems; idempotent.
void install(eng::World& world);

eng::UiCanvas& canvas(eng::World& world, const std::string& name, int sortOrder = 0);
eng::UiPanel& panel(eng::Object& parent, const std::string& name, const eng::UiRect& rect,
                    PanelKind kind = PanelKind::Card);
// Fills the parent (the scrim and full backgrounds).
eng::UiPanel& backdrop(eng::Object& parent, const std::string& name, eng::Color color);
eng::UiLabel& label(eng::Object& parent, const std::string& name, const eng::UiRect& rect, const std::string& text,
                    TextRole role = TextRole::Body, eng::TextAlign align = eng::TextAlign::Left);
// A button with a caption (and an icon before it when given).
eng::UiButton& button(eng::Object& parent, const std::string& name, const eng::UiRect& rect, const std::string& text,
                      ButtonKind kind = ButtonKind::Primary, const std::string& icon = {});
// A round button holding an icon, centred on `centre`.
eng::UiButton& iconButton(eng::Object& parent, const std::string& name, eng::Vec2 centre, const std::string& icon,
                          ButtonKind kind = ButtonKind::Primary, float diameter = 64);
eng::UiImage& icon(eng::Object& parent, const std::string& name, const eng::UiRect& rect, const std::string& iconName,
                   eng::Color tint = palette::white);
eng::UiProgressBar& progressBar(eng::Object& parent, const std::string& name, const eng::UiRect& rect, float value,
                                eng::Color fill = palette::primary);
eng::UiSlider& slider(eng::Object& parent, const std::string& name, const eng::UiRect& rect, float value);
eng::UiToggle& toggle(eng::Object& parent, const std::string& name, const eng::UiRect& rect, bool on);

// A dialog of the given size centred over a scrim that fills `root`, its title on top.
eng::UiPanel& dialog(eng::Object& root, const std::string& name, const std::string& title, float height,
                     float width = 480);
// A card of the given rect over a scrim that fills `root`, its title centred on top; hidden
// (the scrim is) until something opens it.
eng::UiPanel& cardDialog(eng::Object& root, const std::string& name, const eng::UiRect& rect, const std::string& title);
// A label with its text centred.
eng::UiLabel& centredLabel(eng::Object& parent, const std::string& name, const eng::UiRect& rect,
                           const std::string& text, TextRole role = TextRole::Body);
// A counter card: an icon, a caption and the value label it returns (scores, best, coins).
eng::UiLabel& counterCard(eng::Object& parent, const std::string& name, const std::string& caption,
                          const eng::UiRect& rect, const std::string& iconName);
// The larger counter card of the board games' side column (no icon when iconName is empty).
eng::UiLabel& statCard(eng::Object& parent, const std::string& name, const std::string& caption,
                       const eng::UiRect& rect, const std::string& iconName);

// Restyles an existing button (its colours; the caption keeps its text).
void applyButtonLook(eng::UiButton& button, ButtonKind kind);

} // namespace game::style
