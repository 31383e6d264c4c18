#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "game/frame/Pool.hpp"

namespace game {

// The scene's shared pool of reusable copies, one Pool per template, so effects and pickups
// that appear often are shown and hidden instead of created and removed. Created on demand;
// hidden copies are children of its object and end with its scene.
class ObjectPoolManager : public eng::Clonable<ObjectPoolManager> {
public:
    static eng::Ref<ObjectPoolManager> instance;

    std::vector<Pool> poolList;

    void onCreate() override;
    void onDestroy() override;

    static void Init();
    static int GetPoolID(const eng::Object& poolTemplate);
    static int New(eng::Object& poolTemplate, int count);
    static int New(eng::Component& poolTemplate, int count);
    // A copy of the template at the position and rotation; null (and a log line) without one.
    static eng::Object* Spawn(eng::Object* poolTemplate, const eng::Vec3& position = eng::Vec3(0),
                              const eng::Quat& rotation = eng::Quat(1, 0, 0, 0));
    // The copy's transform; the component's object is the template.
    static eng::Transform* Spawn(eng::Component* poolTemplate, const eng::Vec3& position = eng::Vec3(0),
                                 const eng::Quat& rotation = eng::Quat(1, 0, 0, 0));
    // Returns the copy to the pool that handed it out; an object no pool handed out is removed.
    static void Unspawn(eng::Object& obj);
    static void Unspawn(eng::Component& obj);
    static void ClearAll();
    static eng::Transform* GetOPMTransform();
};

} // namespace game
