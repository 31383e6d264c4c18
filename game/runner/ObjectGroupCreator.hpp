#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// On a group template: fills the three lanes, row by row, when the group is placed. A row names
// an object per lane (indexes into ObjectContainer, 0 empty) and its height; a randomised group
// draws them. A row never ends up with three blockers, and the group's "End" marker moves past
// its last object.
class ObjectGroupCreator : public eng::Clonable<ObjectGroupCreator> {
public:
    bool isRandomized = true;
    std::vector<eng::Vec4> Objects; // per row: lane 1..3 indexes in x, y, z; height in w
    std::vector<eng::Vec3> offSetZ; // per row: each lane's z offset
    eng::Ref<eng::Object> Lane1, Lane2, Lane3;
    int Stage = 0;
    int blockerCount = 0;
    eng::Ref<eng::Object> End;
    int destroyedBlockerCount = 0;

    void onCreate() override;

private:
    void buildRow(int row);
    void reportOnce(const std::string& text);
    bool reported_ = false;
};

} // namespace game
