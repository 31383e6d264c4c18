/*
 * Switches between the song list, the result and the exit dialog, and passes the player's choices
 * on to the gameplay, the song player and the frame. Opening the dialog pauses the song and sets
 * the time scale to 0, so both answers must set it back to 1.
 */
#include "game/minigames/guitar/MainMenu.hpp"

#include "engine/core/World.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/guitar/GuitarGameplay.hpp"
#include "game/minigames/guitar/SongPlayer.hpp"

namespace game {

bool MainMenu::showing(const eng::Ref<eng::Object>& panel) const {
    const eng::Object* p = panel.get();
    return p && p->activeSelf();
}

void MainMenu::onStart() {
    eng::setActive(play_panel, true);
    eng::setActive(finished_panel, false);
    eng::setActive(isexit_panel, false);
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->ShowBannerAds(BannerAnchor::LowerCenter);
}

void MainMenu::onDestroy() {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideBannerAds();
}

void MainMenu::SelectSong(int index) { selectedSong = index; }

void MainMenu::PlayStartGame() {
    bool started = false;
    eng::ifLive(gameplay, [&](GuitarGameplay& g) { started = g.StartPlaying(selectedSong); });
    // A refused song leaves the song list up, so another can be chosen.
    if (started) eng::setActive(play_panel, false);
}

void MainMenu::RestartGame() {
    eng::ifLive(frame, [](MiniGameFrame& f) { f.LeaveDirectlyTo("GameMusic"); });
}

void MainMenu::ButtonIsExitGame() {
    if (showing(finished_panel)) {
        EndLittleGame();
        return;
    }
    // A second press would find the song already paused, set resumeSong_ to false, and No would
    // then leave the song stopped.
    if (showing(isexit_panel)) return;
    eng::setActive(isexit_panel, true);
    // Everything holds still behind the dialog, the count-in included.
    resumeSong_ = false;
    eng::ifLive(player, [this](SongPlayer& p) {
        resumeSong_ = p.IsPlaying();
        if (resumeSong_) p.Pause();
    });
    world().time().setTimeScale(0);
}

void MainMenu::ButtonYes() {
    eng::setActive(isexit_panel, false);
    world().time().setTimeScale(1);
    eng::setActive(play_panel, false);
    // Giving up takes the same path as a song that ran out, so the coins earned so far are still
    // paid.
    eng::ifLive(gameplay, [](GuitarGameplay& g) { g.OnSongFinished(); });
}

void MainMenu::ButtonNo() {
    eng::setActive(isexit_panel, false);
    world().time().setTimeScale(1);
    if (resumeSong_) eng::ifLive(player, [](SongPlayer& p) { p.Play(); });
    resumeSong_ = false;
}

void MainMenu::ShowFinishMenu() {
    eng::setActive(isexit_panel, false);
    eng::setActive(finished_panel, true);
}

void MainMenu::EndLittleGame() {
    eng::ifLive(frame, [](MiniGameFrame& f) { f.Leave(); });
}

} // namespace game
