#pragma once
#include <array>
#include <string>
#include <string_view>

namespace eng {
class TextTable;
class World;
} // namespace eng

namespace game {

// Every player-facing term the game shows, in one place; the table has each one in every
// language (a test holds it to that).
namespace term {
inline constexpr std::string_view GameTitle = "game.title";
inline constexpr std::string_view SplashTagline = "splash.tagline";
inline constexpr std::string_view MenuTagline = "menu.tagline";
inline constexpr std::string_view MenuPlay = "menu.play";
inline constexpr std::string_view MenuShop = "menu.shop";
inline constexpr std::string_view MenuSettings = "menu.settings";
inline constexpr std::string_view MenuQuitHint = "menu.quit_hint";
inline constexpr std::string_view Loading = "loading.title";
inline constexpr std::array<std::string_view, 6> LoadingTips{"loading.tip.fed",   "loading.tip.bowls",
                                                             "loading.tip.floor", "loading.tip.video",
                                                             "loading.tip.grow",  "loading.tip.tv"};
inline constexpr std::string_view CoinsTitle = "coins.title";
inline constexpr std::string_view CoinsOffer = "coins.offer";
inline constexpr std::string_view CoinsWatch = "coins.watch";
inline constexpr std::string_view TopBarLevel = "topbar.level";
inline constexpr std::string_view TopBarDay = "topbar.day";
inline constexpr std::string_view TopBarNextDay = "topbar.next_day";
inline constexpr std::string_view ShopOwned = "shop.owned";
inline constexpr std::string_view StoreToys = "store.toys";
inline constexpr std::string_view StoreDecor = "store.decor";
inline constexpr std::string_view StoreMore = "store.more";
inline constexpr std::string_view StoreUse = "store.use";
} // namespace term

class GameTexts {
public:
    // The game's table, installed as a World service on first use.
    static eng::TextTable& of(eng::World& world);
    static std::string text(eng::World& world, std::string_view term);

    static constexpr std::array<std::string_view, 25> kTerms{
        term::GameTitle,      term::SplashTagline,  term::MenuTagline,    term::MenuPlay,       term::MenuShop,
        term::MenuSettings,   term::MenuQuitHint,   term::Loading,        term::LoadingTips[0], term::LoadingTips[1],
        term::LoadingTips[2], term::LoadingTips[3], term::LoadingTips[4], term::LoadingTips[5], term::CoinsTitle,
        term::CoinsOffer,     term::CoinsWatch,     term::TopBarLevel,    term::TopBarDay,      term::TopBarNextDay,
        term::ShopOwned,      term::StoreToys,      term::StoreDecor,     term::StoreMore,      term::StoreUse};
};

} // namespace game
