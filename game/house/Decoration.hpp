#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// A piece of house furniture the goods store sells. Bought is saved under "buy" +
// DecorationName; selected lives only as long as the scene; the piece shows when both.
class Decoration : public eng::Clonable<Decoration> {
public:
    std::string DecorationName = "Decoration";
    int DecorationPrice = 100;
    bool _isBuy = false;
    bool _isselect = false;

    void onStart() override {
        InitDecationData();
        InitDecationVisible();
    }

    virtual void InitDecationData();

    const std::string& GetDecorationName() const { return DecorationName; }
    int GetDecorationPrice() const { return DecorationPrice; }
    bool GetIsBuy() const { return _isBuy; }
    bool GetIsSelect() const { return _isselect; }
    void SetIsBuy(bool isBuy);
    void SetIsSelect(bool isSelect) { _isselect = isSelect; }
    void SetGameObjVisible(bool visible) { object().setActive(visible); }
    void InitDecationVisible() { SetGameObjVisible(_isBuy && _isselect); }
};

} // namespace game
