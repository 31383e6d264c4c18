/*
 * Declares the store screen and the uniform way it addresses goods. Names, prices, bought and
 * selected states are all reached through two numbers, big for the category and small for the
 * place in it, so callers need not know whether a good is a ToyBase or a Decoration. The two kinds
 * sit in separate lists, and toyAt and decorationAt look up one kind each. The category buttons
 * all end in chooseCategory.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/care/ToyBase.hpp"
#include "game/frame/EventLinks.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/house/Decoration.hpp"

namespace game {

// The goods store: pick a category (1 toys, 2 house pieces, 3 an empty shelf), step through its
// goods with left and right, buy the one on show or, once bought, select it for this visit.
class ChangeStoreUI : public eng::Clonable<ChangeStoreUI> {
public:
    static eng::Ref<ChangeStoreUI> instance;
    // Being static, the name outlives any one store object and keeps its last value across scene
    // changes.
    static inline std::string Last_Scene_Name = "Scene_LivingRoom";

    std::vector<eng::Ref<ToyBase>> _alltoy;
    std::vector<eng::Ref<Decoration>> _alldecoration;
    eng::Ref<eng::UiButton> _select;
    eng::Ref<eng::UiSlider> _slider;
    eng::Ref<eng::UiImage> _thumb;
    eng::Ref<eng::Object> _buy;
    eng::Ref<eng::UiLabel> _buy_coin;
    eng::Ref<eng::UiLabel> _title_name;
    eng::Ref<eng::UiLabel> _current_coin;
    eng::Ref<eng::Object> _panel_down;
    // Starts at 0, which is outside the 1 to 3 that the category buttons pass.
    int current_big_tag = 0;
    int current_small_tag = 0;
    eng::AudioClipPtr _photo_audio;
    eng::Ref<eng::ParticleEmitter> _coin_effect;
    eng::Ref<ThirdPersonCameraRig> _camera;
    std::vector<eng::Ref<eng::Object>> _allplayer_position;
    // The select button's look: "Green" while the good on show is selected, "Red" otherwise.
    std::string select_sprite = "Red";

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void ButtonTop() { chooseCategory(1); }
    void ButtonDown() { chooseCategory(2); }
    void ButttonShoes() { chooseCategory(3); }
    void CLick_Right();
    void CLick_Left();
    void Click_Buy();
    void Click_Select();
    void ButtonCamera();
    void ButtonCoin();
    void BackScene();
    void ShowCoinEffect();
    void ChangeCurrentCoin(int coin);

    int GetGoodsLength(int big) const;
    std::string GetGoodsName(int big, int small) const;
    int GetGoodsPrice(int big, int small) const;
    bool GetGoodsIsBuy(int big, int small) const;
    void SetGoodsIsBuy(int big, int small);
    bool GetGoodsIsSelect(int big, int small) const;
    void SetGoodsIsSelect(int big, int small, bool value);
    void SetGoodsVisible(int big, int small);
    void ChangeItemOfCurrentLoader(int step);

private:
    void chooseCategory(int big);
    eng::Routine hideGoodsSoon();
    eng::Routine coinEffect();
    // The result is a plain pointer that keeps nothing alive, while the lists above hold Refs;
    // look the good up again rather than storing it.
    ToyBase* toyAt(int big, int small) const;
    Decoration* decorationAt(int big, int small) const;

    EventLinks links_;
};

} // namespace game
