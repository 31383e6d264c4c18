/*
 * Checks the pool of effect sources, the music list, the volumes and the settings switches that
 * change them. SoundScene builds one manager with short clips, and the tests reach it through the
 * static AudioManager::instance, so scenes are used one after another and never side by side.
 * Playback moves on as a test steps the world, and the expected tracks and source indices follow
 * from the clip lengths. The last test plays from the menu into the living room to see one manager
 * replace the other.
 */
#include "game/frame/AudioManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioTypes.hpp"
#include "engine/core/World.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"
#include "game/frame/UISetting.hpp"
#include "support/TestWorld.hpp"
#include "tests/game/frame/FlowWorld.hpp"
#include "tests/game/frame/StoreFile.hpp"

namespace game {
namespace {

// Makes a mono clip of constant level whose length is set by its sample count: 0.5 s takes half of
// kAudioOutputRate samples.
eng::AudioClipPtr tone(const std::string& name, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * eng::kAudioOutputRate), 0.1f);
    return eng::AudioClip::create(name, std::move(samples), 1, eng::kAudioOutputRate);
}

// A scene's sound service as a scene builder sets it up, with short clips so tests run quickly.
struct SoundScene {
    eng::test::TestWorld w;
    eng::AudioClipPtr click = tone("click", 0.1);
    eng::AudioClipPtr coin = tone("coin", 0.3);

    // The default store lives in memory; passing a file path lets a later scene start from what
    // this one saved.
    explicit SoundScene(std::vector<eng::AudioClipPtr> music = {}, bool shuffle = false, std::string prefs = ":memory:")
        : w(std::move(prefs)) {
        eng::Object& o = w->createObject("AudioManager");
        // Kept inactive until the clips, list and shuffle flag are set, so the manager starts up
        // with all of them.
        o.setActive(false);
        auto& audio = o.addComponent<AudioManager>();
        audio.buttonClick = click;
        audio.getCoin = coin;
        audio.musicList = std::move(music);
        audio.shuffle = shuffle;
        o.setActive(true);
    }
    AudioManager& audio() { return *AudioManager::instance; }
    // Needs a manager that has a music source; one made on demand has none.
    eng::AudioSource& music() { return *audio().musicSource; }
};

TEST(AudioManager, CreatesFiveQuietChildSourcesAndAMusicSourceThatIgnoresTheListener) {
    SoundScene s({tone("A", 1.0)});
    ASSERT_EQ(s.audio().audioSourceList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const eng::AudioSource& source = *s.audio().GetAudioSource(i);
        // Names count from 1 and indices from 0, so index 0 is "AudioSource1".
        EXPECT_EQ(source.object().name(), "AudioSource" + std::to_string(i + 1));
        EXPECT_EQ(source.object().parent(), &s.audio().object());
        EXPECT_FALSE(source.isPlaying());
        EXPECT_FALSE(source.loop);
    }
    EXPECT_TRUE(s.music().ignoreListenerVolume);
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_EQ(s.music().volume, 1.0f) << "music on when never saved";
}

TEST(AudioManager, EffectsTakeTheFirstIdleSourceAndCutSourceZeroWhenAllAreBusy) {
    struct Case {
        const char* what;
        int alreadyPlaying; // sources 0..n-1 busy
        // Index of the source that must take the new clip: with n busy it is n, and with all five
        // busy it is 0 again.
        int expected;
    } const cases[] = {{"idle pool", 0, 0}, {"two busy", 2, 2}, {"four busy", 4, 4}, {"all five busy: cut", 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundScene s;
        // No time is stepped in this loop, so the 2 s clips are sure to be still playing when the
        // new one is placed.
        const eng::AudioClipPtr busy = tone("busy", 2.0), fresh = tone("fresh", 2.0);
        for (int i = 0; i < c.alreadyPlaying; ++i) EXPECT_EQ(AudioManager::PlaySound(busy), i);
        EXPECT_EQ(AudioManager::PlaySound(fresh), c.expected);
        EXPECT_EQ(AudioManager::GetPLayAudioSource(c.expected)->clip, fresh);
        EXPECT_TRUE(AudioManager::GetAudioIsPlay(fresh));
    }

    // A freed source is found again, the lowest first.
    SoundScene s;
    AudioManager::PlaySound(s.coin); // 0.3 s
    AudioManager::PlaySound(tone("long", 2.0));
    // By 0.5 s the 0.3 s coin has ended and freed source 0, while the 2 s clip still holds source
    // 1.
    s.w.advance(0.5);
    EXPECT_FALSE(AudioManager::GetAudioIsPlay(s.coin));
    EXPECT_EQ(AudioManager::PlaySound(s.click), 0);
}

TEST(AudioManager, ALoopingCallerHoldingItsIndexDoesNotStackItsSound) {
    SoundScene s;
    const eng::AudioClipPtr water = tone("water", 0.5);
    int index = AudioManager::PlaySound(water);
    int starts = 1;
    // 90 frames make 1.5 s, so the 0.5 s clip starts at about 0, 0.5 and 1.0 s; the loop ends
    // before a fourth start.
    for (int frame = 0; frame < 90; ++frame) { // what the washroom's scrub does every frame
        if (!AudioManager::GetPLayAudioSource(index)->isPlaying()) {
            index = AudioManager::PlaySound(water);
            ++starts;
        }
        s.w.step();
    }
    EXPECT_EQ(starts, 3) << "1.5 s of a 0.5 s sound";
    // The sound must have kept to one source at a time instead of spreading over the pool.
    int playing = 0;
    for (int i = 0; i < 5; ++i) playing += AudioManager::GetPLayAudioSource(i)->isPlaying() ? 1 : 0;
    EXPECT_LE(playing, 1);
}

// Which track the music source holds, each time it changes, over `seconds` of headless play.
std::vector<std::string> tracksHeard(SoundScene& s, double seconds) {
    // Needs a scene with music, since the clip is read at once; the track already playing is the
    // first entry.
    std::vector<std::string> heard{s.music().clip->name()};
    bool gap = false;
    float lastTime = 0;
    const double end = s.w->time().realtime() + seconds;
    while (s.w->time().realtime() < end) {
        s.w.step();
        // Sticky, so a single silent frame anywhere in the run fails the check at the end.
        gap = gap || !s.music().isPlaying();
        // A new track, or the same one from the top again.
        if (s.music().clip->name() != heard.back() || s.music().time() < lastTime)
            heard.push_back(s.music().clip->name());
        // Updated after the comparison: a time that falls, say from 0.48 to 0.01 under the same
        // name, is how a repeat of the same track is noticed.
        lastTime = s.music().time();
    }
    EXPECT_FALSE(gap) << "the music never stops between tracks";
    return heard;
}

TEST(AudioManager, TheFirstTrackPlaysTwiceThenTheListRepeatsInOrder) {
    {
        SoundScene s({tone("A", 0.5), tone("B", 0.5)});
        // Tracks start at about 0, 0.5, 1.0, 1.5 and 2.0 s, which makes five entries; stopping at
        // 2.4 s keeps clear of the next change.
        EXPECT_EQ(tracksHeard(s, 2.4), (std::vector<std::string>{"A", "A", "B", "A", "B"}));
    }
    SoundScene one({tone("A", 0.5)});
    EXPECT_EQ(tracksHeard(one, 1.4), (std::vector<std::string>{"A", "A", "A"})) << "a single track repeats";
}

TEST(AudioManager, ShuffleDrawsEachTrackFromTheWholeList) {
    SoundScene s({tone("A", 0.25), tone("B", 0.25), tone("C", 0.25)}, true);
    const std::vector<std::string> heard = tracksHeard(s, 6.1);
    // 6.1 s of 0.25 s tracks gives at least 24 plays. An even draw would bring each track about
    // eight times, so asking for more than two leaves wide room for chance.
    ASSERT_GE(heard.size(), 24u);
    int a = 0, b = 0, c = 0, repeats = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        a += heard[i] == "A", b += heard[i] == "B", c += heard[i] == "C";
        repeats += i > 0 && heard[i] == heard[i - 1];
    }
    EXPECT_GT(a, 2);
    EXPECT_GT(b, 2);
    EXPECT_GT(c, 2);
    EXPECT_GT(repeats, 0) << "the same track may come again";
}

TEST(AudioManager, PauseSilencesTheRunningTrackWhileSetMusicVolumeDecides) {
    SoundScene s({tone("A", 0.5), tone("B", 0.5)});
    AudioManager::PauseMusic();
    EXPECT_EQ(s.music().volume, 0.0f);
    // Pausing mutes only the source; the stored volume stays at 1, ready for ResumeMusic.
    EXPECT_EQ(AudioManager::GetMusicVolume(), 1.0f) << "pausing keeps the volume";
    // Goes past the end of the 0.5 s track, so the source can be playing only if the list moved on
    // while muted.
    s.w.advance(0.6);
    EXPECT_TRUE(s.music().isPlaying()) << "a paused track runs on silently, and the next follows";
    AudioManager::SetMusicVolume(1);
    EXPECT_EQ(s.music().volume, 1.0f);

    // Puts 0 in the stored volume as well, which is why ResumeMusic has nothing louder to return
    // to.
    AudioManager::SetMusicVolume(0);
    AudioManager::ResumeMusic();
    EXPECT_EQ(s.music().volume, 0.0f) << "resuming brings back the stored volume, here 0";
}

TEST(AudioManager, ASecondManagerLeavesAndAMissingOneIsMadeSilentOnDemand) {
    {
        SoundScene s;
        eng::Object& second = s.w->createObject("AnotherAudioManager");
        second.addComponent<AudioManager>();
        // The extra object is gone after this frame, and instance still points at the first
        // manager.
        s.w.step();
        EXPECT_EQ(s.w->find("AnotherAudioManager"), nullptr);
        EXPECT_EQ(AudioManager::instance->object().name(), "AudioManager");
    }

    // A world with no manager. Asking whether a clip plays must leave it that way, while playing a
    // sound creates one.
    eng::test::TestWorld bare;
    EXPECT_FALSE(AudioManager::GetAudioIsPlay(nullptr));
    EXPECT_EQ(bare->find("AudioManager"), nullptr) << "asking does not make one";
    AudioManager::PlayButtonClick(); // no click clip: silent
    ASSERT_NE(bare->find("AudioManager"), nullptr);
    EXPECT_FALSE(AudioManager::GetPLayAudioSource(0)->isPlaying());
    EXPECT_EQ(AudioManager::instance->musicSource.get(), nullptr);
    const eng::AudioClipPtr bark = tone("bark", 0.5);
    // The manager made on demand lacks clips and music but has its effect pool, so a clip given by
    // the caller plays as usual.
    EXPECT_EQ(AudioManager::PlaySound(bark), 0);
    EXPECT_TRUE(AudioManager::GetAudioIsPlay(bark));
}

TEST(UISetting, SwitchesAreSavedAndTheNextRunStartsWithThemAfterHalfASecond) {
    test::StoreFile file;
    {
        SoundScene s({tone("A", 2.0)}, false, file.path());
        auto& settings = s.w->createObject("Settings").addComponent<UISetting>();
        settings._soundclose = &s.w->createObject("SoundOff");
        settings._musicclose = &s.w->createObject("MusicOff");
        // Waits out the half second after which the settings show the saved state; with nothing
        // saved, sound is on and the "off" marker is hidden.
        s.w.advance(0.6);
        EXPECT_FALSE(settings._soundclose->activeSelf());

        settings.ButtonSound();
        // The click still counts as playing although the same press has set the effects volume to
        // 0.
        EXPECT_TRUE(AudioManager::GetAudioIsPlay(s.click)) << "the switch clicks";
        EXPECT_EQ(AudioManager::GetSFXVolume(), 0.0f);
        EXPECT_TRUE(settings._soundclose->activeSelf());
        // Switches the sound on, and the next press switches it off, so "off" is what gets saved.
        settings.ButtonSound();
        settings.ButtonSound(); // off again
        settings.ButtonMusic();
        EXPECT_EQ(s.music().volume, 0.0f);
        EXPECT_TRUE(settings._musicclose->activeSelf());
        settings.ButtonResetData();
        // The sound switch is still off after ButtonResetData.
        EXPECT_FALSE(Singleton<GameSaveManager>::Instance()->GetIsSound());
        // Brings the switches into the file before the next scene opens it.
        s.w->prefs().flush();
    }

    SoundScene s({tone("A", 0.5), tone("B", 0.5)}, false, file.path());
    // No UISetting exists yet in this run, so the zero volumes can come only from the manager.
    EXPECT_EQ(AudioManager::GetSFXVolume(), 0.0f) << "the manager applies the saved switches";
    EXPECT_EQ(s.music().volume, 0.0f);
    EXPECT_TRUE(s.music().isPlaying()) << "music off still runs through the list";
    auto& settings = s.w->createObject("Settings").addComponent<UISetting>();
    eng::Object& soundOff = s.w->createObject("SoundOff");
    // Hidden by hand, so that only UISetting can make it visible: not yet at 0.4 s, but by 0.6 s
    // in total.
    soundOff.setActive(false);
    settings._soundclose = &soundOff;
    s.w.advance(0.4);
    EXPECT_FALSE(soundOff.activeSelf()) << "not yet";
    s.w.advance(0.2);
    EXPECT_TRUE(soundOff.activeSelf());

    // _musicclose is left unset in this scene, so the switch also has to work without its marker.
    settings.ButtonMusic();
    EXPECT_EQ(s.music().volume, 1.0f) << "music on makes the running track audible";
    EXPECT_TRUE(s.music().isPlaying());
}

} // namespace
} // namespace game

namespace game {
namespace {

// Playing from the menu into the room: the room's own manager takes over, with its music.
TEST(AudioManager, EachSceneBringsItsOwnManagerAndMusic) {
    test::FlowWorld f;
    f.startIn("Scene_Loading");
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_EQ(AudioManager::instance->musicSource->clip->name(), "music_menu");
    f.tap("ButtonPlay");
    ASSERT_GE(f.stepUntilActive("Scene_LivingRoom"), 0);
    f.w.step(2);
    // Checked again because the menu's manager has gone with its scene, and instance must now lead
    // to the room's.
    ASSERT_TRUE(AudioManager::instance);
    ASSERT_TRUE(AudioManager::instance->musicSource);
    EXPECT_EQ(AudioManager::instance->musicSource->clip->name(), "music_house");
    EXPECT_TRUE(AudioManager::instance->musicSource->isPlaying());
    // Exactly one: a manager left over from the menu would make it two.
    EXPECT_EQ(f.w->findObjectsOfType<AudioManager>().size(), 1u);
}

} // namespace
} // namespace game
