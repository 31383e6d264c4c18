#pragma once
#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;

// The mixer's fixed output format: interleaved float stereo at this rate.
inline constexpr int kAudioOutputRate = 48000;
inline constexpr int kAudioOutputChannels = 2;

// Voice positions are clip frames in 32.32 fixed point, so advancing by n frames in one step
// lands exactly where n single-frame steps would: the headless clock and the device agree.
using AudioPosition = std::uint64_t;
inline constexpr int kAudioPositionShift = 32;
inline constexpr double kAudioPositionOne = 4294967296.0;

enum class VoiceState : std::uint8_t { Stopped, Playing, Paused };

struct VoiceParams {
    float volume = 1; // already clamped to 0..1
    float pitch = 1;  // already clamped to 0..kMaxPitch
    bool loop = false;
    bool ignoreListenerVolume = false;
    static constexpr float kMaxPitch = 16;
    friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

// One change from the main thread to the voices. Start (re)starts a voice at a position, with
// its clip, parameters and paused flag; Queue gives it the clip to run on into when its own ends
// (null takes it back); the others change a voice that is already there.
struct AudioCommand {
    enum class Type : std::uint8_t { Start, Stop, Pause, Resume, Params, ListenerVolume, Queue };
    Type type = Type::Stop;
    std::uint32_t voice = 0;
    std::shared_ptr<const AudioClip> clip;
    AudioPosition position = 0;
    VoiceParams params;
    bool paused = false;
    float value = 0; // ListenerVolume
};

// What the voices report back to the main thread.
struct VoiceSnapshot {
    AudioPosition position = 0;
    VoiceState state = VoiceState::Stopped;
    std::uint32_t handOffs = 0; // times the voice ran on into its queued clip since it started
};

} // namespace eng
