/*
 * Names the keys under which the game's texts are looked up and declares the two calls that reach
 * them. Code passes a constant from the term namespace to GameTexts::text, which finds the World's
 * table through GameTexts::of and returns the wording as a string. The constants hold keys and not
 * wording, so a misspelt constant name fails to compile where a misspelt literal would not. Lists
 * in GameTexts gather the keys so that code can walk through them, and a new constant needs its
 * own entry there. Each list states its length, which has to grow along with it.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace eng {
// Forward declarations are enough here because both types appear only as references. Code that
// calls a method on the table returned by of() must include TextTable.hpp itself; code that uses
// text() alone needs the full type of neither.
class TextTable;
class World;
} // namespace eng

namespace game {

// Every player-facing term the game shows, in one place; the table has each one in every
// language (a test holds it to that).
namespace term {
// Each constant is a view of a string literal, which lives as long as the program, so a view may
// be stored or copied freely. Being inline, the constants can sit in a header included by many
// sources and still be one object each.
inline constexpr std::string_view GameTitle = "game.title";
inline constexpr std::string_view SplashTagline = "splash.tagline";
inline constexpr std::string_view MenuTagline = "menu.tagline";
inline constexpr std::string_view MenuPlay = "menu.play";
inline constexpr std::string_view MenuShop = "menu.shop";
inline constexpr std::string_view MenuSettings = "menu.settings";
inline constexpr std::string_view MenuQuitHint = "menu.quit_hint";
inline constexpr std::string_view Loading = "loading.title";
// The tips sit in an array, so code can choose one by index, 0 to 5. A seventh tip means raising
// the 6 here, adding LoadingTips[6] to kTerms and raising its 25, and writing the text in both
// languages.
inline constexpr std::array<std::string_view, 6> LoadingTips{"loading.tip.fed",   "loading.tip.bowls",
                                                             "loading.tip.floor", "loading.tip.video",
                                                             "loading.tip.grow",  "loading.tip.tv"};
inline constexpr std::string_view CoinsTitle = "coins.title";
// The coin range, 30 to 49, is spelled out inside the translated texts and not filled in from a
// number, so a change to the payout has to be made in the wording of each language too.
inline constexpr std::string_view CoinsOffer = "coins.offer";
inline constexpr std::string_view CoinsWatch = "coins.watch";
inline constexpr std::string_view TopBarLevel = "topbar.level";
// A different key from DayWord further down: this one is "topbar.day", that one is plain "Day".
// They are looked up separately, so changing the text of one leaves the other as it was.
inline constexpr std::string_view TopBarDay = "topbar.day";
inline constexpr std::string_view TopBarNextDay = "topbar.next_day";
// The prefixes shop and store are separate families of keys. This one belongs to shop, while the
// four constants after it belong to store, so take care which prefix a new key gets.
inline constexpr std::string_view ShopOwned = "shop.owned";
inline constexpr std::string_view StoreToys = "store.toys";
inline constexpr std::string_view StoreDecor = "store.decor";
inline constexpr std::string_view StoreMore = "store.more";
inline constexpr std::string_view StoreUse = "store.use";
// The living room's panels, prompts and guide. The dogs' own terms are their names ("DogA"),
// the names followed by "_D" (their descriptions) and "Day".
inline constexpr std::string_view DayWord = "Day";
// From here to the end of the namespace the constants are gathered in kIndoorTerms and not in
// kTerms. Adding one means adding it there as well and raising the 47.
inline constexpr std::string_view OverviewHint = "indoor.overview_hint";
inline constexpr std::string_view PanelEnergy = "indoor.energy";
inline constexpr std::string_view PanelInfo = "indoor.info";
inline constexpr std::string_view PanelKennel = "indoor.kennel";
inline constexpr std::string_view PanelPlay = "indoor.play";
inline constexpr std::string_view PanelSteer = "indoor.steer";
inline constexpr std::string_view PanelWalk = "indoor.walk";
inline constexpr std::string_view PanelWash = "indoor.wash";
inline constexpr std::string_view PanelRun = "indoor.run";
inline constexpr std::string_view PanelTalk = "indoor.talk";
inline constexpr std::string_view PanelMore = "indoor.more";
inline constexpr std::string_view PanelTools = "indoor.tools";
inline constexpr std::string_view InfoReward = "indoor.info.reward";
inline constexpr std::string_view InfoCollect = "indoor.info.collect";
inline constexpr std::string_view InfoRewardLater = "indoor.info.reward_later";
// Position matters: 0 is energy, 1 happy, 2 clean, 3 agility and 4 power. Code that indexes this
// array depends on that order, so append a new name at the end and do not sort the list.
inline constexpr std::array<std::string_view, 5> StatNames{
    "indoor.stat.energy", "indoor.stat.happy", "indoor.stat.clean", "indoor.stat.agility", "indoor.stat.power"};
inline constexpr std::string_view AlarmTitle = "indoor.alarm.title";
inline constexpr std::string_view AlarmText = "indoor.alarm.text";
inline constexpr std::string_view AlarmVideo = "indoor.alarm.video";
inline constexpr std::string_view AlarmLater = "indoor.alarm.later";
inline constexpr std::string_view UnlockText = "indoor.unlock";
inline constexpr std::string_view NextDayRefused = "indoor.next_day_refused";
inline constexpr std::string_view SteerBack = "indoor.steer_back";
inline constexpr std::string_view TreadmillText = "indoor.treadmill";
inline constexpr std::string_view VoiceTitle = "indoor.voice.title";
inline constexpr std::string_view VoiceText = "indoor.voice.text";
// The number in each key equals its index, so GuideCards[3] is "guide.3". Keep the two in step
// when a card is inserted, which means renumbering the keys after it.
inline constexpr std::array<std::string_view, 7> GuideCards{"guide.0", "guide.1", "guide.2", "guide.3",
                                                            "guide.4", "guide.5", "guide.6"};
// Kept out of GuideCards so that the array holds cards and nothing else, and its size stays the
// number of cards.
inline constexpr std::string_view GuideNext = "guide.next";
inline constexpr std::string_view TalkTitle = "talk.title";
inline constexpr std::string_view TalkHint = "talk.hint";
} // namespace term

// Has static members only and keeps no state of its own: the table belongs to the World that is
// passed in. Two Worlds therefore have separate tables, and each gets its own on its first lookup.
class GameTexts {
public:
    // The game's table, installed as a World service on first use.
    static eng::TextTable& of(eng::World& world);
    // Returns a string of its own, so the caller may keep or change it without touching the table.
    static std::string text(eng::World& world, std::string_view term);

    // These are the terms of the screens outside the living room, 25 in five rows of five. The
    // stated length guards one direction only: an entry too many fails to compile, while an entry
    // too few leaves an empty view at the end. Change the number and the entries together.
    static constexpr std::array<std::string_view, 25> kTerms{
        term::GameTitle,      term::SplashTagline,  term::MenuTagline,    term::MenuPlay,       term::MenuShop,
        term::MenuSettings,   term::MenuQuitHint,   term::Loading,        term::LoadingTips[0], term::LoadingTips[1],
        term::LoadingTips[2], term::LoadingTips[3], term::LoadingTips[4], term::LoadingTips[5], term::CoinsTitle,
        term::CoinsOffer,     term::CoinsWatch,     term::TopBarLevel,    term::TopBarDay,      term::TopBarNextDay,
        term::ShopOwned,      term::StoreToys,      term::StoreDecor,     term::StoreMore,      term::StoreUse};

    // The living room's panels, prompts and guide, and the talking room.
    static constexpr std::array<std::string_view, 47> kIndoorTerms{term::DayWord,
                                                                   term::OverviewHint,
                                                                   term::PanelEnergy,
                                                                   term::PanelInfo,
                                                                   term::PanelKennel,
                                                                   term::PanelPlay,
                                                                   term::PanelSteer,
                                                                   term::PanelWalk,
                                                                   term::PanelWash,
                                                                   term::PanelRun,
                                                                   term::PanelTalk,
                                                                   term::PanelMore,
                                                                   term::PanelTools,
                                                                   term::InfoReward,
                                                                   term::InfoCollect,
                                                                   term::InfoRewardLater,
                                                                   term::StatNames[0],
                                                                   term::StatNames[1],
                                                                   term::StatNames[2],
                                                                   term::StatNames[3],
                                                                   term::StatNames[4],
                                                                   term::AlarmTitle,
                                                                   term::AlarmText,
                                                                   term::AlarmVideo,
                                                                   term::AlarmLater,
                                                                   term::UnlockText,
                                                                   term::NextDayRefused,
                                                                   term::SteerBack,
                                                                   term::TreadmillText,
                                                                   term::VoiceTitle,
                                                                   term::VoiceText,
                                                                   term::GuideCards[0],
                                                                   term::GuideCards[1],
                                                                   term::GuideCards[2],
                                                                   term::GuideCards[3],
                                                                   term::GuideCards[4],
                                                                   term::GuideCards[5],
                                                                   term::GuideCards[6],
                                                                   term::GuideNext,
                                                                   term::TalkTitle,
                                                                   term::TalkHint,
                                                                   "DogA",
                                                                   "DogB",
                                                                   "DogC",
                                                                   "DogD",
                                                                   "DogE",
                                                                   "DogF"};
    // With "DogG", "DogH" and the eight descriptions.
    static constexpr std::array<std::string_view, 10> kDogTerms{"DogG",   "DogH",   "DogA_D", "DogB_D", "DogC_D",
                                                                "DogD_D", "DogE_D", "DogF_D", "DogG_D", "DogH_D"};
};

} // namespace game
