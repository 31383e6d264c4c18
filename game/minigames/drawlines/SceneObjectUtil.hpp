#pragma once
#include <string_view>

namespace eng {
class Object;
}

namespace game::drawlines {

class SceneObjectUtil {
public:
    // The first direct child with this tag; null for an empty tag, a missing parent or no match.
    static eng::Object* FindChildByTag(const eng::Object* theParent, std::string_view childTag);
};

} // namespace game::drawlines
