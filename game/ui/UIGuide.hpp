#pragma once
#include <array>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// The first-run hint cards of the living room. Each card shows once in the life of the
// install (a saved flag per card) and closing it leads on to the next: 0, 1, 2 on the overview;
// 3, then the finger on the dog (5) a second later, then 6 two seconds after that, on the dog
// panel; 4 on its own, on the activity menu.
class UIGuide : public eng::Clonable<UIGuide> {
public:
    static eng::Ref<UIGuide> instance;
    static constexpr int kCards = 7;
    static constexpr int kFingerCard = 5;

    eng::Ref<eng::Object> common;
    std::array<eng::Ref<eng::Object>, kCards> guides; // guide0 .. guide6
    eng::AudioClipPtr ShowGuide;
    eng::AudioClipPtr NextGuide;
    int CurentGuideTag = -1;
    eng::Ref<eng::Object> FingerPosition;

    // The saved flag of card n: "ShowGuide0" .. "ShowGuide6".
    static std::string FlagKey(int n);
    bool Seen(int n) const;

    UIGuide();

    void ShowGuide0() { showCard(0); }
    void ShowGuide1() { showCard(1); }
    void ShowGuide2() { showCard(2); }
    void ShowGuide3() { showCard(3); }
    void ShowGuide4() { showCard(4); }
    void ShowGuide5() { showCard(5); }
    void ShowGuide6() { showCard(6); }
    void HideGuide0() { hideCard(0); }
    void HideGuide1() { hideCard(1); }
    void HideGuide2() { hideCard(2); }
    void HideGuide3() { hideCard(3); }
    void HideGuide4() { hideCard(4); }
    void HideGuide5() { hideCard(5); }
    void HideGuide6() { hideCard(6); }
    void ButtonTapNext();

    // A card on show, if any (Escape closes it like its continue button).
    bool CardShown() const;
    // A point of the room on the main camera's picture, in the UI space of the finger's card
    // (its centre is 0, 0); zero without a main camera or a card.
    eng::Vec3 UIScreenToWorldPoint(eng::Vec3 point) const;

    void onCreate() override;
    void onDestroy() override;

private:
    void showCard(int n);
    void hideCard(int n);
};

} // namespace game
