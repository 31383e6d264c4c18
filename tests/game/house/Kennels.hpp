/*
 * Builds a small world with two kennels whose surfaces, doors, bowls and beds are wired by hand,
 * so that tests can change a decoration and read back what shows. The constructor creates the
 * sound service, then the manager, then each kennel with its parts as children, and runs one frame
 * once all of them are linked. The helpers find a kennel by its index and read colours and
 * visibility from the scene's objects, not from the kennel's own fields.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/house/DogHouse.hpp"
#include "game/house/DogHouseManager.hpp"
#include "support/TestWorld.hpp"

namespace game::test {

// The sample count is seconds times the output rate, cut to a whole number, so 0.2 s gives a fifth
// of the rate. The samples all hold the constant 0.1.
inline eng::AudioClipPtr shortTone(const std::string& name, double seconds = 0.2) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * eng::kAudioOutputRate), 0.1f);
    return eng::AudioClip::create(name, std::move(samples), 1, eng::kAudioOutputRate);
}

// The colour variant v of a kind gets in these kennels: red grows with v, blue with the kind.
inline eng::Color variantColour(int kind, int v) { return {0.2f + 0.3f * static_cast<float>(v), 0, 0.1f * kind, 1}; }

// Two kennels, "KennelA" (dog 0) and "KennelB" (dog 1), each with one object per surface kind,
// three per bowl and bed, and a door; their manager; a sound service with a bark per kennel.
struct Kennels {
    // Declared first, so it is built before and destroyed after the members below, whose raw
    // pointers lead into it.
    eng::test::TestWorld w;
    DogHouseManager* manager = nullptr;
    std::vector<DogHouse*> houses;
    std::vector<eng::AudioClipPtr> barks{shortTone("barkA"), shortTone("barkB")};

    explicit Kennels(const std::string& prefs = ":memory:") : w(prefs) {
        w->createObject("AudioManager").addComponent<AudioManager>();
        auto& m = w->createObject("DogHouseManager").addComponent<DogHouseManager>();
        for (const char* name : {"KennelA", "KennelB"}) {
            eng::Object& k = w->createObject(name);
            auto& h = k.addComponent<DogHouse>();
            // Fills both lists of one surface: a single rendered child, and three materials whose
            // index is the variant. The lists come in by reference, so the entries land in the
            // kennel's own fields.
            const auto surface = [&](const char* part, int kind, auto& objects, auto& materials) {
                eng::Object& o = w->createObject(part, &k);
                o.addComponent<eng::MeshRenderer>();
                objects.emplace_back(&o);
                for (int v = 0; v < 3; ++v) {
                    eng::Material mat;
                    // Kind 2 in variant 1 gets red 0.5 and blue 0.2, so a colour read back tells
                    // both surface and variant.
                    mat.color = variantColour(kind, v);
                    materials.push_back(mat);
                }
            };
            surface("Floor", 1, h._diban, h._diban_m);
            surface("Rug", 2, h._ditan, h._ditan_m);
            surface("Walls", 7, h._qiangzhi, h._qiangzhi_m);
            eng::Object& door = w->createObject("DogHouseDoor", &k);
            // The door cannot go through surface: its two leaves share one list of three
            // materials.
            for (const char* leaf : {"Left", "Right"}) {
                eng::Object& o = w->createObject(leaf, &door);
                o.addComponent<eng::MeshRenderer>();
                h._men.emplace_back(&o);
            }
            for (int v = 0; v < 3; ++v) {
                eng::Material mat;
                mat.color = variantColour(3, v);
                h._men_m.push_back(mat);
            }
            for (int v = 0; v < 3; ++v) {
                // The index in the name matters: shownOf rebuilds "Food0" to "Bed2" from the part
                // and a number.
                h._penfood.emplace_back(&w->createObject("Food" + std::to_string(v), &k));
                h._penwater.emplace_back(&w->createObject("Water" + std::to_string(v), &k));
                h._gouwo.emplace_back(&w->createObject("Bed" + std::to_string(v), &k));
            }
            houses.push_back(&h);
            m._alldoghouse.emplace_back(&k);
        }
        m.dogclip = barks;
        manager = &m;
        // Comes last, so that the first frame finds complete kennels and a filled manager.
        w.step();
    }

    GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }
    eng::Object& kennel(int i) { return houses[static_cast<std::size_t>(i)]->object(); }
    // The part must exist and carry a renderer itself, as "Floor" does; "DogHouseDoor" has none,
    // only its leaves do.
    eng::Color colour(int i, const char* part) {
        return kennel(i).findChild(part)->getComponent<eng::MeshRenderer>()->material.color;
    }
    // Which of the three objects of a bowl or bed shows; -1 for none or several.
    int shownOf(int i, const char* part) {
        int shown = -1;
        for (int v = 0; v < 3; ++v) {
            const eng::Object* o = kennel(i).findChild(part + std::to_string(v));
            if (o && o->activeSelf()) {
                // A second active object ends the search: with 0 and 2 both active the result is
                // -1, not 2.
                if (shown >= 0) return -1;
                shown = v;
            }
        }
        return shown;
    }
};

} // namespace game::test
