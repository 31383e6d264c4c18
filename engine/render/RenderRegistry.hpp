#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Camera;
class ContactShadow;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleEmitter;
class Renderer;
class SpriteRenderer;
class TextRenderer;
class World;

// What the renderer draws with, kept up to date by the components themselves: a renderer,
// camera or light joins while it is enabled on an active object and leaves when disabled or
// destroyed, so drawing a frame never walks the scene's objects.
//
// Each list is in creation order (object, then component), as a search of the scene would find
// them; an entry whose object is queued for destruction is still listed until the end of the
// frame, so readers skip `object().destroyPending()` (see live()).
//
// Joining and leaving cost the same however long a list is: a leaving entry leaves a hole,
// found through the slot it keeps (`registrySlot_`), and the holes are closed (and a list sorted, if something joined
// out of order) once, at the next read.
class RenderRegistry {
public:
    static RenderRegistry& of(World& world);

    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Light& light);
    void remove(Light& light);
    void add(ContactShadow& shadow);
    void remove(ContactShadow& shadow);

    const std::vector<MeshRenderer*>& meshes();
    const std::vector<SpriteRenderer*>& sprites();
    const std::vector<TextRenderer*>& texts();
    const std::vector<LineRenderer*>& lines();
    const std::vector<ParticleEmitter*>& particles();
    const std::vector<Camera*>& cameras();
    const std::vector<Light*>& lights();
    const std::vector<ContactShadow*>& contactShadows();

    // Whether a listed component is still to be drawn this frame.
    template <class T>
    static bool live(const T* c) {
        return !c->object().destroyPending();
    }

private:
    template <class T>
    struct List {
        std::vector<T*> items;     // null where an entry left since the last read
        std::size_t firstHole = 0; // items before it are in place, their slots right
        bool holes = false;
        bool unsorted = false;
        std::pair<std::uint64_t, std::uint64_t> lastKey{0, 0}; // creation order of the last joined
    };
    template <class T>
    static void insert(List<T>& list, T* item);
    template <class T>
    static void erase(List<T>& list, T* item);
    template <class T>
    static const std::vector<T*>& sorted(List<T>& list);

    List<MeshRenderer> meshes_;
    List<SpriteRenderer> sprites_;
    List<TextRenderer> texts_;
    List<LineRenderer> lines_;
    List<ParticleEmitter> particles_;
    List<Camera> cameras_;
    List<Light> lights_;
    List<ContactShadow> contactShadows_;
};

} // namespace eng
