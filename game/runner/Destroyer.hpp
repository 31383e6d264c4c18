#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Clears its object away six seconds after it has gone off screen, once it has been seen. On the
// look of a course object (which is what the camera sees), it clears the course object away.
class Destroyer : public eng::Clonable<Destroyer> {
public:
    bool isObjDestoy = false;
    bool removeParent = true;

    void onCreate() override { bind("Remove", &Destroyer::Remove); }
    void onEnable() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void Remove();

private:
    bool seen_ = false;
};

} // namespace game
