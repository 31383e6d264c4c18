#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "game/frame/EventLinks.hpp"

namespace eng {
class UiLabel;
class UiProgressBar;
} // namespace eng

namespace game {

class PlayerInfo;

// The dog panel: the selected dog's name and energy, its care tools (brush, food, water,
// cleaning), the buttons that take it steering, out for a walk, to the washroom, to the runner
// and to a talk, the kennel decoration and the dog's info card with its coin reward. It hears
// of stock and stat changes while it is on show.
class UIPLayer : public eng::Clonable<UIPLayer> {
public:
    static eng::Ref<UIPLayer> instance;

    // The reward block shows from this day on.
    static constexpr int kRewardDay = 5;
    static constexpr float kInfoSeconds = 0.5f;

    eng::Ref<eng::UiLabel> _label_name;
    eng::Ref<eng::Object> _game_obj;
    std::string sceneback = "Scene_OutDoor";
    std::string sceneRunner = "Scene_Runner";
    eng::Ref<eng::Object> Item_SpriteA; // brush
    eng::Ref<eng::Object> Item_SpriteB; // food
    eng::Ref<eng::Object> Item_SpriteC; // water
    eng::Ref<eng::Object> Item_SpriteD; // cleaning
    eng::Ref<eng::UiProgressBar> energy;
    eng::Ref<eng::Object> PanelInfo;
    int rewardcoinnum = 0;
    eng::Ref<eng::Object> rewardcoin;

    // What the info card pays for these stats: the truncated sum of each stat's fifth part.
    static int RewardCoins(float happy, float clean, float agility, float power);

    void ShowPlayerName();
    void ChangeUIItem();
    void ButtonBack();
    void ButtonColor();
    void ButtonGame();
    void ButtonGameA();
    void ButtonGameB();
    void ButtonGameC();
    void ButtonGameD();
    void ButtonGameE();
    void ShowInfo();
    void InitInfo();
    void HideInfo();
    void EndCloseInfo();
    void ButtonGetRewardCoin();
    void ButtonShowUnLock();

    bool InfoOpen() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The current dog when it may go: with none, or with no energy left (which raises the alarm),
    // null.
    PlayerInfo* dogWithEnergy();
    void fillInfo(bool withSound);

    EventLinks links_;
};

} // namespace game
