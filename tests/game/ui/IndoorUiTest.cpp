/*
 * Exercises the indoor screens: panel switching, the dog's info card, energy and reward prompts,
 * guide cards, the back key, the talking room, texts and the coin counter. Most tests load a real
 * scene, call the methods behind the buttons and advance the clock past each delay before looking
 * at the panels. Scenes are registered before one is loaded, and preferences that affect the start
 * are written before that. The panels are reached through static instances and the balance through
 * the shared save manager, so a test compares against the values it read or set itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/TextTable.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiDragItem.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/content/GameTexts.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/FlowWorld.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/IndoorPanels.hpp"
#include "game/ui/UIBackKey.hpp"
#include "game/ui/UICoinCounter.hpp"
#include "game/ui/UIGuide.hpp"
#include "game/ui/UIIndoorManager.hpp"
#include "game/ui/UIPLayer.hpp"
#include "game/ui/UIPaompt.hpp"
#include "game/ui/UISceneTalking.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// Fetches the manager on each call, so no pointer to it is kept from one test world to the next.
GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }

// The living room with the first-run cards seen (unless asked for) and DogA picked.
struct Room {
    eng::test::TestWorld w;
    explicit Room(bool guideSeen = true, bool pick = true) {
        // The flags are written before the scene loads, so the guide finds them when it starts and
        // no card opens over the room.
        if (guideSeen)
            for (int n = 0; n < UIGuide::kCards; ++n) w->prefs().setInt(UIGuide::FlagKey(n), 1);
        registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.advance(2.1);
        if (pick) {
            GameIndoorControl::instance->SetGameMapModelToSlectPlayerModel(0, false);
            // Gives the change to dog mode time to finish, so tests do not meet half-switched
            // panels.
            w.advance(1.7);
        }
    }
    // The mode is static and outlives the world; without the reset the next test would begin in
    // dog mode.
    ~Room() { GameIndoorControl::_currentModel = GameModel::MapModel; }
    // Needs a picked dog, as the current player is dereferenced unchecked. Take the reference
    // before a test clears the current player.
    PlayerInfo& dog() { return *PlayerIndoorManager::instance->GetCurrentPlayer(0)->info; }
    UIPLayer& panel() { return *UIPLayer::instance; }
    eng::Object& shown(const char* name) { return *w->find(name); }
};

// Each switch hides at once and shows after its own wait; a later switch does not call an
// earlier wait off, so the dog panel asked for with 1.5 s still comes in over dog control.
TEST(UIIndoorManager, PanelTableWithOverlappingDelays) {
    eng::test::TestWorld w;
    eng::Object& root = w->createObject("Root");
    // Plain objects take the place of the panels, so only the manager's switching and its waits
    // are under test, without a scene around them.
    auto& m = root.addComponent<UIIndoorManager>();
    auto panel = [&](const char* name, bool on) {
        eng::Object& o = w->createObject(name, &root);
        o.setActive(on);
        return &o;
    };
    m._uimain = panel("Main", true);
    m._uiplayer = panel("Player", false);
    m._uiplayermove = panel("Move", false);
    m._uicontrolpad = panel("Pad", false);
    m._uivoicestate = panel("Voice", true);
    m._coinmanager = panel("Coins", true);
    m._coinrewardmanager = panel("Rewards", true);
    w.step();
    // One digit for each panel in a fixed order: main, dog panel, dog control, pad, voice, coins,
    // rewards. "0011010" therefore means that control, pad and coins are on.
    auto state = [&] {
        std::string s;
        for (auto* r : {&m._uimain, &m._uiplayer, &m._uiplayermove, &m._uicontrolpad, &m._uivoicestate, &m._coinmanager,
                        &m._coinrewardmanager})
            s += (*r)->activeSelf() ? '1' : '0';
        return s;
    };
    m.SetUIPlayerVisible(1.5f);
    EXPECT_EQ(state(), "0000000") << "everything else goes at once";
    w.advance(0.5);
    // Called 0.5 s into the dog panel's wait of 1.5 s. The coins come on in the same call, while
    // control and pad wait for their own delay.
    m.SetUIPlayerMoveVisible();
    EXPECT_EQ(state(), "0000010");
    w.advance(0.45);
    EXPECT_EQ(state(), "0011010") << "control panel and pad after 0.4 s";
    // Now 0.5 + 0.45 + 0.6 = 1.55 s after the dog panel was asked for, just past its 1.5 s.
    w.advance(0.6);
    EXPECT_EQ(state(), "0111010") << "the dog panel's own wait still ends";
    // With false the rewards come on at once in place of the coins, and the main panel follows
    // within 0.55 s.
    m.SetUIMainVisibleCall(false);
    EXPECT_EQ(state(), "0000001");
    w.advance(0.55);
    EXPECT_EQ(state(), "1000001");
}

// The sign is settled on the value before truncation: -0.1 gives "0" without a plus, while 0.4 and
// 0 both give "+0". Whole parts are cut and not rounded, so 2.9 reads "+2" and -3.5 reads "-3".
TEST(UIPaompt, BadgeTextTruncatesTowardZero) {
    const std::pair<float, const char*> cases[] = {{5, "+5"},  {2.9f, "+2"},  {0, "+0"},     {-0.1f, "0"}, {-0.9f, "0"},
                                                   {-1, "-1"}, {-3.5f, "-3"}, {100, "+100"}, {0.4f, "+0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(UIPaompt::BadgeText(value), text) << value;
}

// The expected numbers match a fifth of the four stats together: 400 gives 80, and 399.6 gives
// 79.92, paid as 79. Truncating each stat's share first would turn the second case into 4 times
// 19, or 76.
TEST(UIPLayer, RewardIsTheTruncatedSum) {
    EXPECT_EQ(UIPLayer::RewardCoins(100, 100, 100, 100), 80);
    EXPECT_EQ(UIPLayer::RewardCoins(99.9f, 99.9f, 99.9f, 99.9f), 79);
    EXPECT_EQ(UIPLayer::RewardCoins(4.9f, 5, 5, 5), 3) << "the sum is truncated, not each part";
    EXPECT_EQ(UIPLayer::RewardCoins(0, 0, 0, 0), 0);
}

// The card shows the reward from day 5; the press works it out again from the dog as it is
// then, pays once and starts the dog over at day 0.
TEST(UIPLayer, InfoCardRewardByDay) {
    struct Case {
        int day;
        bool withDog;
        bool statsChangeWhileOpen;
        bool blockShown;
        int paid;
    };
    // In order: a day too early, a normal payout, a dog that is gone by the time of the press, and
    // stats that drop while the card is open. In the last row 4 times 50 makes 200 and pays 40,
    // although the card was opened with stats worth 80.
    const Case cases[] = {
        {4, true, false, false, 0}, {5, true, false, true, 80}, {5, false, false, true, 0}, {7, true, true, true, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        Room r;
        PlayerInfo& dog = r.dog();
        // Stats live in the preferences under the dog's name plus the stat's name, so they can be
        // set without going through the dog. They have to be in place before the card opens.
        for (const char* stat : {"Happy", "Clean", "Agility", "Power"})
            r.w->prefs().setFloat(dog.PlayerName + stat, 100);
        r.w->prefs().setInt(dog.PlayerName + "Day", c.day);
        r.panel().ShowInfo();
        r.w.advance(0.6);
        EXPECT_EQ(r.panel().rewardcoin->activeSelf(), c.blockShown);
        if (c.statsChangeWhileOpen)
            for (const char* stat : {"Happy", "Clean", "Agility", "Power"})
                r.w->prefs().setFloat(dog.PlayerName + stat, 50);
        // Clears the current dog only after the card has opened, so the reward block is on show
        // but the press finds nobody to pay for.
        if (!c.withDog) PlayerIndoorManager::instance->SetCurrentPLayer(-1, false);
        // The payout is measured as a difference, so the starting balance does not matter.
        const int before = save().getCurrentCoin();
        r.panel().ButtonGetRewardCoin();
        r.panel().ButtonGetRewardCoin(); // a second press pays nothing more
        EXPECT_EQ(save().getCurrentCoin() - before, c.paid);
        if (c.paid > 0) {
            EXPECT_EQ(dog.Day(), 0);
            EXPECT_FALSE(r.panel().rewardcoin->activeSelf());
        }
    }
}

// Food drags only with stock left and the dog not fed; water whenever there is stock.
TEST(UIPLayer, ToolsDragByStockAndNeeds) {
    Room r;
    // The tools come in slot order: 0 the brush, 1 the food, 2 the water, 3 the cleaning tool.
    const auto tools = dogPanelTools(r.w.world());
    for (eng::Object* tool : tools) ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tools[1]->tag(), "ButtonDownB");
    auto drags = [&](int i) {
        return tools[static_cast<std::size_t>(i)]->getComponent<eng::UiDragItem>()->interactable;
    };
    EXPECT_TRUE(drags(1));
    r.dog().SetIsFood(true);
    r.dog().SetIsWater(true);
    save().SaveCurrentWater(1);
    // The stock and the dog's needs were changed behind the panel's back, so it is told to refresh
    // before the slots are read.
    r.panel().ChangeUIItem();
    EXPECT_FALSE(drags(1)) << "fed";
    EXPECT_TRUE(drags(2)) << "water stays draggable after drinking";
    // The water slot carries its mark once the dog has drunk, yet the tool can still be dragged.
    EXPECT_TRUE(r.w->find("Item_SpriteC")->findChild("Right")->activeSelf());
    save().SaveCurrentWater(0);
    r.panel().ChangeUIItem();
    EXPECT_FALSE(drags(2));
    EXPECT_TRUE(drags(0) && drags(3)) << "brush and cleaning are never touched";
}

// Energy 0: activities A to D raise the alarm and go nowhere; the talk still works. The coin
// refill charges 100 once, fills the dog and the card leaves.
TEST(UIPaompt, EnergyGateAndCoinRefillChargeOnce) {
    Room r;
    r.w->prefs().setFloat(r.dog().PlayerName + "Energy", 0);
    // Pointers to the four button methods let one loop hold each activity to the same gate.
    for (void (UIPLayer::*button)() :
         {&UIPLayer::ButtonGameA, &UIPLayer::ButtonGameB, &UIPLayer::ButtonGameC, &UIPLayer::ButtonGameD}) {
        (r.panel().*button)();
        // The card needs time to come in and again to leave, so both checks wait 0.7 s.
        r.w.advance(0.7);
        ASSERT_NE(UIPaompt::instance->ShownAlarm(), nullptr);
        // Still in dog mode, which shows that the activity did not start behind the alarm.
        EXPECT_EQ(GameIndoorControl::_currentModel, GameModel::SelectPlayerModel);
        UIPaompt::instance->ButtonClose();
        r.w.advance(0.7);
        EXPECT_EQ(UIPaompt::instance->ShownAlarm(), nullptr) << "closing only removes the card";
    }
    // Raising and closing the alarm four times must not have given the dog any energy.
    EXPECT_EQ(r.dog().Energy(), 0);
    r.panel().ButtonGameA();
    r.w.advance(0.7);
    // 150 less one charge of 100 leaves 50. The second press comes in the same instant, before the
    // card has had time to leave.
    save().SaveCurrentCoin(150);
    UIPaompt::instance->ButtonCoinFull();
    UIPaompt::instance->ButtonCoinFull();
    EXPECT_EQ(save().getCurrentCoin(), 50);
    EXPECT_EQ(r.dog().Energy(), r.dog().defaultenergy);
    r.w.advance(0.7);
    EXPECT_EQ(UIPaompt::instance->ShownAlarm(), nullptr);
}

// Without a dog to fill there is no charge and the card stays.
TEST(UIPaompt, NoDogNoCharge) {
    Room r(true, false);
    // The card is raised directly, since no dog is picked whose empty energy could bring it up.
    UIPaompt::instance->ShowPromptAlerm(1);
    r.w.advance(0.7);
    // 300 coins would cover the charge of 100, so only the absent dog can be what holds it back.
    save().SaveCurrentCoin(300);
    UIPaompt::instance->ButtonCoinFull();
    EXPECT_EQ(save().getCurrentCoin(), 300);
    EXPECT_NE(UIPaompt::instance->ShownAlarm(), nullptr);
}

// A rewarded video fills the dog once, only for its own placement and only when watched to
// the end; a skipped one leaves the card.
TEST(UIPaompt, VideoRefillOnlyForItsOwnFinishedVideo) {
    // Uses the flow world and not Room because the test has to decide how a video ends. Scene, dog
    // and waits are therefore set up by hand.
    test::FlowWorld f;
    f.startIn("Scene_LivingRoom");
    f.startAds(false);
    f.sdk->setReady("rewardedVideo", true);
    f.w.advance(2.1);
    GameIndoorControl::instance->SetGameMapModelToSlectPlayerModel(0, false);
    f.w.advance(1.7);
    PlayerInfo& dog = *PlayerIndoorManager::instance->GetCurrentPlayer()->info;
    f.w->prefs().setFloat(dog.PlayerName + "Energy", 0);
    UIPaompt& p = *UIPaompt::instance;
    p.ShowPromptAlerm(1);
    f.w.advance(0.7);
    p.ButtonVideoFull();
    f.sdk->finish("rewardedVideo", eng::AdShowResult::Skipped);
    EXPECT_EQ(dog.Energy(), 0);
    EXPECT_NE(p.ShownAlarm(), nullptr);
    // This one was watched to the end but carries another placement name, so the name alone has to
    // turn it away.
    p.OnVideoAdFinished("video", eng::AdShowResult::Finished); // someone else's video
    EXPECT_EQ(dog.Energy(), 0);
    // Made ready once more, so that the second press has a video to show.
    f.sdk->setReady("rewardedVideo", true);
    p.ButtonVideoFull();
    // Without a video under way the finish below would prove nothing, so the test stops here if
    // the press did not start one.
    ASSERT_TRUE(p.RewardVideoShow);
    f.sdk->finish("rewardedVideo", eng::AdShowResult::Finished);
    p.OnVideoAdFinished("rewardedVideo", eng::AdShowResult::Finished); // a repeat pays nothing more
    EXPECT_EQ(dog.Energy(), dog.defaultenergy);
    // There is no Room here to put the static mode back, so the test does it itself.
    GameIndoorControl::_currentModel = GameModel::MapModel;
}

// A badge of a stat already on show is not shown again; every badge ends hidden.
TEST(UIPaompt, BadgesAreNeverStuck) {
    Room r;
    // The first argument picks the badge, 2 being Happy, and the second is the change it shows.
    ScreenRequests::StatPrompt.raise(2, 5);
    eng::Object* happy = r.shown("UIPaompt").findChild("Prompt/Happy");
    ASSERT_TRUE(happy->activeSelf());
    EXPECT_EQ(happy->getComponentInChildren<eng::UiLabel>()->text, "+5");
    r.w.advance(0.5);
    // Comes half a second in, while the badge is still up, so the -3 is dropped and the text stays
    // "+5".
    ScreenRequests::StatPrompt.raise(2, -3);
    EXPECT_EQ(happy->getComponentInChildren<eng::UiLabel>()->text, "+5");
    // 1.7 s after the first raise; the ignored one must not have left the badge standing.
    r.w.advance(1.2);
    EXPECT_FALSE(happy->activeSelf());
    UIPaompt::instance->ShowPaomptBg();
    UIPaompt::instance->ShowPromptUnLock();
    // Long enough for both the background and the unlock prompt to run out by themselves, with
    // nobody closing them.
    r.w.advance(5);
    EXPECT_FALSE(r.w->find("UIPaompt")->findChild("PromptUnLock/UnLock")->activeSelf());
    EXPECT_FALSE(r.w->find("UIPaompt")->findChild("Camera")->activeSelf());
}

// The overview's chain on a fresh install, the dog panel's with its delays, and no card twice
// after a restart (a store file shared by two runs).
TEST(UIGuide, ChainsOnTheClockAndNeverShowsACardTwice) {
    const std::string file = testing::TempDir() + "guide-prefs.sqlite";
    // Removes what an aborted run may have left, since old flags would keep the first cards from
    // showing.
    std::remove(file.c_str());
    {
        // A plain world and not Room, because Room marks the cards as seen. The inner scope ends
        // this world before the second one opens the same file.
        eng::test::TestWorld w(file);
        registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.advance(1);
        UIGuide& g = *UIGuide::instance;
        // Cards 0 to 2 follow each other on the tap itself, with no time passing in between; the
        // third tap ends the chain.
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(g.CurentGuideTag, n);
            g.ButtonTapNext();
        }
        EXPECT_FALSE(g.CardShown());
        // Card 3 leads on to card 5 after a second, bracketed by checks at 0.9 s and 1.1 s. Hiding
        // card 5 brings card 6 after two seconds, bracketed at 1.9 s and 2.1 s.
        g.ShowGuide3();
        g.ButtonTapNext();
        w.advance(0.9);
        EXPECT_FALSE(g.CardShown()) << "card 5 waits a second";
        w.advance(0.2);
        EXPECT_EQ(g.CurentGuideTag, 5);
        g.HideGuide5();
        w.advance(1.9);
        EXPECT_FALSE(g.CardShown());
        w.advance(0.2);
        EXPECT_EQ(g.CurentGuideTag, 6);
        // Writes the flags out to the file while card 6 is still open and untapped, so the second
        // run finds it unseen.
        w->prefs().flush();
    }
    eng::test::TestWorld w(file);
    registerGameScenes(w.world());
    w.loadNow("Scene_LivingRoom");
    w.advance(2);
    UIGuide& g = *UIGuide::instance;
    EXPECT_FALSE(g.CardShown()) << "the overview's cards were seen";
    for (int n : {0, 1, 2, 3, 5}) EXPECT_TRUE(g.Seen(n)) << n;
    EXPECT_FALSE(g.Seen(6)) << "card 6 was still open";
    // Card 4 was not part of the first run, so it may still open once here.
    g.ShowGuide4();
    EXPECT_TRUE(g.CardShown());
    g.ButtonTapNext();
    g.ShowGuide4();
    EXPECT_FALSE(g.CardShown()) << "a second call after it was seen does nothing";
    std::remove(file.c_str());
}

// Escape: a dialog first, then one mode back.
TEST(UIBackKey, ClosesTheTopmostDialogFirst) {
    Room r;
    r.panel().ShowInfo();
    r.w.advance(0.6);
    // The back key closes one layer for each call and reports which: the info card first, then dog
    // mode. The wait between the calls lets the card finish closing, or it would still count as
    // open.
    UIBackKey& back = *r.w->findObjectOfType<UIBackKey>();
    EXPECT_EQ(back.Back(), UIBackKey::Action::Info);
    r.w.advance(0.6);
    EXPECT_FALSE(r.panel().InfoOpen());
    EXPECT_EQ(back.Back(), UIBackKey::Action::Mode);
    r.w.advance(0.1);
    EXPECT_FALSE(r.shown("IndoorHud").findChild("UIPlayer")->activeSelf());
}

TEST(UISceneTalking, CoinLabelKeepsTheValueFromTheStart) {
    eng::test::TestWorld w;
    registerGameScenes(w.world());
    w.loadNow("Scene_Talking");
    w.step(2);
    ASSERT_TRUE(UISceneTalking::instance);
    EXPECT_EQ(UISceneTalking::instance->_current_coin->text, std::to_string(save().getCurrentCoin()));
    save().AddCurrentCoin(25);
    w.step(2);
    // The balance has grown by 25, so taking 25 off again gives the amount from the start, which
    // the label must still show.
    EXPECT_EQ(UISceneTalking::instance->_current_coin->text, std::to_string(save().getCurrentCoin() - 25));
    UISceneTalking::instance->BackScene();
    w.advance(3);
    EXPECT_EQ(w->activeSceneName(), "Scene_LivingRoom");
    // The log covers the loading of both scenes and the way back between them.
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

// A language flag wins over the environment. Otherwise the locale decides: "de_AT.UTF-8" gives
// German despite the different country, and a language without texts, such as French, or no locale
// at all falls back to English.
TEST(GameTexts, LanguageFromTheFlagElseTheEnvironment) {
    EXPECT_EQ(GameTexts::PickLanguage("de", "en_US.UTF-8"), "de");
    EXPECT_EQ(GameTexts::PickLanguage("", "de_AT.UTF-8"), "de");
    EXPECT_EQ(GameTexts::PickLanguage("", "fr_FR"), "en");
    EXPECT_EQ(GameTexts::PickLanguage("", ""), "en");
    eng::test::TestWorld w;
    eng::TextTable& table = GameTexts::of(w.world());
    for (const auto* list : {&GameTexts::kIndoorTerms})
        for (std::string_view term : *list) {
            // An empty term could hide a forgotten entry, so it is refused before the lookup in
            // both languages.
            EXPECT_FALSE(term.empty());
            for (const char* lang : {"en", "de"}) EXPECT_TRUE(table.has(lang, term)) << lang << " " << term;
        }
    for (std::string_view term : GameTexts::kDogTerms)
        for (const char* lang : {"en", "de"}) EXPECT_TRUE(table.has(lang, term)) << lang << " " << term;
}

// Every label of the room's panels and the talking room fits its box in both languages and
// both window shapes: one line within its width, wrapped text within its height.
TEST(IndoorLayout, NoTextWiderThanItsBox) {
    for (const char* lang : {"en", "de"})
        for (const char* scene : {"Scene_LivingRoom", "Scene_Talking"}) {
            SCOPED_TRACE(std::string(lang) + " " + scene);
            eng::test::TestWorld w;
            registerGameScenes(w.world());
            // The language is set before the scene loads, so the labels come up with the texts
            // that are to be measured.
            ASSERT_TRUE(GameTexts::of(w.world()).setLanguage(lang));
            w.loadNow(scene);
            w.step(2);
            const eng::FontMetrics& metrics = eng::UiSystem::fontMetrics(w.world());
            int checked = 0;
            // The list serves both scenes; a canvas that the loaded scene does not have is
            // skipped.
            for (const char* canvas : {"IndoorHud", "IndoorDialogs", "UIPaompt", "UIGuide", "TalkingBar"}) {
                eng::Object* root = w->find(canvas);
                if (!root) continue;
                // Passing true takes in labels on hidden panels too, so closed dialogs are
                // measured without being opened.
                for (eng::UiLabel* l : root->getComponentsInChildren<eng::UiLabel>(true)) {
                    if (l->text.empty()) continue;
                    ++checked;
                    const float width = l->size.x, height = l->size.y;
                    // Wrapped text is limited by height, its line count times the line height, but
                    // each line is still checked for width because a single long word cannot be
                    // broken at a space. The extra 1 allows for rounding.
                    if (l->wrap) {
                        const auto lines = l->layoutLines(l->fontSize, metrics);
                        EXPECT_LE(static_cast<float>(lines.size()) * metrics.lineHeight(l->fontSize), height + 1)
                            << l->object().name() << ": " << l->text;
                        for (const std::string& line : lines)
                            EXPECT_LE(metrics.textWidth(line, l->fontSize, l->bold), width + 1) << line;
                    } else {
                        EXPECT_LE(l->preferredWidth(), width + 1) << l->object().name() << ": " << l->text;
                    }
                }
            }
            // Guards against an empty run: if the canvases were renamed, the loop would find
            // nothing and pass without measuring.
            EXPECT_GT(checked, 2);
        }
}

} // namespace
} // namespace game

namespace game {
namespace {

// Coins gained count up on the top bar's counter while a few coins fly into it.
TEST(UICoinCounter, GainsCountUpAndCoinsFly) {
    Room r;
    eng::UiLabel& counter = *r.w->find("CoinLabel")->getComponent<eng::UiLabel>();
    const int before = save().getCurrentCoin();
    save().AddCurrentCoin(60);
    // A few frames in, the count has to be strictly between the old and the new balance, which
    // rules out a label that jumps straight to the end.
    r.w.step(6);
    const int midway = std::stoi(counter.text);
    EXPECT_GT(midway, before);
    EXPECT_LT(midway, before + 60);
    int flying = 0;
    // Each comparison adds 0 or 1, so children of other names do not count.
    for (eng::Object* o : r.w->find("Coins")->children()) flying += o->name() == "FlyingCoin";
    EXPECT_EQ(flying, UICoinCounter::kFlyingCoins);
    r.w.advance(1.2);
    EXPECT_EQ(counter.text, std::to_string(before + 60));
    EXPECT_EQ(r.w->find("FlyingCoin"), nullptr) << "the coins are gone once they land";
}

} // namespace
} // namespace game
