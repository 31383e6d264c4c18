/*
 * Keeps one list of component pointers per drawable kind and puts off tidying until a list is
 * read. insert() appends and notes a break in creation order, erase() nulls an entry and notes the
 * first hole, and sorted() repairs both before returning the list. All three rely on the index
 * kept in each component, which matches its position in the list or is kNone when it is not
 * listed. Readers get the live vector, so a component that leaves during a walk turns its entry
 * null, and one that joins may reallocate the storage.
 */
#include "engine/render/RenderRegistry.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ContactShadow.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"

namespace eng {

RenderRegistry& RenderRegistry::of(World& world) {
    // The first request for a world creates its registry; later ones find the same one.
    if (auto* r = world.service<RenderRegistry>()) return *r;
    return world.provide(std::make_shared<RenderRegistry>());
}

namespace {
template <class T>
std::pair<std::uint64_t, std::uint64_t> creationKey(const T* c) {
    return {c->object().creationSerial(), c->creationSerial()};
}
} // namespace

template <class T>
void RenderRegistry::insert(List<T>& list, T* item) {
    // A component already listed keeps its place, so adding it twice does not list it twice.
    if (item->registrySlot_.index != ListSlot::kNone) return;
    item->registrySlot_.index = list.items.size();
    // Newly made components arrive in creation order; only one enabled again goes out of it.
    const auto key = creationKey(item);
    // Pairs compare by object first: after (7, 20), a joining (3, 9) marks the list unsorted and
    // lastKey stays (7, 20). Adding (7, 20) again after it left compares equal and needs no sort,
    // as the end is its right place.
    if (key < list.lastKey) list.unsorted = true;
    list.lastKey = std::max(list.lastKey, key);
    list.items.push_back(item);
}

template <class T>
void RenderRegistry::erase(List<T>& list, T* item) {
    const std::size_t at = item->registrySlot_.index;
    if (at == ListSlot::kNone) return;
    list.items[at] = nullptr;
    item->registrySlot_.index = ListSlot::kNone;
    // firstHole is stale while holes is false, so the first hole overwrites it and later ones can
    // only lower it.
    list.firstHole = list.holes ? std::min(list.firstHole, at) : at;
    list.holes = true;
}

template <class T>
const std::vector<T*>& RenderRegistry::sorted(List<T>& list) {
    if (!list.holes && !list.unsorted) return list.items;
    // Entries before the first hole keep their indexes. With [A, null, B, null, C] the work starts
    // at 1, and B and C move to slots 1 and 2.
    std::size_t from = list.holes ? list.firstHole : 0;
    if (list.holes)
        list.items.erase(std::remove(list.items.begin() + static_cast<std::ptrdiff_t>(from), list.items.end(), nullptr),
                         list.items.end());
    if (list.unsorted) {
        // The nulls must be gone by now, because the comparison dereferences each entry.
        std::sort(list.items.begin(), list.items.end(),
                  [](const T* a, const T* b) { return creationKey(a) < creationKey(b); });
        // Sorting can move entries ahead of the first hole too, so each slot is rewritten.
        from = 0;
    }
    for (std::size_t i = from; i < list.items.size(); ++i) list.items[i]->registrySlot_.index = i;
    list.holes = false;
    list.unsorted = false;
    return list.items;
}

const std::vector<MeshRenderer*>& RenderRegistry::meshes() { return sorted(meshes_); }
const std::vector<SpriteRenderer*>& RenderRegistry::sprites() { return sorted(sprites_); }
const std::vector<TextRenderer*>& RenderRegistry::texts() { return sorted(texts_); }
const std::vector<LineRenderer*>& RenderRegistry::lines() { return sorted(lines_); }
const std::vector<ParticleEmitter*>& RenderRegistry::particles() { return sorted(particles_); }
const std::vector<Camera*>& RenderRegistry::cameras() { return sorted(cameras_); }
const std::vector<Light*>& RenderRegistry::lights() { return sorted(lights_); }
const std::vector<ContactShadow*>& RenderRegistry::contactShadows() { return sorted(contactShadows_); }

void RenderRegistry::add(Renderer& r) {
    if (auto* m = dynamic_cast<MeshRenderer*>(&r))
        insert(meshes_, m);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(&r))
        insert(sprites_, s);
    else if (auto* t = dynamic_cast<TextRenderer*>(&r))
        insert(texts_, t);
    else if (auto* l = dynamic_cast<LineRenderer*>(&r))
        insert(lines_, l);
    else if (auto* p = dynamic_cast<ParticleEmitter*>(&r))
        insert(particles_, p);
}

// Tests the types in the same order as add(), so the slot index is applied to the list it came
// from. The casts need the derived object intact, so this must run before its destructor finishes.
void RenderRegistry::remove(Renderer& r) {
    if (auto* m = dynamic_cast<MeshRenderer*>(&r))
        erase(meshes_, m);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(&r))
        erase(sprites_, s);
    else if (auto* t = dynamic_cast<TextRenderer*>(&r))
        erase(texts_, t);
    else if (auto* l = dynamic_cast<LineRenderer*>(&r))
        erase(lines_, l);
    else if (auto* p = dynamic_cast<ParticleEmitter*>(&r))
        erase(particles_, p);
}

void RenderRegistry::add(Camera& camera) { insert(cameras_, &camera); }
void RenderRegistry::remove(Camera& camera) { erase(cameras_, &camera); }
void RenderRegistry::add(Light& light) { insert(lights_, &light); }
void RenderRegistry::remove(Light& light) { erase(lights_, &light); }
void RenderRegistry::add(ContactShadow& shadow) { insert(contactShadows_, &shadow); }
void RenderRegistry::remove(ContactShadow& shadow) { erase(contactShadows_, &shadow); }

} // namespace eng
