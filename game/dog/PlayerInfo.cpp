/*
 * Mirrors one dog's stored numbers in fields. Each stat getter copies the stored value into its
 * field, falling back to a default when the key is missing. The stat setters take a change, not a
 * new value: they add it to the field, clamp the result and write it back. Because they start from
 * the field, the stats must be loaded first, which InitPlayerData does on creation. Ownership goes
 * through GameSaveManager instead of these keys.
 */
#include "game/dog/PlayerInfo.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/World.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {

namespace {
// The four stats other than Energy share one ceiling, whatever their default.
constexpr float kStatMax = 100.0f;
// ResetData draws each stat from this far below its default up to the default.
constexpr float kResetSpread = 30.0f;
constexpr int kDefaultDay = 1;
constexpr float kAlarmDelay = 1.0f;
// The first dog given on the first run, and the shared flag that it is still pending.
constexpr const char* kFirstDog = "DogA";
constexpr const char* kIsFirstKey = "IsFirst";

} // namespace

PlayerInfo::PlayerInfo() { bind("WaitToShowAlerm", &PlayerInfo::WaitToShowAlerm); }

void PlayerInfo::InitPlayerData() {
    readIsBuy();
    IsInit = true;
    loadStats();
}

bool PlayerInfo::readIsBuy() {
    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    // Without a save manager the last known answer stands, and the first dog's gift stays pending
    // for a later call.
    if (!save) return s_m_isBuy;
    eng::Prefs& prefs = world().prefs();
    // A missing key reads as 1, so a fresh install counts as pending. The name is tested first, so
    // other dogs leave the flag alone.
    if (PlayerName == kFirstDog && prefs.getInt(kIsFirstKey, 1) == 1) {
        prefs.setInt(kIsFirstKey, 0);
        save->SaveGoodsIsBuy(kFirstDog, true);
    }
    // Read after the gift above, so the same call can already see it.
    s_m_isBuy = save->getGoodsIsBuy(PlayerName);
    return s_m_isBuy;
}

// Always re-read: the dog shop may have bought this dog since the profile loaded.
bool PlayerInfo::IsBuy() { return readIsBuy(); }

void PlayerInfo::SetIsBuy(bool isBuy) {
    s_m_isBuy = isBuy;
    // Without a save manager only the field changes, and IsBuy then answers from that field.
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->SaveGoodsIsBuy(PlayerName, isBuy);
}

// The key is the object's name joined directly to the suffix, so renaming the object leaves its
// old flags behind. A missing key means not done.
bool PlayerInfo::needFlag(const char* suffix) const { return world().prefs().getInt(name() + suffix, 0) == 1; }
void PlayerInfo::setNeedFlag(const char* suffix, bool done) {
    world().prefs().setInt(name() + suffix, done ? 1 : 0);
    StatsChanged.raise(*this);
}

bool PlayerInfo::IsFood() const { return needFlag("food"); }
void PlayerInfo::SetIsFood(bool done) { setNeedFlag("food", done); }
bool PlayerInfo::IsWater() const { return needFlag("water"); }
void PlayerInfo::SetIsWater(bool done) { setNeedFlag("water", done); }
bool PlayerInfo::IsBirstles() const { return needFlag("birstles"); }
void PlayerInfo::SetIsBirstles(bool done) { setNeedFlag("birstles", done); }
bool PlayerInfo::IsCleanFloor() const { return needFlag("cleanfloor"); }
void PlayerInfo::SetIsCleanFloor(bool done) { setNeedFlag("cleanfloor", done); }

float PlayerInfo::GetHappy() { return happy = world().prefs().getFloat(PlayerName + "Happy", defaulthappy); }
float PlayerInfo::GetClean() { return clean = world().prefs().getFloat(PlayerName + "Clean", defaultclean); }
float PlayerInfo::GetAgility() { return agility = world().prefs().getFloat(PlayerName + "Agility", defaultagility); }
float PlayerInfo::GetPower() { return power = world().prefs().getFloat(PlayerName + "Power", defaultpower); }
float PlayerInfo::GetEnergy() { return energy = world().prefs().getFloat(PlayerName + "Energy", defaultenergy); }
int PlayerInfo::GetDay() { return day = world().prefs().getInt(PlayerName + "Day", kDefaultDay); }

void PlayerInfo::loadStats() {
    GetHappy();
    GetAgility();
    GetClean();
    GetPower();
    GetDay();
    GetEnergy();
}

// With the field at 95, a change of +10 gives 105 and stores 100; at 20, a change of -30 stores 0.
// Energy stays out of here because it has its own ceiling and event.
float PlayerInfo::changedStat(float& field, float value_change, const char* suffix) {
    float value = field + value_change;
    if (value <= 0) value = 0;
    if (value > kStatMax) value = kStatMax;
    field = value;
    world().prefs().setFloat(PlayerName + suffix, value);
    StatsChanged.raise(*this);
    return value;
}

void PlayerInfo::SetHappy(float value_change) { changedStat(happy, value_change, "Happy"); }
void PlayerInfo::SetClean(float value_change) { changedStat(clean, value_change, "Clean"); }
void PlayerInfo::SetAgility(float value_change) { changedStat(agility, value_change, "Agility"); }
void PlayerInfo::SetPower(float value_change) { changedStat(power, value_change, "Power"); }

void PlayerInfo::SetEnergy(float value_change) {
    energy += value_change;
    if (energy <= 0) {
        energy = 0;
        // The string must match the one bound in the constructor.
        invoke("WaitToShowAlerm", kAlarmDelay);
    }
    // The ceiling is this dog's own default, not kStatMax.
    if (energy > defaultenergy) energy = defaultenergy;
    world().prefs().setFloat(PlayerName + "Energy", energy);
    EnergyChanged.raise(*this);
}

void PlayerInfo::SetDay(int value_change) {
    // Added in 64 bits because an int sum could overflow before the clamp. Day 3 with a change of
    // -5 becomes 0.
    const long long sum = static_cast<long long>(day) + value_change;
    day = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    world().prefs().setInt(PlayerName + "Day", day);
}

void PlayerInfo::ResetData() {
    // A default of 100 draws from 70 to 100. The draws go straight to the store, so the getters
    // below must run to bring the fields into line.
    eng::Random& random = world().random();
    eng::Prefs& prefs = world().prefs();
    prefs.setFloat(PlayerName + "Happy", random.range(defaulthappy - kResetSpread, defaulthappy));
    prefs.setFloat(PlayerName + "Clean", random.range(defaultclean - kResetSpread, defaultclean));
    prefs.setFloat(PlayerName + "Agility", random.range(defaultagility - kResetSpread, defaultagility));
    prefs.setFloat(PlayerName + "Power", random.range(defaultpower - kResetSpread, defaultpower));
    GetEnergy();
    GetHappy();
    GetAgility();
    GetClean();
    GetPower();
    GetDay();
}

void PlayerInfo::WaitToShowAlerm() { EnergyRanOut.raise(*this); }

} // namespace game
