/*
 * Keeps the weather choices in the running World's preferences and decides whether a tap belongs
 * to the interface.
 */
#include "game/frame/PrefsKey.hpp"

#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

namespace {
constexpr int kDefaultWeatherID = 11;
// The tap that closed the more-apps page must not reach the screen below it.
constexpr double kCloseTapGuard = 0.5;
eng::Prefs& prefsStore() { return eng::World::current().prefs(); }
} // namespace

float PrefsKey::MoreCloseTime = 0.0f;
static const eng::StaticReset resetMoreCloseTime{[] { PrefsKey::MoreCloseTime = 0.0f; }};

int PrefsKey::WeatherID() { return prefsStore().getInt("WeatherID", kDefaultWeatherID); }
void PrefsKey::WeatherID(int id) { prefsStore().setInt("WeatherID", id); }

// A missing key reads as 0, so automatic weather is on until it is turned off.
bool PrefsKey::IsAutoWeather() { return prefsStore().getInt("IsAutoWeather", 0) == 0; }
void PrefsKey::IsAutoWeather(bool automatic) { prefsStore().setInt("IsAutoWeather", automatic ? 0 : 1); }

bool PrefsKey::IsPointerOverInterface() {
    eng::World& world = eng::World::current();
    // Closed at 12.0, the page claims taps up to 12.5; the initial 0 likewise claims the first
    // half second of the run.
    if (world.time().realtime() - MoreCloseTime <= kCloseTapGuard) return true;
    return eng::UiSystem::of(world).firstTouchOverBuiltIn();
}

} // namespace game
