#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/tween/Ease.hpp"

namespace eng {

class Object;
class World;

enum class TweenKind { Position, Rotation, Scale, Alpha, Color, Value };
enum class TweenLoop { Once, Restart, PingPong };

// Runs every tween of a World in frame step 9 (before onLateUpdate). Game code uses the
// eng::tween functions; this class is their engine side.
class TweenSystem final : public System {
public:
    // What a tween does at each step. begin() captures the start value once the delay is over;
    // apply() is given the eased fraction.
    struct Recipe {
        TweenKind kind = TweenKind::Value;
        const Live* target = nullptr; // replacement key and lifetime
        std::string id;               // parallel tweens of one kind on one target differ by id
        float seconds = 0;
        float delay = 0;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        TweenLoop loop = TweenLoop::Once;
        int cycles = 0; // Restart/PingPong: 0 = forever
        std::function<void()> begin;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
        Ref<Object> hideOnComplete; // set inactive when done
    };

    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    static TweenSystem& of(World& world);

    // Replaces any running tween of the same kind and id on the same target.
    std::uint64_t start(Recipe recipe);
    bool isRunning(std::uint64_t id) const;
    // Ends a tween without its callback; with complete, it jumps to the end and calls back.
    void kill(std::uint64_t id, bool complete = false);
    // Every tween of a target (of one kind, or all kinds).
    void killAll(const Live& target);
    void killAll(const Live& target, TweenKind kind);
    bool isTweening(const Live& target) const;
    std::size_t count() const;

    void tweens(World& world) override;

    // Handles test this so a handle outliving its World does nothing.
    std::weak_ptr<char> lifeToken() const { return life_; }

private:
    struct Entry;
    void finish(Entry& e, bool callBack);

    std::vector<std::unique_ptr<Entry>> entries_;
    World* world_;
    std::uint64_t nextId_ = 1;
    std::shared_ptr<char> life_;
};

} // namespace eng
