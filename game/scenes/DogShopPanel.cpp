/*
 * Lays out the dog shop as a grid of cards inside a centred dialog, and hands the changing parts
 * to UIShop. Each card adds one entry to four parallel lists in the component, so one index picks
 * the dog, its price label, its buy button and its bought mark. UIShop sits on the canvas object
 * and not on the scrim, so hiding the scrim leaves the component's own object active.
 */
#include "game/scenes/DogShopPanel.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/content/GameTexts.hpp"
#include "game/content/Style.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/house/UIShop.hpp"

namespace game {

namespace {
using namespace style;

constexpr int kShopSortOrder = 25;
constexpr float kCardW = 200, kCardH = 200, kGap = 16;
constexpr int kColumns = 4;
const eng::Color kDogTints[] = {palette::primary, palette::accent,   palette::gold, palette::sky,
                                palette::heart,   palette::lavender, palette::wood, palette::success};
} // namespace

UIShop& buildDogShopPanel(eng::World& world, const std::vector<PlayerInfo*>& dogs) {
    eng::UiCanvas& canvas = style::canvas(world, "DogShopCanvas", kShopSortOrder);
    auto& shop = canvas.object().addComponent<UIShop>();

    eng::UiPanel& scrim = backdrop(canvas.object(), "PanelShop", palette::scrim);
    // Rounds up to whole rows: 5 dogs give (5 + 3) / 4 = 2, and an empty list gives 0. With 2 rows
    // the dialog is 4 * 200 + 5 * 16 = 880 wide and 96 + 2 * 216 + 16 = 544 high.
    const int rows = (static_cast<int>(dogs.size()) + kColumns - 1) / kColumns;
    const float width = kColumns * kCardW + (kColumns + 1) * kGap;
    const float height = 96 + rows * (kCardH + kGap) + kGap;
    eng::UiPanel& dialog = panel(scrim.object(), "ShopDialog", {0, 0, width, height}, PanelKind::Dialog);
    dialog.setAnchor({0.5f, 0.5f});
    dialog.setPosition({0, 0});
    eng::Object& d = dialog.object();
    label(d, "ShopTitle", {24, 20, width - 48, 48}, GameTexts::text(world, term::MenuShop), TextRole::Heading,
          eng::TextAlign::Center);
    eng::UiButton& close = iconButton(d, "ButtonShopClose", {width - 40, 44}, "close", ButtonKind::Danger, 48);
    close.addListener(shop, &UIShop::ButtonClose);

    for (int i = 0; i < static_cast<int>(dogs.size()); ++i) {
        PlayerInfo& dog = *dogs[static_cast<std::size_t>(i)];
        const std::string row = std::to_string(i + 1);
        // Index 5 falls in column 1 of row 1, so its card stands at x = 16 + 216 = 232 and y = 88
        // + 216 = 304.
        const float x = kGap + static_cast<float>(i % kColumns) * (kCardW + kGap);
        const float y = 88 + static_cast<float>(i / kColumns) * (kCardH + kGap);
        eng::Object& card = panel(d, "ShopRow" + row, {x, y, kCardW, kCardH}, PanelKind::Sunken).object();
        // The tint wraps round, so a ninth dog takes the first colour again.
        icon(card, "Look", {kCardW * 0.5f - 36, 12, 72, 72}, "paw", kDogTints[i % std::size(kDogTints)]);
        label(card, "Name", {8, 86, kCardW - 16, 30}, dog.GetPlayerName(), TextRole::Title, eng::TextAlign::Center);

        // The button object is named with the row number, counted from 1. ButtonBuy receives that
        // object.
        eng::UiButton& buy = button(card, row, {16, 128, kCardW - 32, 56}, "", ButtonKind::Primary, "coin");
        // Stays null if the button has no Caption child, and the null is still stored to keep the
        // lists in step.
        eng::UiLabel* price = nullptr;
        if (eng::Object* caption = buy.object().findChild("Caption")) price = caption->getComponent<eng::UiLabel>();
        eng::Ref<eng::Object> tag(buy.object());
        // Both captures are Refs, so a click does nothing once the shop or the button is gone.
        buy.onClick.add([ref = eng::Ref<UIShop>(shop), tag] {
            if (UIShop* s = ref.get(); s && tag) s->ButtonBuy(*tag);
        });

        // Covers the same rectangle as the buy button, so the two are meant to take turns.
        eng::Object& bought = panel(card, "Bought" + row, {16, 128, kCardW - 32, 56}, PanelKind::Pill).object();
        icon(bought, "Check", {12, 8, 40, 40}, "check", palette::success);
        eng::UiLabel& owned =
            label(bought, "Owned", {52, 0, kCardW - 96, 56}, GameTexts::text(world, term::ShopOwned), TextRole::Title);
        owned.color = palette::success;

        shop._allplayer.emplace_back(&dog);
        shop._allplayerprice.emplace_back(price);
        shop._allbutttonbuy.emplace_back(&buy.object());
        shop._alllabelbought.emplace_back(&bought);
    }
    scrim.object().setActive(false);
    shop.panelshop = &scrim.object();
    return shop;
}

} // namespace game
