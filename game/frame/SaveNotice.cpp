/*
 * Builds a notice card on its own canvas and ties its OK button to Close, which removes the whole
 * canvas and, for a quitting notice, ends the game first.
 */
#include "game/frame/SaveNotice.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
constexpr int kNoticeSortOrder = 1000; // over every panel and the loading screen
constexpr float kWidth = 760, kHeight = 84, kMargin = 24;
} // namespace

SaveNotice& SaveNotice::show(eng::World& world, const std::string& text, bool quitOnClose) {
    using namespace style;
    eng::UiCanvas& canvas = style::canvas(world, "SaveNotice", kNoticeSortOrder);
    // Without this the notice would go with the scene it was shown on, before the player had
    // tapped OK.
    world.keepAcrossLoads(canvas.object());
    auto& notice = canvas.object().addComponent<SaveNotice>();
    notice.QuitOnClose = quitOnClose;

    // With nothing else to show, the card sits alone in the middle of the game's background.
    if (quitOnClose) backdrop(canvas.object(), "Backdrop", palette::background);
    eng::UiPanel& card = panel(canvas.object(), "Card", {0, 0, kWidth, kHeight}, PanelKind::Dialog);
    if (quitOnClose) {
        card.setAnchor({0.5f, 0.5f});
        card.setPosition({0, 0});
    } else {
        card.setAnchor({0.5f, 1.0f});
        // The card's centre sits 24 + 42 = 66 above the bottom edge, which leaves the 24 margin
        // below it.
        card.setPosition({0, -kMargin - kHeight * 0.5f});
    }
    // The text ends at 24 + 580 = 604, short of the button, which starts at 624.
    eng::UiLabel& message = label(card.object(), "Text", {24, 0, kWidth - 180, kHeight}, text, TextRole::Body);
    message.color = palette::ink;
    eng::UiButton& ok = button(card.object(), "ButtonOk", {kWidth - 136, 14, 112, kHeight - 28}, "OK");
    ok.addListener(notice, &SaveNotice::Close);
    return notice;
}

void SaveNotice::Close() {
    if (QuitOnClose) world().quit();
    world().destroy(object());
}

} // namespace game
