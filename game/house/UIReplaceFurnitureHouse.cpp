/*
 * Draws the house decoration panel, whose pages can be viewed but not picked or bought here.
 * Opening and paging come from the DecorationPanel methods, which call ChangeDecorationSprite to
 * redraw.
 */
#include "game/house/UIReplaceFurnitureHouse.hpp"

#include "engine/core/Object.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/ui/UIPLayer.hpp"

namespace game {

eng::Ref<UIReplaceFurnitureHouse> UIReplaceFurnitureHouse::instance;

void UIReplaceFurnitureHouse::onCreate() { instance = this; }

void UIReplaceFurnitureHouse::onDestroy() {
    // Clears the slot only if it still refers to this panel, not to a later one.
    if (instance == this) instance = nullptr;
}

// The house's variants are only shown: a press clicks and redraws.
void UIReplaceFurnitureHouse::ButtonSelect(eng::Object&) {
    AudioManager::PlayButtonClick();
    ChangeDecorationSprite();
}

void UIReplaceFurnitureHouse::ButtonUnLock(eng::Object&) {
    AudioManager::PlayButtonClick();
    ChangeDecorationSprite();
}

void UIReplaceFurnitureHouse::ChangeDecorationSprite() {
    const int page = current_decoration_tag;
    eng::ifLive(_kind_sprite, [page](eng::UiImage& marker) {
        marker.sprite = std::string("ExKind") + static_cast<char>('A' + page);
    });
    // Stops at the shorter list, so a name without a picture, or the reverse, is skipped. Page 1
    // appends "2" to each name.
    for (std::size_t i = 0; i < _Kind_Name.size() && i < _decoration_sprites.size(); ++i)
        eng::ifLive(_decoration_sprites[i],
                    [&](eng::UiImage& picture) { picture.sprite = _Kind_Name[i] + std::to_string(page + 1); });
}

} // namespace game
