#pragma once
#include "engine/ui/UiWidget.hpp"

namespace eng {

// A filled rectangle: rounded corners, an optional border and a soft drop shadow.
class UiPanel : public Clonable<UiPanel, UiWidget> {
public:
    UiPanel() { raycastTarget = true; }

    Color color{1, 1, 1, 1};
    float cornerRadius = 0; // UI units
    float borderWidth = 0;
    Color borderColor{0, 0, 0, 0};
    float shadowSoftness = 0; // blur radius in UI units, 0 = no shadow
    Vec2 shadowOffset{0, 0};
    Color shadowColor{0, 0, 0, 0.25f};

    Color* tint() override { return &color; }
    void draw(UiDrawContext& ctx) override;

protected:
    // Draws the panel look with another fill and a shadow shrunk by shadowScale.
    void drawPanel(UiDrawContext& ctx, Color fill, float shadowScale) const;
};

} // namespace eng
