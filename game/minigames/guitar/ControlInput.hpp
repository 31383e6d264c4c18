#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class StringButton;

// The state of the five strings, fed by the keyboard and touch sources. At most two strings are
// held at once; a third press is ignored until one is let go.
class ControlInput : public eng::Clonable<ControlInput> {
public:
    static constexpr int NumStrings = 5;
    static constexpr float kPaddleUp = 0.16f;
    static constexpr float kPaddleDown = -0.06f;

    std::array<bool, NumStrings> ButtonsPressed{};
    std::array<bool, NumStrings> ButtonsJustPressed{};
    std::array<eng::Ref<eng::Object>, NumStrings> StringButtons;

    void OnStringChange(int stringIndex, bool pressed);
    bool IsButtonPressed(int i) const { return valid(i) && ButtonsPressed[static_cast<std::size_t>(i)]; }
    bool WasButtonJustPressed(int i) const { return valid(i) && ButtonsJustPressed[static_cast<std::size_t>(i)]; }
    int GetNumButtonsPressed() const;
    StringButton* GetStringButton(int i) const;

    // Before the input sources of the frame (they run at -10) and the game (0).
    int orderKey() const override { return -20; }
    void onStart() override; // before the keyboard's (order -10), which reads the buttons' keys
    void onUpdate() override;

private:
    static bool valid(int i) { return i >= 0 && i < NumStrings; }
};

} // namespace game
