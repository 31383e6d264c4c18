#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"

namespace eng {

// The root of a widget tree: widgets on the objects below it are laid out in a UI space of
// referenceResolution units scaled to the window, and drawn over the 3D view. Fit scales by
// the smaller of the two ratios, so the whole reference area is always visible and the extra
// room goes to the longer side (anchors place things there); Match blends the width ratio (0)
// with the height ratio (1). Higher sortOrder draws on top and is hit first; equal orders go
// by creation.
class UiCanvas : public Clonable<UiCanvas> {
public:
    enum class ScaleMode { Fit, Match };

    Vec2 referenceResolution{1280, 720};
    ScaleMode scaleMode = ScaleMode::Fit;
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    bool builtIn = false; // every widget under it belongs to the built-in family

    // Pixels per UI unit for a window of this size.
    float scaleFor(Vec2 windowPixels) const;
    // The canvas size in UI units for a window of this size.
    Vec2 sizeFor(Vec2 windowPixels) const { return windowPixels / scaleFor(windowPixels); }
    std::uint64_t creationIndex() const { return creationIndex_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::uint64_t creationIndex_ = 0;
};

} // namespace eng
