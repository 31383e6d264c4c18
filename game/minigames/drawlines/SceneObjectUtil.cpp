/*
 * Looks through a parent's direct children in order and returns the first with a matching tag;
 * deeper descendants are not searched.
 */
#include "game/minigames/drawlines/SceneObjectUtil.hpp"

#include "engine/core/Object.hpp"

namespace game::drawlines {

eng::Object* SceneObjectUtil::FindChildByTag(const eng::Object* theParent, std::string_view childTag) {
    if (!theParent || childTag.empty()) return nullptr;
    for (eng::Object* child : theParent->children())
        if (child->tag() == childTag) return child;
    return nullptr;
}

} // namespace game::drawlines
