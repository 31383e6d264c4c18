#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class GuitarGameplay;
class MiniGameFrame;
class SongPlayer;

// The guitar game's panels: the song list, the result and the exit dialog, and the way out.
class MainMenu : public eng::Clonable<MainMenu> {
public:
    eng::Ref<eng::Object> play_panel, finished_panel, isexit_panel;
    eng::Ref<GuitarGameplay> gameplay;
    eng::Ref<SongPlayer> player;
    eng::Ref<MiniGameFrame> frame;
    int selectedSong = 0; // the song the play panel starts

    void SelectSong(int index);
    void PlayStartGame();
    void RestartGame();
    void ButtonIsExitGame();
    void ButtonYes();
    void ButtonNo();
    void ShowFinishMenu();
    void EndLittleGame();

    void onStart() override;
    void onDestroy() override;

private:
    bool showing(const eng::Ref<eng::Object>& panel) const;

    bool resumeSong_ = false; // the song was playing when the exit dialog opened
};

} // namespace game
