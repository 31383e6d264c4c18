#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/drawlines/ProgressFile.hpp"

namespace game::drawlines {

// Keeps the missions' locks and stars in a file in the save folder and merges it with the
// missions the scene holds. One instance lives for the whole run; later copies remove
// themselves.
class DataManager : public eng::Clonable<DataManager> {
public:
    enum class SerilizationMethod { BINARY = 0, XML = 1 };

    // The save folder; set once at start-up (empty: no file is read or written).
    static inline std::string persistentDataPath;

    std::string fileName = "draw-lines";
    SerilizationMethod serilizationMethod = SerilizationMethod::BINARY;
    std::vector<MissionData> sceneMissionsData;
    std::vector<MissionData> fileMissionsData;
    std::vector<MissionData> filterdMissionsData; // the list in use
    std::string filePath;
    bool isNullOrEmpty = false;
    bool needsToSaveNewData = false;
    static inline eng::Ref<DataManager> instance;

    void InitGameData();
    void ResetGameData();
    // The file's list; none when it is missing or unreadable (an unreadable file is moved
    // aside so it is never lost, and the scene's list replaces it).
    std::optional<std::vector<MissionData>> LoadMissionsFromFile();
    // Writes through a temporary file that replaces the old one only once it is on disk.
    bool SaveMissionsToFile(const std::vector<MissionData>& missionsData);
    static MissionData* FindMissionDataById(int ID, std::vector<MissionData>& missionsData);

    void onCreate() override;
    void onDestroy() override;

private:
    void MakePath();
};

} // namespace game::drawlines
