#pragma once
#include <string>

#include "engine/core/Event.hpp"
#include "game/frame/Singleton.hpp"

namespace game {

// Everything the player owns that is not tied to one dog: coins, day and level, the food and
// water stock, the sound switches, goods bought and selected, the daily-treat time stamp.
// Every read goes to the preference store; nothing is cached. Reached through
// Singleton<GameSaveManager>::Instance().
class GameSaveManager : public eng::Clonable<GameSaveManager, Singleton<GameSaveManager>> {
public:
    // Energy each activity charges (negated) through the dog's profile.
    float EnergyWalkReduce = 0.1f;
    float EnergyRunReduce = 0.2f;
    float EnergyJumpReduce = 2.0f;
    float EnergyTouchReduce = 1.0f;
    float EnergyFallReduce = 20.0f;
    float EnergyCrashReduce = 10.0f;
    float EnergyParkourReduce = 1.0f;
    float EnergyParkourDeathReduce = 100.0f;

    // Raised after a change is stored, with the new value. The store knows no screens: they
    // join these while they are on show.
    static inline eng::Event<int> CoinChanged;
    static inline eng::Event<int> DayChanged;
    static inline eng::Event<int> LevelChanged;
    static inline eng::Event<> StockChanged; // the food or the water stock

    int getCurrentCoin() const;
    void SaveCurrentCoin(int num);
    void AddCurrentCoin(int num);

    int getCurrentDayNum() const;
    void SaveCurrentDayNum(int num);
    void AddCurrentDayNum(int num);

    int getCurrentLevel() const;
    void SaveCurrentLevel(int num);
    void AddCurrentLevel(int num);

    // Days needed to complete a level.
    static int GetMaxExpreience(int level);
    // Days done in the current level as a fraction of the days it needs.
    static float getCurrentExpreience();

    int getCurrentEat() const;
    void SaveCurrentEat(int num);
    void AddCurrentEat(int num);
    int getCurrentWater() const;
    void SaveCurrentWater(int num);
    void AddCurrentWater(int num);

    void SaveIsSound(bool on);
    bool GetIsSound() const;
    void SaveIsMusic(bool on);
    bool GetIsMusic() const;

    void SavePlayerName(const std::string& name);
    std::string getPLayerName() const;

    void SaveGoodsIsBuy(const std::string& goods_name, bool isBuy);
    bool getGoodsIsBuy(const std::string& goods_name) const;
    void SavePlayerIsBuy(const std::string& goods_name, bool isBuy) { SaveGoodsIsBuy(goods_name, isBuy); }
    bool getPlayerIsBuy(const std::string& goods_name) const { return getGoodsIsBuy(goods_name); }

    void SaveGoodsIsSelect(const std::string& goods_name, int goods_tag);
    bool getGoodsIsSelect(const std::string& goods_name, int goods_tag) const;
    int getGoodsSelectTag(const std::string& goods_name) const;

    void SaveExitTime(const std::string& stamp);
    std::string getExitTime() const;
    // Stamps the current local time: "month-seconds-year".
    void SaveCurrentTime();
    // Minutes since the stamp; 10000 when it is from another month or year, 0 without a
    // readable stamp, negative when the clock went back.
    int getSurplusTimeCount() const;
    // The seconds count of the stamp: day of month x 86400 + hour x 3600 + minute x 60 + second.
    static int timeChangeToSecond(int day, int hour, int minute, int second);
};

} // namespace game
