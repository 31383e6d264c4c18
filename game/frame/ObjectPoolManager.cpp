/*
 * Hands out copies of template objects and takes them back, through static methods that reach one
 * shared manager via instance. A pool's id is its index in poolList: Spawn looks the template up,
 * makes a pool through New when there is none, and asks that pool for a copy. Unspawn offers a
 * marked copy to the pools in turn until one accepts it.
 */
#include "game/frame/ObjectPoolManager.hpp"

#include "engine/core/World.hpp"

namespace game {

eng::Ref<ObjectPoolManager> ObjectPoolManager::instance;

namespace {
// Copies a first Spawn prepares for a template that has no pool yet.
constexpr int kFirstSpawnCount = 20;
} // namespace

void ObjectPoolManager::onCreate() {
    // The first manager keeps the role; a later one does not replace it.
    if (!instance) instance = this;
}

void ObjectPoolManager::onDestroy() {
    // Only the registered manager clears the reference, so the end of a spare one leaves the
    // shared pools reachable.
    if (instance == this) instance = nullptr;
}

void ObjectPoolManager::Init() {
    if (instance) return;
    eng::World* world = eng::World::currentOrNull();
    if (!world) return;
    // Set here as well as in onCreate: a manager made while a scene is built gets its hooks later.
    instance = world->createObject("ObjectPoolManager").addComponent<ObjectPoolManager>();
}

int ObjectPoolManager::GetPoolID(const eng::Object& poolTemplate) {
    ObjectPoolManager* manager = instance.get();
    if (!manager) return -1;
    // Templates are matched by address, so two objects with equal contents get separate pools.
    for (std::size_t i = 0; i < manager->poolList.size(); ++i)
        if (manager->poolList[i].poolTemplate.get() == &poolTemplate) return static_cast<int>(i);
    return -1;
}

int ObjectPoolManager::New(eng::Object& poolTemplate, int count) {
    Init();
    ObjectPoolManager* manager = instance.get();
    if (!manager) return -1;
    // A known template keeps its pool and id; the count goes to that pool instead of starting a
    // second one.
    if (const int id = GetPoolID(poolTemplate); id >= 0) {
        manager->poolList[static_cast<std::size_t>(id)].MatchObjectCount(count);
        return id;
    }
    Pool pool;
    pool.poolTemplate = &poolTemplate;
    pool.MatchObjectCount(count);
    manager->poolList.push_back(std::move(pool));
    return static_cast<int>(manager->poolList.size()) - 1;
}

int ObjectPoolManager::New(eng::Component& poolTemplate, int count) { return New(poolTemplate.object(), count); }

eng::Object* ObjectPoolManager::Spawn(eng::Object* poolTemplate, const eng::Vec3& position, const eng::Quat& rotation) {
    if (!poolTemplate) {
        if (eng::World* world = eng::World::currentOrNull())
            world->log().error("NullReferenceException: obj unspecified");
        return nullptr;
    }
    int id = GetPoolID(*poolTemplate);
    // A missing manager also gives -1, and New creates it through Init, so Spawn needs no setup.
    // The manager is fetched after this for that reason.
    if (id < 0) id = New(*poolTemplate, kFirstSpawnCount);
    ObjectPoolManager* manager = instance.get();
    if (!manager || id < 0) return nullptr;
    return manager->poolList[static_cast<std::size_t>(id)].Spawn(position, rotation);
}

eng::Transform* ObjectPoolManager::Spawn(eng::Component* poolTemplate, const eng::Vec3& position,
                                         const eng::Quat& rotation) {
    // A null component is passed on as a null template, so the other overload logs it.
    eng::Object* copy = Spawn(poolTemplate ? &poolTemplate->object() : nullptr, position, rotation);
    return copy ? &copy->transform() : nullptr;
}

void ObjectPoolManager::Unspawn(eng::Object& obj) {
    ObjectPoolManager* manager = instance.get();
    // Without a manager or a PooledCopy mark no pool is asked, and the object is destroyed below.
    if (PooledCopy* mark = manager ? obj.getComponent<PooledCopy>() : nullptr)
        for (Pool& pool : manager->poolList)
            if (pool.Unspawn(obj, *mark)) return;
    obj.world().destroy(obj);
}

void ObjectPoolManager::Unspawn(eng::Component& obj) { Unspawn(obj.object()); }

void ObjectPoolManager::ClearAll() {
    ObjectPoolManager* manager = instance.get();
    if (!manager) return;
    for (Pool& pool : manager->poolList) pool.Clear();
    // Ids returned earlier stop being valid here, since new pools are numbered from 0 again.
    manager->poolList = {};
}

eng::Transform* ObjectPoolManager::GetOPMTransform() {
    ObjectPoolManager* manager = instance.get();
    return manager ? &manager->transform() : nullptr;
}

} // namespace game
