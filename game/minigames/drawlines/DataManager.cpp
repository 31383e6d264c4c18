/*
 * Builds the list of missions with their locks and stars by merging what the tagged scene objects
 * describe with what the progress file holds. InitGameData reads the scene first, then the file,
 * and keeps a stored mission where its level count still matches the scene's, saving again when
 * something had to be replaced. Loading and saving both derive the path afresh from the current
 * settings and pass the bytes through the progress encoders and decoders. Saving writes a
 * temporary file first, so a failed write leaves the earlier progress in place.
 */
#include "game/minigames/drawlines/DataManager.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.hpp"
#include "game/minigames/drawlines/Mission.hpp"

namespace game::drawlines {

namespace {

// A single write may accept part of the bytes, so the loop moves on by what was taken and retries
// after a signal. An empty string succeeds without a write.
bool writeFully(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// temp file, fsync, rename, then fsync the folder so the rename itself is durable.
bool writeAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the old file in one step.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = writeFully(fd, bytes) && ::fsync(fd) == 0;
    // The reason is read before close, which could overwrite errno.
    if (!written) error = std::strerror(errno);
    ::close(fd);
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        if (written) error = std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened does not turn the
    // save into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Reads up to one byte past the cap: memory stays bounded, yet an oversized file comes back longer
// than kMaxFileBytes and can be told from one that just fits.
std::optional<std::string> readCapped(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    bytes.resize(progress::kMaxFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

void DataManager::onCreate() {
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = *this;
    world().keepAcrossLoads(object());
}

void DataManager::onDestroy() {
    // A discarded copy is destroyed as well and must not clear the reference to the one still in
    // use.
    if (instance.get() == this) instance = nullptr;
}

// With the default name and format, a folder "/save" gives "/save/draw-lines.bin". An empty folder
// gives an empty path, which loading and saving both take as a refusal.
void DataManager::MakePath() {
    const bool binary = serilizationMethod == SerilizationMethod::BINARY;
    filePath =
        persistentDataPath.empty() ? std::string() : persistentDataPath + "/" + fileName + (binary ? ".bin" : ".xml");
}

void DataManager::InitGameData() {
    isNullOrEmpty = false;
    needsToSaveNewData = false;
    eng::Log& log = world().log();

    log.info("Loading Missions Data from Scene");
    sceneMissionsData.clear();
    const std::vector<eng::Object*> tagged = world().findAllWithTag("Mission");
    if (tagged.empty()) log.info("No Mission with 'Mission' tag found");
    for (eng::Object* o : tagged) {
        const Mission* mission = o->getComponent<Mission>();
        if (!mission || sceneMissionsData.size() >= progress::kMaxMissions) continue;
        MissionData data;
        data.ID = mission->ID >= 0 ? mission->ID : Mission::IdFromName(o->name());
        // The list is still empty for the first mission collected, so that one alone starts
        // unlocked.
        data.isLocked = !sceneMissionsData.empty();
        // Capped to the limit that SaveMissionsToFile enforces; a longer list would make it refuse
        // the whole save.
        const int levels = std::min<int>(mission->LevelCount(), static_cast<int>(progress::kMaxLevels));
        for (int id = 1; id <= levels; ++id) data.levelsData.push_back({id, id != 1, StarsNumber::ZERO});
        sceneMissionsData.push_back(std::move(data));
    }
    // A scene without usable missions returns before the file is touched, so stored progress is
    // not overwritten.
    if (sceneMissionsData.empty()) return;

    auto fromFile = LoadMissionsFromFile();
    fileMissionsData = fromFile ? *fromFile : std::vector<MissionData>{};
    if (fileMissionsData.empty()) {
        isNullOrEmpty = true;
        SaveMissionsToFile(sceneMissionsData);
        filterdMissionsData = sceneMissionsData;
        return;
    }
    filterdMissionsData.clear();
    for (const MissionData& scene : sceneMissionsData) {
        const MissionData* stored = FindMissionDataById(scene.ID, fileMissionsData);
        // A mission stored with 12 levels that now has 15 starts over from the scene's version,
        // while matching missions keep their stars. Missions found only in the file are left out
        // of the merged list.
        if (stored && stored->levelsData.size() == scene.levelsData.size()) {
            filterdMissionsData.push_back(*stored);
        } else {
            filterdMissionsData.push_back(scene);
            needsToSaveNewData = true;
        }
    }
    if (needsToSaveNewData) SaveMissionsToFile(filterdMissionsData);
}

void DataManager::ResetGameData() {
    auto missions = LoadMissionsFromFile();
    if (!missions) {
        world().log().warning("Game Data could not be reset: the progress file could not be read");
        return;
    }
    for (MissionData& m : *missions) {
        m.isLocked = m.ID != 1;
        for (LevelData& l : m.levelsData) {
            l.isLocked = l.ID != 1;
            l.starsNumber = StarsNumber::ZERO;
        }
    }
    // The list in use changes only after the save succeeds, so a failed reset leaves memory and
    // file as they were.
    if (SaveMissionsToFile(*missions)) {
        filterdMissionsData = *missions;
        world().log().info("Game Data has been reset successfully");
    }
}

std::optional<std::vector<MissionData>> DataManager::LoadMissionsFromFile() {
    eng::Log& log = world().log();
    MakePath();
    if (filePath.empty()) {
        log.info("Null or Empty file path");
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) {
        log.info(filePath + " is not exists");
        return std::nullopt;
    }
    const bool binary = serilizationMethod == SerilizationMethod::BINARY;
    log.info(binary ? "Loading Data from Binary File" : "Loading Data from XML File");
    const auto bytes = readCapped(filePath);
    std::optional<std::vector<MissionData>> missions;
    // A file that exists but could not be opened leaves missions empty and is moved aside like one
    // that fails to decode.
    if (bytes) missions = binary ? progress::DecodeBinary(*bytes) : progress::DecodeXml(*bytes);
    if (missions) return missions;
    // Kept aside, never deleted: the scene's list is written in its place.
    const std::string aside = filePath + ".damaged";
    std::filesystem::rename(filePath, aside, ec);
    log.warning("Exception : " + filePath + " is unreadable; moved to " + aside + " and rebuilt from the scene");
    return std::nullopt;
}

bool DataManager::SaveMissionsToFile(const std::vector<MissionData>& missionsData) {
    eng::Log& log = world().log();
    MakePath();
    const bool binary = serilizationMethod == SerilizationMethod::BINARY;
    if (filePath.empty()) {
        log.info(binary ? "Null or Empty file path" : "Null or Empty path");
        return false;
    }
    // Refusing an empty list keeps it from replacing stored progress.
    if (missionsData.empty()) {
        log.info("Data is Null");
        return false;
    }
    if (missionsData.size() > progress::kMaxMissions) {
        log.error("Exception : too many missions to save");
        return false;
    }
    for (const MissionData& m : missionsData)
        if (m.levelsData.size() > progress::kMaxLevels) {
            log.error("Exception : too many levels to save");
            return false;
        }
    log.info(binary ? "Saving Data to Binary File" : "Saving Data to XML File");
    const std::string bytes = binary ? progress::EncodeBinary(missionsData) : progress::EncodeXml(missionsData);
    std::string error;
    if (!writeAtomically(filePath, bytes, error)) {
        log.error("Exception : " + error);
        return false;
    }
    return true;
}

// The pointer refers into the caller's vector and lasts until that vector is changed in size. With
// duplicate IDs the first match wins.
MissionData* DataManager::FindMissionDataById(int ID, std::vector<MissionData>& missionsData) {
    for (MissionData& m : missionsData)
        if (m.ID == ID) return &m;
    return nullptr;
}

} // namespace game::drawlines
