#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiProgressBar.hpp"

namespace game {

// The washroom panel: four tools worked in a fixed order, shower, soap, rinse and towel. The
// shower and the soap fill the bar with time held (the soap only over the dog, leaving foam
// where it goes), the rinse and the towel with the share of foam they have reached. Only the
// current step's tool can be picked up; finishing the towel pays 50 to 99 coins at once, with
// a cheer and a coin shower a moment later.
class UIWashRoom : public eng::Clonable<UIWashRoom> {
public:
    static constexpr float kProgressRate = 10; // per second of work, out of 100
    static constexpr float kFoamEvery = 2;     // progress between two foam blobs
    static constexpr float kFoamScale = 5;     // a fresh blob's size
    static constexpr float kRinsedScale = 2;   // a rinsed blob's size
    static constexpr float kFoamTweenSeconds = 0.4f;
    static constexpr float kRinseReach = 0.05f; // along x, from the jet
    static constexpr float kTowelReach = 0.08f;
    static constexpr float kJetDepth = 2.8f; // in front of the room camera
    static constexpr float kCoinsAfter = 0.8f;
    static constexpr int kMinCoins = 50, kMaxCoins = 99;

    inline static eng::Ref<UIWashRoom> instance;

    // Where the pointer meets the washroom dog.
    struct DogHit {
        eng::Object* object = nullptr;
        eng::Vec3 point{0};
    };
    // How the panel sees the room; empty, it asks the main camera and the "Player" layer.
    // Points are in input pixels, y up.
    std::function<std::optional<DogHit>(eng::Vec2)> hitDog;
    std::function<eng::Vec3(eng::Vec2, float depth)> screenToWorld;

    eng::Ref<eng::UiProgressBar> _slider;
    eng::Ref<eng::UiImage> _top_sprite;
    int CurrentStepTag = 1;
    int TargetStepTag = 0;
    bool is_washroomA = false, is_washroomB = false, is_washroomC = false, is_washroomD = false;
    eng::Ref<eng::Object> _water_effect;
    eng::AudioClipPtr _water_clip;
    eng::AudioClipPtr _ca_clip;
    int _clip_tag = -1; // pool index of the water or scrub sound now playing; none yet
    eng::AudioClipPtr washRoom_righ;
    eng::Ref<eng::ParticleEmitter> _left_effect, _right_effect;
    eng::AudioClipPtr _hecai;
    eng::Ref<eng::ParticleEmitter> _coin_effect;
    eng::AudioClipPtr _getcoin;
    float progress_num = 0;
    eng::Ref<eng::Object> PaoPaoParent;
    std::vector<eng::Ref<eng::Object>> PaoPao;
    std::vector<eng::Ref<eng::Object>> _paopaoalist;
    std::vector<bool> _paopaoalist_is;
    float last_progress_num = 0;
    eng::Vec3 SetVec{0};
    eng::Ref<eng::Object> Item_SpriteA, Item_SpriteB, Item_SpriteC, Item_SpriteD;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;

    void SettargetStep(int tag_num);
    // The held tool moved by `delta` with the pointer at `pointer` (input pixels, y up).
    void ChangeProgress(eng::Vec2 delta, eng::Vec2 pointer);
    void CheckCurrentStep();
    void ChangeUIItem();
    int GetIsTrueCount() const;
    void ChangeProgressNum(float num);
    void CheckRewards();
    void ButtonBack();

private:
    eng::Object* tool(int step) const;
    eng::Object* toolPart(int step, const char* name) const;
    eng::Vec3 nozzle(int step, eng::Vec2 pointer) const;
    std::optional<DogHit> dogUnder(eng::Vec2 pointer) const;
    eng::Vec3 inView(eng::Vec3 p) const;
    void keepPlaying(const eng::AudioClipPtr& clip);
    void spawnFoam(const DogHit& hit);
    void clearFoam();
    void finishStep(int next, const char* banner);
    void payWash();
    eng::Routine celebrate();
};

} // namespace game
