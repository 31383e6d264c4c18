/*
 * Builds the "More games" button, the dialog it opens and the social panel reached from that
 * dialog. Both handlers live on the canvas root, while the calls here hide just the scrims below
 * it, so the handlers stay on an object that is still active when their panels are not. Widgets
 * are created first, then stored in the handlers' fields, and the scrims are switched off at the
 * end.
 */
#include "game/scenes/MoreAppsPage.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiScrollList.hpp"
#include "game/ads/MoreAppsHandler.hpp"
#include "game/ads/MoreAppsItemLoader.hpp"
#include "game/ads/UIFaceBook.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
using namespace style;

constexpr int kPageSortOrder = 25;
constexpr float kDialogW = 760, kDialogH = 620;

// The scrim is the parent of the whole dialog, so one switch on it covers the shade, the card and
// the three buttons. The handler comes from the caller, which needs it for the "Friends" button as
// well.
void buildSocialPanel(eng::Object& canvas, UIFaceBook& social) {
    eng::UiPanel& scrim = backdrop(canvas, "FaceBookPanel", palette::scrim);
    eng::UiPanel& bg = panel(scrim.object(), "BG", {0, 0, 480, 320}, PanelKind::Dialog);
    bg.setAnchor({0.5f, 0.5f});
    bg.setPosition({0, 0});
    eng::Object& b = bg.object();
    icon(b, "Heart", {40, 28, 40, 40}, "heart", palette::heart);
    label(b, "Title", {92, 24, 300, 48}, "Play with friends", TextRole::Heading);
    eng::UiLabel& text =
        label(b, "Text", {40, 84, 400, 56}, "Share your dogs with your friends.", TextRole::Body, eng::TextAlign::Left);
    text.wrap = true;
    text.color = palette::inkSoft;
    eng::UiButton& login = button(b, "ButtonLogin", {40, 170, 190, 64}, "Log in", ButtonKind::Accent);
    login.addListener(social, &UIFaceBook::ButtonLoginOrExitFaceBook);
    eng::UiButton& invite = button(b, "ButtonInvite", {250, 170, 190, 64}, "Invite", ButtonKind::Primary);
    invite.addListener(social, &UIFaceBook::ButtonInviteFaceBook);
    eng::UiButton& close = iconButton(b, "ButtonClose", {448, 32}, "close", ButtonKind::Danger, 44);
    close.addListener(social, &UIFaceBook::ButtonCloseFaceBook);
    // The handler gets the scrim rather than the card; toggling only the card would leave the
    // shade over the page.
    social.panel = &scrim.object();
    social.login = &login.object();
    social.invite = &invite.object();
    scrim.object().setActive(false);
}
} // namespace

MoreAppsHandler& buildMoreAppsPage(eng::World& world, eng::Object& parent) {
    eng::UiCanvas& canvas = style::canvas(world, "MoreAppsCanvas", kPageSortOrder);
    eng::Object& root = canvas.object();
    auto& page = root.addComponent<MoreAppsHandler>();
    auto& loader = root.addComponent<MoreAppsItemLoader>();
    // The studio's other games, with icons from the game's own set, for when nothing else is known.
    loader.AndroidApps = {{"paw", "Kitten Corner", "com.pawprint.kittencorner"},
                          {"bone", "Puppy Park Run", "com.pawprint.puppypark"},
                          {"heart", "Bark Band", "com.pawprint.barkband"},
                          {"star", "Star Groomer", "com.pawprint.stargroomer"}};

    eng::UiButton& more = button(parent, "ButtonMoreApps", {0, 0, 230, 60}, "More games", ButtonKind::Accent, "star");
    more.setAnchor({1, 0});
    // A 24 margin plus half of the 230 by 60 button: 139 in from the right edge and 54 down from
    // the top.
    more.setPosition({-24 - 115, 24 + 30});
    more.addListener(page, &MoreAppsHandler::ShowMoreApp);

    eng::UiPanel& scrim = backdrop(root, "MoreAppsPanel", palette::scrim);
    eng::UiPanel& dialog = panel(scrim.object(), "Dialog", {0, 0, kDialogW, kDialogH}, PanelKind::Dialog);
    dialog.setAnchor({0.5f, 0.5f});
    dialog.setPosition({0, 0});
    eng::Object& d = dialog.object();
    icon(d, "Star", {40, 26, 44, 44}, "star", palette::gold);
    label(d, "Title", {96, 22, 400, 52}, "More games", TextRole::Heading);
    eng::UiButton& close = iconButton(d, "ButtonClose", {kDialogW - 40, 40}, "close", ButtonKind::Danger, 48);
    close.addListener(page, &MoreAppsHandler::HideMoreApp);

    eng::UiPanel& well = panel(d, "ListWell", {32, 92, kDialogW - 64, 420}, PanelKind::Sunken);
    // The well is 696 by 420. The list inside it is 672 by 396, which leaves 12 on every side, and
    // rows are 660 wide, 12 less than the list. Change these widths together.
    eng::Object& listObject = world.createObject("List", &well.object());
    auto& list = listObject.addComponent<eng::UiScrollList>();
    list.place({12, 12, kDialogW - 88, 396});
    page.rowWidth = kDialogW - 100;

    eng::UiLabel& status = label(d, "Status", {32, 528, 440, 60}, "Tap a game to see it in the store.", TextRole::Body,
                                 eng::TextAlign::Left);
    status.wrap = true;
    status.color = palette::inkSoft;
    auto& social = root.addComponent<UIFaceBook>();
    // Spans 488 to 728, so it ends 32 from the dialog's right edge and starts 16 after the status
    // text, which ends at 472.
    eng::UiButton& friends =
        button(d, "ButtonFaceBook", {kDialogW - 272, 530, 240, 60}, "Friends", ButtonKind::Primary, "heart");
    friends.addListener(social, &UIFaceBook::ButtonShowFaceBook);
    buildSocialPanel(root, social);

    page._moreAppsBtn = &more.object();
    page._moreAppsPanel = &scrim.object();
    page.list = &list;
    page.status = &status;
    scrim.object().setActive(false);
    return page;
}

} // namespace game
