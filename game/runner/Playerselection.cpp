/*
 * Runs the roster screen around one shared index, PlayerIndex. Buttons arrive by name in
 * OnButtonClick and either move that index through page or act on the dog it points at, and
 * refresh redraws the screen from it. Purchases live in the prefs, one key per dog, while
 * GameData::CurrentScenePlayer holds the dog that runs. Browsing leaves that value alone until
 * Select copies the index into it.
 */
#include "game/runner/Playerselection.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/MainMenuScreens.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/ShowCurrentPlayer.hpp"
#include "game/runner/TotalCoins.hpp"

namespace game {

namespace {
void show(const eng::Ref<eng::Object>& o, bool on) {
    eng::ifLive(o, [on](eng::Object& obj) { obj.setActive(on); });
}
// Dog 2 is stored under "isPlayer2Purchased". Changing this spelling would lose the purchases
// already saved.
std::string boughtKey(int index) { return "isPlayer" + std::to_string(index) + "Purchased"; }
} // namespace

// Dog 0 counts as bought without a stored key, so a player with empty prefs still has a dog to
// select.
bool Playerselection::IsBought(eng::Prefs& prefs, int index) {
    return index == 0 || prefs.getInt(boughtKey(index), 0) == 1;
}

void Playerselection::onEnable() {
    // The roster opens on the dog that runs.
    PlayerIndex = GameData::CurrentScenePlayer;
    // refresh indexes kRoster without a check, so an index outside the table falls back to dog 0
    // here.
    if (PlayerIndex < 0 || static_cast<std::size_t>(PlayerIndex) >= kRoster.size()) PlayerIndex = 0;
    refresh();
}

void Playerselection::refresh() {
    const RosterDog& dog = kRoster[static_cast<std::size_t>(PlayerIndex)];
    eng::ifLive(PlayerNameText, [&](eng::UiLabel& l) { l.text = dog.name; });
    eng::ifLive(PlayerPriceDisplayText,
                [&](eng::UiLabel& l) { l.text = dog.price == 0 ? "FREE " : std::to_string(dog.price); });
    const bool bought = IsBought(world().prefs(), PlayerIndex);
    show(playButton, bought);
    show(buyButton, !bought);
    show(SelectedSprite, PlayerIndex == GameData::CurrentScenePlayer);
    // Mesh slots follow the roster order. If the list is shorter than the roster, a dog past its
    // end shows no mesh.
    for (std::size_t i = 0; i < PlayerMeshObjs.size(); ++i) show(PlayerMeshObjs[i], static_cast<int>(i) == PlayerIndex);
}

void Playerselection::page(int step) {
    const float now = static_cast<float>(world().time().realtime());
    // Drops a step that comes less than 0.3 seconds after the last accepted one. Dropped steps do
    // not move the mark: of steps at 0, 0.2 and 0.35 seconds, the first and third count.
    if (lastSwipeTime >= 0 && now - lastSwipeTime < kPageSeconds) return;
    lastSwipeTime = now;
    const int last = static_cast<int>(kRoster.size()) - 1;
    // The roster does not wrap: Next on index 5 stays at 5, and Previous on 0 stays at 0.
    PlayerIndex = std::clamp(PlayerIndex + step, 0, last);
    refresh();
}

void Playerselection::OnButtonClick(const std::string& ButtonName) {
    runnerSound("Click");
    if (ButtonName == "Previous") {
        page(-1);
    } else if (ButtonName == "Next") {
        page(1);
    } else if (ButtonName == "Buy") {
        if (PlayerIndex < 1) return;
        const int price = kRoster[static_cast<std::size_t>(PlayerIndex)].price;
        // What the player has now, not what the label showed when the roster opened.
        if (TotalCoins::Balance() < price) {
            show(UnsufficentCoinsForPlayerselection, true);
            show(PlayerSelectionMenu, false);
            return;
        }
        world().prefs().setInt(boughtKey(PlayerIndex), 1);
        TotalCoins::Spend(price);
        show(playButton, true);
        show(buyButton, false);
    } else if (ButtonName == "Select") {
        // refresh hides the play button for a dog not yet bought, but this call works by name
        // alone, so ownership is checked again.
        if (!IsBought(world().prefs(), PlayerIndex)) return;
        world().prefs().setInt("SelectedPlayer", PlayerIndex);
        eng::ifLive(ShowCurrentPlayer::main, [](ShowCurrentPlayer& s) { s.ShowPlayer(PlayerIndex); });
        GameData::CurrentScenePlayer = PlayerIndex;
        show(SelectedSprite, true);
    } else if (ButtonName == "Back" || ButtonName == "BackMainPanel") {
        show(PlayerSelectionMenu, false);
        show(MainMenuParent, true);
        show(PlayersParent, true);
        // PlayerIndex may still point at a dog that was only browsed, so the menu gets the running
        // dog back.
        eng::ifLive(ShowCurrentPlayer::main, [](ShowCurrentPlayer& s) { s.ShowPlayer(GameData::CurrentScenePlayer); });
        MainMenuScreens::currentScreen = MenuScreens::MainMenu;
        eng::ifLive(GameController::Static, [](GameController& g) { g.currentGameState = RunnerGameState::Ready; });
    }
}

void Playerselection::SelectCat(const std::string& name) {
    // Takes one digit from 1 to 5 and turns it into a zero-based index, so "3" gives 2. An empty
    // or longer name changes nothing. This path skips the time limit in page.
    if (name.size() != 1 || name[0] < '1' || name[0] > '5') return;
    PlayerIndex = name[0] - '1';
    runnerSound("dog" + name);
    refresh();
    world().log().info("PlayerIndex = " + std::to_string(PlayerIndex));
}

} // namespace game
