#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The settings panel: the sound and music switches, each with an "off" mark over it, and a
// reset-data button. The switches are saved; the volumes follow them.
class UISetting : public eng::Clonable<UISetting> {
public:
    static eng::Ref<UISetting> instance;
    eng::Ref<eng::Object> panel;
    eng::Ref<eng::Object> _soundclose;
    eng::Ref<eng::Object> _musicclose;

    // Starts before the screens that open the panel at their own start (the main menu).
    int orderKey() const override { return -5; }
    void onStart() override;
    void onDestroy() override;

    void SettingVisible(bool is_visible);
    void ButtonSound();
    void InitSound();
    void ButtonMusic();
    void InitMusic();
    // Wired to the reset-data button. It clicks like every button and changes nothing: what a
    // reset should clear is not decided, and a button that wiped a player's dogs by accident
    // would be worse.
    void ButtonResetData();
    // The gear of a screen without its own settings handler, and the panel's close button.
    void ButtonOpen();
    void ButtonClose();

private:
    eng::Routine initAfterStart();
};

} // namespace game
