#pragma once
#include "engine/ui/UiWidget.hpp"

namespace eng {

// A bar filled to value (0..1), left to right or bottom to top.
class UiProgressBar : public Clonable<UiProgressBar, UiWidget> {
public:
    float value = 0;
    Color backgroundColor{0, 0, 0, 0.15f};
    Color fillColor{0.3f, 0.7f, 0.3f, 1};
    float cornerRadius = -1; // UI units; below 0: fully rounded ends
    float padding = 0;       // the fill's inset from the background
    bool vertical = false;

    Color* tint() override { return &fillColor; }
    void draw(UiDrawContext& ctx) override;
    // The fill's rectangle in local space at the current value.
    UiRect fillRect() const;
};

} // namespace eng
