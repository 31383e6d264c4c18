#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/dog/PlayerInfo.hpp"

namespace game {

// The dog shop panel: one row per dog with its price, a buy button while the dog is not owned
// and a bought mark once it is. Ownership lives in the store under "buy" + the dog's name.
class UIShop : public eng::Clonable<UIShop> {
public:
    static eng::Ref<UIShop> instance;

    // Parallel rows: row i of each belongs to dog i.
    std::vector<eng::Ref<PlayerInfo>> _allplayer;
    std::vector<eng::Ref<eng::UiLabel>> _allplayerprice;
    std::vector<eng::Ref<eng::Object>> _allbutttonbuy;
    std::vector<eng::Ref<eng::Object>> _alllabelbought;
    eng::Ref<eng::Object> panelshop;
    // Where a dog bought in the room walks from its slot, so the player sees it arrive.
    eng::Vec3 walk_out{0, 0, -1.4f};

    void onCreate() override;
    void onStart() override { InitAllPlayerData(); }
    void onDestroy() override;

    void ButtonShop();
    void ButtonClose();
    // `tag` is the row's buy button; its name is the row number counted from 1.
    void ButtonBuy(eng::Object& tag);
    void InitAllPlayerData();

private:
    eng::Routine hidePanelSoon();
    eng::Routine walkOut(eng::Ref<eng::Object> dog);
    void showRow(int row);
};

} // namespace game
