#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// A toy the goods store sells. Bought is saved under "buy" + ToyName, so every scene placing a
// toy of that name knows; selected lives only as long as the scene. The toy shows when both.
class ToyBase : public eng::Clonable<ToyBase> {
public:
    std::string ToyName = "Toy";
    int ToyPrice = 100;
    bool _isBuy = false;
    bool _isselect = false;

    void onStart() override {
        InitToyData();
        InitToyVisible();
    }

    virtual void InitToyData();
    virtual void Click() {}

    const std::string& GetToyName() const { return ToyName; }
    int GetToyPrice() const { return ToyPrice; }
    bool GetIsBuy() const { return _isBuy; }
    bool GetIsSelect() const { return _isselect; }
    void SetIsBuy(bool isBuy);
    void SetIsSelect(bool isSelect) { _isselect = isSelect; }
    void SetGameObjVisible(bool visible) { object().setActive(visible); }
    void InitToyVisible() { SetGameObjVisible(_isBuy && _isselect); }
};

} // namespace game
