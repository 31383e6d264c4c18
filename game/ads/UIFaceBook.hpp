#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace game {

// The social panel. Its log-in and invite buttons are there for the look of it: the desktop
// game has no social network, so they only click.
class UIFaceBook : public eng::Clonable<UIFaceBook> {
public:
    static eng::Ref<UIFaceBook> instance;

    eng::Ref<eng::Object> panel;
    eng::Ref<eng::Object> login;
    eng::Ref<eng::Object> invite;

    void onCreate() override;
    void onDestroy() override;

    void ButtonShowFaceBook();
    void ButtonCloseFaceBook();
    void ButtonLoginOrExitFaceBook();
    void ButtonInviteFaceBook();
};

} // namespace game
