/*
 * Draws the kennel panel's seven cells for the current page and turns button presses into picks
 * and purchases. A press is mapped to a kind by KindOf, sent with the page number to
 * DogHouseManager, which applies it to the open kennel, and followed by a redraw that reads the
 * result back. The page number doubles as the variant number, so kPages and
 * DogHouse::kVariantCount have to stay equal.
 */
#include "game/house/UIReplaceFurintureDogHouse.hpp"

#include <charconv>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/house/DogHouse.hpp"
#include "game/house/DogHouseManager.hpp"
#include "game/ui/UIPLayer.hpp"

namespace game {

eng::Ref<UIReplaceFurintureDogHouse> UIReplaceFurintureDogHouse::instance;

void UIReplaceFurintureDogHouse::onCreate() { instance = this; }

void UIReplaceFurintureDogHouse::onDestroy() {
    if (instance == this) instance = nullptr;
}

int UIReplaceFurintureDogHouse::KindOf(const eng::Object& button) {
    const std::string& name = button.name();
    int kind = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), kind);
    // The whole name must be a number: "3" gives kind 3, "3x" stops before the end and is refused,
    // and "8" is out of range.
    if (error == std::errc{} && end == name.data() + name.size() && kind >= 1 && kind <= DogHouse::kKindCount)
        return kind;
    if (!warnedName_) {
        warnedName_ = true;
        world().log().warning("Kennel panel: button \"" + name + "\" names no decoration kind; press ignored.");
    }
    return 0;
}

void UIReplaceFurintureDogHouse::ButtonSelect(eng::Object& obj) {
    AudioManager::PlayButtonClick();
    if (const int kind = KindOf(obj))
        eng::ifLive(DogHouseManager::instance,
                    [&](DogHouseManager& m) { m.ChangeDogHouseDecoration(kind, current_decoration_tag); });
    // Redraws even when the press was refused or the coins fell short, so the cells show what is
    // actually saved.
    ChangeDecorationSprite();
}

void UIReplaceFurintureDogHouse::ButtonUnLock(eng::Object& obj) {
    AudioManager::PlayButtonClick();
    if (const int kind = KindOf(obj))
        eng::ifLive(DogHouseManager::instance,
                    [&](DogHouseManager& m) { m.BuyDogHouseDecoration(kind, current_decoration_tag); });
    ChangeDecorationSprite();
}

void UIReplaceFurintureDogHouse::ChangeDecorationSprite() {
    const int page = current_decoration_tag;
    eng::ifLive(_kind_sprite, [page](eng::UiImage& marker) {
        // Page 0 gives "ExKindA" and page 2 gives "ExKindC".
        marker.sprite = std::string("ExKind") + static_cast<char>('A' + page);
    });
    const DogHouseManager* manager = DogHouseManager::instance.get();
    for (int i = 0; i < DogHouse::kKindCount; ++i) {
        const int kind = i + 1;
        const auto slot = static_cast<std::size_t>(i);
        if (slot < _decoration_sprites.size() && slot < _Kind_Name.size())
            eng::ifLive(_decoration_sprites[slot],
                        [&](eng::UiImage& picture) { picture.sprite = _Kind_Name[slot] + std::to_string(page + 1); });
        eng::Object* cell = slot < _GirdList.size() ? _GirdList[slot].get() : nullptr;
        if (!cell) continue;
        eng::Object* tick = cell->findChild("Right");
        eng::Object* lock = cell->findChild("Lock");
        // Without a manager every cell counts as locked and its price reads 0.
        if (manager && manager->GetIsBuy(kind, page)) {
            eng::setActive(tick, manager->GetIsSelect(kind, page));
            eng::setActive(lock, false);
            continue;
        }
        eng::setActive(lock, true);
        eng::setActive(tick, false);
        // The price label is looked for beneath the lock's own "ButtonBuy" child; a cell lacking
        // either just shows no price.
        eng::Object* buy = lock ? lock->findChild("ButtonBuy") : nullptr;
        if (auto* price = buy ? buy->getComponentInChildren<eng::UiLabel>(true) : nullptr)
            price->text = std::to_string(manager ? manager->GetPrice(kind, page) : 0);
    }
}

} // namespace game
