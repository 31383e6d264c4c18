#pragma once
#include <vector>

#include "engine/core/System.hpp"

namespace eng {

class Renderer;
class World;

// Frame step 10: works out which renderers some enabled camera sees (its culling mask and its
// view frustum against the renderer's box) and tells their objects when that changes.
// Renderers register themselves while enabled; a renderer that is disabled while seen reports
// invisible on the way out, unless its object went inactive (inactive objects get no hooks).
class VisibilitySystem final : public System {
public:
    static VisibilitySystem& of(World& world);

    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void beforeRender(World& world) override;

private:
    static void notify(Renderer& renderer, bool visible);
    // Null where a renderer left; closed up once a frame. Joining and leaving are constant
    // time through the slot each renderer keeps (`visibilitySlot_`). A renderer always leaves
    // before it is destroyed: destruction disables it first.
    std::vector<Renderer*> renderers_;
    bool holes_ = false;
};

} // namespace eng
