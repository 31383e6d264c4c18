#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/runner/RunnerTypes.hpp"

namespace eng {
class UiLabel;
}

namespace game {

class PlayerController;

// The runner's menu layer around the run: the main menu and its panels (roster, store,
// missions, settings, worlds, exit), the back key, and the start of a run from the menu.
class MainMenuScreens : public eng::Clonable<MainMenuScreens> {
public:
    static eng::Ref<MainMenuScreens> Static;
    static inline MenuScreens currentScreen = MenuScreens::MainMenu;

    bool isShowAds = false;
    eng::Ref<eng::Object> MainMenuParent, LoadingMenuParent, UnSufficentCoinsMenuParent, StoreMenuParent,
        missionsParent, SettingParent, ExitParent, HudMenuParent, PauseMenuParent, GameEndMenuParent,
        ContinueScreeParent, UnSufficentCoisGameOverParent, PlayerSelectParent, UnSufficentCoinsForPlayerSelect,
        PlayersParent, WorldSelectParent, WorldBuyButton;
    eng::Ref<eng::Object> TotalCoinsParent;           // the runner's coin label, up while the menus are
    std::vector<eng::Ref<eng::UiLabel>> missionLines; // what is left of each mission
    eng::Ref<eng::Object> TutorialsParent;            // its tutorial decides, when enabled, whether to teach
    eng::Ref<PlayerController> PC;
    eng::Ref<eng::Object> CurvedController;
    std::string MoreAppsUrl = "https://play.google.com/store/apps/developer?id=PetGame";

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onUpdate() override;

    void OnButtunClick(const std::string& ButtonName);
    void SelectWorld(const std::string& num);
    void BuyLockWorld(const std::string& pricestr);
    void GameStart();
    void ReadyGo();
    void OnRespwan();
    // What the menu's share button sends (its own wording, apart from the in-run one).
    static std::string ShareText();

private:
    void startRun();
    void ShowHud();
    void PlayAgainGo();
    void showMainMenu();
    void showMissions();
    void openLink(const std::string& url);
    void share();
};

} // namespace game
