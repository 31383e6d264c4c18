/*
 * Keeps the player's progress in the preference store, with a default for each key not written
 * yet. The Add methods read the stored value, sum without overflow, save, and only then raise
 * their event, while the Save methods write silently. Adding days can also raise the level.
 * SaveCurrentTime writes a stamp that getSurplusTimeCount later parses back into minutes elapsed.
 */
#include "game/frame/GameSaveManager.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/World.hpp"

namespace game {

namespace {

constexpr int kDefaultCoin = 200;
constexpr int kDefaultEat = 10;
constexpr int kDefaultWater = 10;
constexpr const char* kDefaultPlayerName = "Parrot";
// What getSurplusTimeCount reports for a stamp from another month (or year).
constexpr int kAnotherMonth = 10000;

eng::Prefs& store() { return eng::World::current().prefs(); }

// Sums in 64 bits so a huge reward cannot wrap around, then saturate into an int.
int saturatedSum(int stored, int change, std::int64_t lowest) {
    // With lowest 0, a stored 50 and a change of -80 give -30, which becomes 0; a sum above the
    // int range becomes the largest int.
    const std::int64_t sum = static_cast<std::int64_t>(stored) + change;
    return static_cast<int>(std::clamp<std::int64_t>(sum, lowest, std::numeric_limits<int>::max()));
}

// The fields are views into the caller's text, which must outlive them. An empty stamp gives one
// empty field, and a minus sign counts as a separator.
std::vector<std::string_view> splitStamp(std::string_view stamp) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto dash = stamp.find('-');
        fields.push_back(stamp.substr(0, dash));
        if (dash == std::string_view::npos) break;
        stamp.remove_prefix(dash + 1);
    }
    return fields;
}

// The whole field must be a decimal integer that fits an int.
std::optional<int> parseField(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // Checking stop against end refuses trailing characters: "12x" parses as 12 but stops early,
    // so it gives nothing.
    if (error != std::errc() || stop != end || field.empty()) return std::nullopt;
    return value;
}

} // namespace

int GameSaveManager::getCurrentCoin() const { return store().getInt("CurrentCoin", kDefaultCoin); }
// Raises no event; screens that follow the balance hear only of changes made through
// AddCurrentCoin.
void GameSaveManager::SaveCurrentCoin(int num) { store().setInt("CurrentCoin", num); }
void GameSaveManager::AddCurrentCoin(int num) {
    // Spending more than is held is not refused but ends at 0, so a caller that must not undersell
    // has to compare with getCurrentCoin first.
    const int coin = saturatedSum(getCurrentCoin(), num, 0);
    SaveCurrentCoin(coin);
    CoinChanged.raise(coin);
}

int GameSaveManager::getCurrentDayNum() const { return store().getInt("CurrentDay", 0); }
void GameSaveManager::SaveCurrentDayNum(int num) { store().setInt("CurrentDay", num); }
// One call completes at most one level. At level 2, which needs 3 days, a stored 2 plus 5 makes 7:
// the level becomes 3 and the day count 0, not 4.
void GameSaveManager::AddCurrentDayNum(int num) {
    const int total = saturatedSum(getCurrentDayNum(), num, std::numeric_limits<int>::min());
    if (total < GetMaxExpreience(getCurrentLevel())) {
        SaveCurrentDayNum(total);
    } else {
        // A level-up drops the surplus days.
        AddCurrentLevel(1);
        // AddCurrentLevel has raised LevelChanged by now, so its listeners still read the day
        // count from before this reset.
        SaveCurrentDayNum(0);
    }
    // Read back from the store because the two branches save different values.
    DayChanged.raise(getCurrentDayNum());
}

int GameSaveManager::getCurrentLevel() const { return store().getInt("CurrentLevel", 0); }
void GameSaveManager::SaveCurrentLevel(int num) { store().setInt("CurrentLevel", num); }
void GameSaveManager::AddCurrentLevel(int num) {
    const int level = saturatedSum(getCurrentLevel(), num, std::numeric_limits<int>::min());
    SaveCurrentLevel(level);
    LevelChanged.raise(level);
}

// The result is at least 2 for any level, negative ones included, so getCurrentExpreience never
// divides by zero.
int GameSaveManager::GetMaxExpreience(int level) {
    if (level < 2) return 2;
    if (level <= 3) return 3;
    if (level <= 5) return 4;
    if (level <= 10) return 5;
    if (level <= 20) return 6;
    return 7;
}

float GameSaveManager::getCurrentExpreience() {
    const eng::Prefs& prefs = store();
    const int day = prefs.getInt("CurrentDay", 0);
    const int level = prefs.getInt("CurrentLevel", 0);
    // One day done at level 4, which needs 4, gives 0.25.
    return static_cast<float>(day) / static_cast<float>(GetMaxExpreience(level));
}

int GameSaveManager::getCurrentEat() const { return store().getInt("CurrentEat", kDefaultEat); }
void GameSaveManager::SaveCurrentEat(int num) { store().setInt("CurrentEat", num); }
void GameSaveManager::AddCurrentEat(int num) {
    SaveCurrentEat(saturatedSum(getCurrentEat(), num, 0));
    StockChanged.raise();
}

int GameSaveManager::getCurrentWater() const { return store().getInt("CurrentWater", kDefaultWater); }
void GameSaveManager::SaveCurrentWater(int num) { store().setInt("CurrentWater", num); }
void GameSaveManager::AddCurrentWater(int num) {
    SaveCurrentWater(saturatedSum(getCurrentWater(), num, 0));
    StockChanged.raise();
}

void GameSaveManager::SaveIsSound(bool on) { store().setInt("IsSound", on ? 1 : 0); }
// A missing value counts as on; a stored value other than 1 counts as off.
bool GameSaveManager::GetIsSound() const { return store().getInt("IsSound", 1) == 1; }
void GameSaveManager::SaveIsMusic(bool on) { store().setInt("IsMusic", on ? 1 : 0); }
bool GameSaveManager::GetIsMusic() const { return store().getInt("IsMusic", 1) == 1; }

void GameSaveManager::SavePlayerName(const std::string& name) { store().setString("PlayerName", name); }
std::string GameSaveManager::getPLayerName() const { return store().getString("PlayerName", kDefaultPlayerName); }

void GameSaveManager::SaveGoodsIsBuy(const std::string& goods_name, bool isBuy) {
    // The prefix keeps this flag apart from the "select" entry of the same goods name.
    store().setInt("buy" + goods_name, isBuy ? 1 : 0);
}
bool GameSaveManager::getGoodsIsBuy(const std::string& goods_name) const {
    return store().getInt("buy" + goods_name, 0) == 1;
}

void GameSaveManager::SaveGoodsIsSelect(const std::string& goods_name, int goods_tag) {
    store().setInt("select" + goods_name, goods_tag);
}
bool GameSaveManager::getGoodsIsSelect(const std::string& goods_name, int goods_tag) const {
    // Tag 0 is also what an unsaved selection reads as, so asking about tag 0 is true before
    // anything was selected.
    return getGoodsSelectTag(goods_name) == goods_tag;
}
int GameSaveManager::getGoodsSelectTag(const std::string& goods_name) const {
    return store().getInt("select" + goods_name, 0);
}

void GameSaveManager::SaveExitTime(const std::string& stamp) { store().setString("ExitTime", stamp); }
std::string GameSaveManager::getExitTime() const { return store().getString("ExitTime", ""); }

void GameSaveManager::SaveCurrentTime() {
    const eng::DateTime now = eng::World::current().clock().now();
    // The 15th of March 2024 at 10:30:00 gives "3-1333800-2024": 15 x 86400 + 10 x 3600 + 30 x 60.
    SaveExitTime(std::to_string(now.month) + "-" +
                 std::to_string(timeChangeToSecond(now.day, now.hour, now.minute, now.second)) + "-" +
                 std::to_string(now.year));
}

int GameSaveManager::getSurplusTimeCount() const {
    const eng::DateTime now = eng::World::current().clock().now();
    // Kept in a local because the fields below point into its characters.
    const std::string stamp = getExitTime();
    const std::vector<std::string_view> fields = splitStamp(stamp);
    // Stamps of older versions have no year field; anything else is not a stamp of ours.
    if (fields.size() < 2 || fields.size() > 3) return 0;
    const std::optional<int> month = parseField(fields[0]);
    const std::optional<int> seconds = parseField(fields[1]);
    if (!month || !seconds) return 0;
    if (fields.size() == 3) {
        const std::optional<int> year = parseField(fields[2]);
        if (!year) return 0;
        // The seconds count restarts each month, so stamps can be subtracted only within the same
        // month and year. Even a stamp one minute old reports 10000 when midnight on the last day
        // lies between.
        if (*year != now.year) return kAnotherMonth;
    }
    if (*month != now.month) return kAnotherMonth;
    const std::int64_t current = timeChangeToSecond(now.day, now.hour, now.minute, now.second);
    // Subtracted in 64 bits because the stored seconds may be any int. The division drops the
    // fraction toward zero: 90 s gives 1, and a clock set back by 59 s gives 0.
    return static_cast<int>((current - *seconds) / 60);
}

int GameSaveManager::timeChangeToSecond(int day, int hour, int minute, int second) {
    return day * 86400 + hour * 3600 + minute * 60 + second;
}

} // namespace game
