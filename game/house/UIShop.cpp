#include "game/house/UIShop.hpp"

#include <charconv>

#include "engine/nav/NavAgent.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/ads/UIPanelTopAds.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {

namespace {
constexpr float kCloseDelay = 0.3f;
constexpr float kWalkOutDelay = 0.3f;

// The row number a buy button carries in its name; -1 when the name is not a number.
int rowOf(const std::string& name) {
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc{} || end != name.data() + name.size()) return -1;
    return number - 1;
}
} // namespace

eng::Ref<UIShop> UIShop::instance;

void UIShop::onCreate() { instance = this; }

void UIShop::onDestroy() {
    if (instance == this) instance = nullptr;
}

void UIShop::ButtonShop() {
    AudioManager::PlayButtonClick();
    eng::setActive(panelshop.get(), true);
    eng::ifLive(UIPanelTopAds::instance, [](UIPanelTopAds& ads) { ads.HideBanner(); });
}

void UIShop::ButtonClose() {
    AudioManager::PlayButtonClick();
    if (panelshop) startRoutine(hidePanelSoon());
    eng::ifLive(UIPanelTopAds::instance, [](UIPanelTopAds& ads) { ads.ShowBanner(); });
}

eng::Routine UIShop::hidePanelSoon() {
    co_await eng::seconds(kCloseDelay);
    eng::setActive(panelshop.get(), false);
}

void UIShop::ButtonBuy(eng::Object& tag) {
    AudioManager::PlayButtonGetCoin();
    const int row = rowOf(tag.name());
    PlayerInfo* dog = eng::refAt(_allplayer, row);
    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    if (!dog || !save) return;
    // An owned dog's row has no buy button; a stray press on it pays nothing.
    const int price = dog->GetPlayerPrice();
    if (!dog->IsBuy() && save->getCurrentCoin() >= price) {
        save->AddCurrentCoin(-price);
        dog->SetIsBuy(true);
        // The roster re-reads ownership, shows the new dog and re-points the current dog's index.
        eng::ifLive(PlayerIndoorManager::instance, [this, dog](PlayerIndoorManager& roster) {
            roster.InitPlayerVisible();
            startRoutine(walkOut(eng::Ref<eng::Object>(dog->object())));
        });
    }
    showRow(row);
}

eng::Routine UIShop::walkOut(eng::Ref<eng::Object> dog) {
    // The roster hands the dogs their agents back once they have settled on their slots.
    co_await eng::seconds(kWalkOutDelay);
    if (!dog) co_return;
    if (auto* agent = dog->getComponent<eng::NavAgent>(); agent && agent->enabled())
        agent->setDestination(dog->transform().position() + walk_out);
}

void UIShop::InitAllPlayerData() {
    for (int i = 0; i < static_cast<int>(_allplayer.size()); ++i) showRow(i);
}

void UIShop::showRow(int row) {
    PlayerInfo* dog = eng::refAt(_allplayer, row);
    if (!dog) return;
    if (eng::UiLabel* price = eng::refAt(_allplayerprice, row)) price->text = std::to_string(dog->GetPlayerPrice());
    const bool owned = dog->IsBuy();
    eng::setActive(eng::refAt(_allbutttonbuy, row), !owned);
    eng::setActive(eng::refAt(_alllabelbought, row), owned);
}

} // namespace game
