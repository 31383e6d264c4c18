/*
 * Holds the roster table, the paging state and the screen objects for choosing a dog. A dog is
 * known by its position in kRoster, which links its name and price to its mesh, its purchase key
 * and the saved selection.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {
class Prefs;
class UiLabel;
} // namespace eng

namespace game {

// The runner's dog roster: pages through the dogs with their names and prices, buys them and
// picks the one that runs.
class Playerselection : public eng::Clonable<Playerselection> {
public:
    // Shared by all instances and kept when one goes away; onEnable sets it back to the running
    // dog.
    static inline int PlayerIndex = 0;

    struct RosterDog {
        const char* name;
        int price; // 0: free
    };
    // The order is part of the saved data. Add a new dog at the end, since inserting one earlier
    // would shift existing purchases and selections to other dogs.
    static constexpr std::array<RosterDog, 6> kRoster{{{"Dachshund Brown", 0},
                                                       {"TatraSheepdag Black", 1000},
                                                       {"Dachshund Color", 3000},
                                                       {"Dachshund Black", 4000},
                                                       {"TatraSheepdag White", 5000},
                                                       {"Lucky Pup", 6000}}};
    static constexpr float kPageSeconds = 0.3f;

    eng::Ref<eng::Object> buyButton, playButton, SelectedSprite, PlayerSelectionMenu, MainMenuParent,
        UnsufficentCoinsForPlayerselection, PlayersParent;
    std::vector<eng::Ref<eng::Object>> PlayerMeshObjs;
    eng::Ref<eng::UiLabel> PlayerNameText, PlayerPriceDisplayText;
    // A negative value means no step has been taken yet, which lets the first one through at once.
    float lastSwipeTime = -1;

    void onEnable() override;

    void OnButtonClick(const std::string& ButtonName);
    void SelectCat(const std::string& name);
    static bool IsBought(eng::Prefs& prefs, int index);

private:
    void refresh();
    void page(int step);
};

} // namespace game
