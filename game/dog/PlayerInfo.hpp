#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

// One dog's profile: identity, price, ownership, five stats, a day counter and four daily needs.
// Stats are stored under PlayerName, the needs under the name of the dog's scene object, and
// every change is written at once.
class PlayerInfo : public eng::Clonable<PlayerInfo> {
public:
    // Raised after a profile's stats change; the dog knows no screens, they join these while
    // they are on show.
    static inline eng::Event<PlayerInfo&> StatsChanged;
    static inline eng::Event<PlayerInfo&> EnergyChanged;
    // A second after the energy reached zero.
    static inline eng::Event<PlayerInfo&> EnergyRanOut;

    PlayerInfo();

    std::string PlayerName = "DogA";
    int PlayerPrice = 100;
    bool IsInit = false;
    bool s_m_isBuy = false;
    bool s_m_isselect = false;
    int s_m_istag = -1;
    float defaultenergy = 100;
    float energy = 0;
    float defaulthappy = 100;
    float happy = 0;
    float defaultclean = 100;
    float clean = 0;
    float defaultagility = 100;
    float agility = 0;
    float defaultpower = 100;
    float power = 0;
    int day = 0;

    void onCreate() override { InitPlayerData(); }

    void InitPlayerData();

    std::string GetPlayerName() const { return PlayerName; }
    int GetPlayerPrice() const { return PlayerPrice; }

    bool IsBuy();
    void SetIsBuy(bool isBuy);
    bool IsSelect() const { return s_m_isselect; }
    void SetIsSelect(bool isSelect) { s_m_isselect = isSelect; }
    int GetPlayerTag() const { return s_m_istag; }
    void SetPlayerTag(int tag) { s_m_istag = tag; }

    bool IsFood() const;
    void SetIsFood(bool done);
    bool IsWater() const;
    void SetIsWater(bool done);
    bool IsBirstles() const;
    void SetIsBirstles(bool done);
    bool IsCleanFloor() const;
    void SetIsCleanFloor(bool done);

    // Reading a stat reloads it from the store.
    float Happy() { return GetHappy(); }
    float Clean() { return GetClean(); }
    float Agility() { return GetAgility(); }
    float Power() { return GetPower(); }
    float Energy() { return GetEnergy(); }
    int Day() { return GetDay(); }
    float GetHappy();
    float GetClean();
    float GetAgility();
    float GetPower();
    float GetEnergy();
    int GetDay();

    void SetHappy(float value_change);
    void SetClean(float value_change);
    void SetAgility(float value_change);
    void SetPower(float value_change);
    // Reaching 0 schedules the energy alarm one second later.
    void SetEnergy(float value_change);
    void SetDay(int value_change);

    // Redraws Happy, Clean, Agility and Power from [default - 30, default]; Energy and Day stay.
    void ResetData();
    void WaitToShowAlerm();

private:
    // Gives the first dog once per install; returns whether the dog is owned.
    bool readIsBuy();
    bool needFlag(const char* suffix) const;
    void setNeedFlag(const char* suffix, bool done);
    float changedStat(float& field, float value_change, const char* suffix);
    void loadStats();
};

} // namespace game
