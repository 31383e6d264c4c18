#pragma once
#include <string>

#include "engine/ui/UiWidget.hpp"

namespace eng {

// A sprite of the World's SpriteAtlas, tinted; kept to its own aspect inside the rectangle.
class UiImage : public Clonable<UiImage, UiWidget> {
public:
    UiImage() { raycastTarget = true; }

    std::string sprite;
    Color color{1, 1, 1, 1};
    bool preserveAspect = true;

    Color* tint() override { return &color; }
    void draw(UiDrawContext& ctx) override;
};

} // namespace eng
