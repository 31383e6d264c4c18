/*
 * Drives the kennel decoration panel through its button methods and checks the sprites, ticks,
 * locks, prices and balance that result. The Panel fixture adds a panel of seven cells to the two
 * kennels and opens the first kennel before a test acts. A test calls ShowPanel first; the page
 * buttons then choose one of three variants, and the buy and select buttons pass their own object,
 * whose name gives the kind. The last test puts the house's panel beside the same kennels and
 * checks that it lets the player browse without paying.
 */
#include "game/house/UIReplaceFurintureDogHouse.hpp"

#include <gtest/gtest.h>

#include <string>

#include "Kennels.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/house/UIReplaceFurnitureHouse.hpp"

namespace game {
namespace {

// The kennels with the decoration panel as a scene lays it out, the dog panel beside it.
struct Panel : test::Kennels {
    UIReplaceFurintureDogHouse* ui = nullptr;
    eng::Object* dogPanel = nullptr;
    // Both are indexed by kind minus one, so index 6 is the button named "7". The world owns the
    // objects.
    std::vector<eng::Object*> selects, buys;

    Panel() {
        eng::Object& root = w->createObject("KennelPanel");
        ui = &root.addComponent<UIReplaceFurintureDogHouse>();
        eng::Object& camera = w->createObject("Camera", &root);
        eng::Object& panel = w->createObject("Panel", &camera);
        dogPanel = &w->createObject("DogPanel");
        ui->_uipanelplayer = dogPanel;
        ui->_panel = &panel;
        ui->_kind_sprite = &w->createObject("Marker", &panel).addComponent<eng::UiImage>();
        ui->_coin_label = &w->createObject("Coins", &panel).addComponent<eng::UiLabel>();
        // Cells are added in the order of their kinds, which is what makes index kind - 1 right in
        // the panel's lists and in the helpers below.
        for (int kind = 1; kind <= 7; ++kind) {
            eng::Object& cell = w->createObject("Cell" + std::to_string(kind), &panel);
            ui->_decoration_sprites.emplace_back(&w->createObject("Picture", &cell).addComponent<eng::UiImage>());
            selects.push_back(&w->createObject(std::to_string(kind), &cell));
            w->createObject("Right", &cell);
            eng::Object& lock = w->createObject("Lock", &cell);
            // The buy button has the same name as the select button, because the panel reads the
            // kind from either. The holder keeps the two from being siblings with one name.
            eng::Object& buyHolder = w->createObject("ButtonBuy", &lock);
            eng::Object& buy = w->createObject(std::to_string(kind), &buyHolder);
            buy.addComponent<eng::UiLabel>();
            buys.push_back(&buy);
            ui->_GirdList.emplace_back(&cell);
        }
        // Hidden at first, so a test can see that ShowPanel is what turns it on.
        panel.setActive(false);
        w.step();
        // The pages are about the kennel that is open, so dog 0's door is opened and given 1.05 s
        // before a test shows the panel.
        manager->OpenDoor(0);
        w.advance(1.05);
    }
    // Takes kinds 1 to 7 without a check; 0 would turn into a huge index.
    eng::Object& cell(int kind) { return *ui->_GirdList[static_cast<std::size_t>(kind - 1)]; }
    bool on(int kind, const char* child) { return cell(kind).findChild(child)->activeSelf(); }
    std::string price(int kind) { return buys[static_cast<std::size_t>(kind - 1)]->getComponent<eng::UiLabel>()->text; }
    std::string picture(int kind) { return ui->_decoration_sprites[static_cast<std::size_t>(kind - 1)]->sprite; }
};

TEST(UIReplaceFurintureDogHouse, ShowsTheOpenKennelsPagesWithTicksLocksAndPrices) {
    Panel p;
    p.ui->ShowPanel();
    EXPECT_FALSE(p.dogPanel->activeSelf());
    EXPECT_TRUE(p.ui->_panel->activeSelf());
    EXPECT_EQ(p.ui->_kind_sprite->sprite, "ExKindA");
    EXPECT_EQ(p.picture(1), "goudiban_1");
    EXPECT_EQ(p.picture(4), "goupen_food1");
    // The first variant of each kind is owned and picked without a purchase, hence a tick and no
    // lock in each cell.
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_TRUE(p.on(kind, "Right")) << kind;
        EXPECT_FALSE(p.on(kind, "Lock")) << kind;
    }
    p.ui->ButtonDown();
    EXPECT_EQ(p.ui->_kind_sprite->sprite, "ExKindB");
    EXPECT_EQ(p.picture(5), "goupen_water2");
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_TRUE(p.on(kind, "Lock")) << kind;
        EXPECT_FALSE(p.on(kind, "Right")) << kind;
        EXPECT_EQ(p.price(kind), "400");
    }
    // Buying with exactly the price: owned, picked, ticked, and the first page's tick moves.
    p.save().SaveCurrentCoin(400);
    p.ui->ButtonUnLock(*p.buys[6]);
    EXPECT_EQ(p.save().getCurrentCoin(), 0);
    EXPECT_FALSE(p.on(7, "Lock"));
    EXPECT_TRUE(p.on(7, "Right"));
    // Goes back from page 1 to page 0. Its variant of kind 7 is still owned but no longer picked,
    // so the cell shows neither tick nor lock.
    p.ui->ButtonTop();
    EXPECT_FALSE(p.on(7, "Right"));
    EXPECT_FALSE(p.on(7, "Lock"));
    // Picking the free one again; a locked variant's select does nothing.
    p.ui->ButtonSelect(*p.selects[6]);
    EXPECT_TRUE(p.on(7, "Right"));
    // From page 0 this wraps to page 2, where the variants are still locked.
    p.ui->ButtonTop();
    EXPECT_EQ(p.ui->_kind_sprite->sprite, "ExKindC");
    // Index 2 is kind 3. Selecting must not unlock it: the lock and the price of 600 stay.
    p.ui->ButtonSelect(*p.selects[2]);
    EXPECT_TRUE(p.on(3, "Lock"));
    EXPECT_EQ(p.price(3), "600");
    p.ui->ButtonBack();
    EXPECT_TRUE(p.dogPanel->activeSelf());
    EXPECT_FALSE(p.ui->_panel->activeSelf());
}

TEST(UIReplaceFurintureDogHouse, PagesWrapRoundThree) {
    Panel p;
    p.ui->ShowPanel();
    const struct {
        bool down;
        int page;
    } steps[] = {{false, 2}, {false, 1}, {false, 0}, {true, 1}, {true, 2}, {true, 0}, {false, 2}};
    // From page 0, ButtonTop gives 2, 1, 0, then ButtonDown gives 1, 2, 0, so both directions
    // cross the edge. The marker's letter follows the page: 'A' + 2 is "ExKindC".
    for (const auto& s : steps) {
        s.down ? p.ui->ButtonDown() : p.ui->ButtonTop();
        EXPECT_EQ(p.ui->current_decoration_tag, s.page);
        EXPECT_EQ(p.ui->_kind_sprite->sprite, std::string("ExKind") + static_cast<char>('A' + s.page));
    }
    // Opening again starts from the first page.
    p.ui->ShowPanel();
    // The steps ended on page 2, so the 0 here comes from ShowPanel.
    EXPECT_EQ(p.ui->current_decoration_tag, 0);
}

TEST(UIReplaceFurintureDogHouse, AButtonWhoseNameIsNoKindIsSkippedAndReportedOnce) {
    Panel p;
    p.save().SaveCurrentCoin(5000);
    p.ui->ShowPanel();
    // Moves to a page of locked variants. With 5000 coins in hand, a name wrongly taken for a kind
    // would buy something and lower the balance, which the free first page could not reveal.
    p.ui->ButtonDown();
    // 0 and 8 lie just outside the valid range, "3a" begins with a valid digit, and the last
    // number does not fit in 32 bits.
    for (const char* name : {"", "x", "0", "8", "3a", "-1", "99999999999"}) {
        eng::Object& odd = p.w->createObject(name);
        p.ui->ButtonUnLock(odd);
        p.ui->ButtonSelect(odd);
    }
    EXPECT_EQ(p.save().getCurrentCoin(), 5000);
    // Seven names pressed on two buttons make 14 bad presses, yet a single warning is logged.
    EXPECT_EQ(p.w.log().count(eng::LogLevel::Warning), 1);
}

TEST(UIReplaceFurnitureHouse, OnlyBrowsesTheHousesFloorAndWallVariants) {
    test::Kennels k;
    eng::Object& root = k.w->createObject("HousePanel");
    auto& ui = root.addComponent<UIReplaceFurnitureHouse>();
    eng::Object& panel = k.w->createObject("Panel", &root);
    ui._panel = &panel;
    ui._kind_sprite = &k.w->createObject("Marker", &panel).addComponent<eng::UiImage>();
    for (int i = 0; i < 2; ++i)
        ui._decoration_sprites.emplace_back(&k.w->createObject("Picture", &panel).addComponent<eng::UiImage>());
    k.save().SaveCurrentCoin(1000);
    ui.ShowPanel();
    // One press from page 0 wraps to page 2. Sprite files count from one, so that page shows the
    // pictures ending in _3, floor first and wall second.
    ui.ButtonTop();
    EXPECT_EQ(ui._kind_sprite->sprite, "ExKindC");
    EXPECT_EQ(ui._decoration_sprites[0]->sprite, "diban_3");
    EXPECT_EQ(ui._decoration_sprites[1]->sprite, "qiangzhi_3");
    // The panel object takes the place of a button here; neither call may touch the 1000 coins.
    ui.ButtonUnLock(panel);
    ui.ButtonSelect(panel);
    EXPECT_EQ(k.save().getCurrentCoin(), 1000);
    ui.ButtonBack();
    EXPECT_FALSE(panel.activeSelf());
}

} // namespace
} // namespace game
