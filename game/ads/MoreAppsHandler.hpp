#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiScrollList.hpp"
#include "game/ads/MoreAppsTypes.hpp"

namespace game {

// The "more games" page: a list of the studio's other apps. It starts from the list set in the
// scene, replaces it with the cached descriptor and its icons, and downloads a newer descriptor
// at most once a run, on a day it has not yet done so. Nothing here ever reaches the player as
// an error: a failed download leaves the list as it was and writes a warning.
class MoreAppsHandler : public eng::Clonable<MoreAppsHandler> {
public:
    using AppItem = moreapps::AppItem;
    using MoreAppsDescriptor = moreapps::MoreAppsDescriptor;

    // One row of the list: icon sprite, title, tap action.
    struct ItemContainer {
        std::string sprite;
        std::string appName;
        std::function<void()> btnAction;
    };

    // A routine that keeps the last value it produced; the page's download steps report through
    // one so the step after them can read how they went.
    template <class T>
    struct RoutineWithData {
        std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
        bool done() const { return result->has_value(); }
    };

    static eng::Ref<MoreAppsHandler> Instance;
    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APPLIST = "games";
    static constexpr const char* KEY_IOS = "-iOS";
    static constexpr const char* KEY_ANDROID = "-Android";
    static constexpr const char* kDescriptorFile = "adsMore.json";
    static constexpr const char* kUpdateDayKey = "UpdateAdsMoreTime";

    // Set by the program before the first scene: where the cache lives, and the descriptor
    // address from the command line (empty: the scene's own, which is empty too, so offline).
    static std::string persistentDataPath;
    static std::string configuredUrl;

    bool logOn = false;
    eng::Ref<eng::Object> _moreAppsBtn;
    eng::Ref<eng::Object> _moreAppsPanel;
    std::string configFileUrl;  // empty: no download is ever tried
    std::string imageServerUrl; // empty: the folder the descriptor is in
    std::optional<MoreAppsDescriptor> _currentDesc;
    static bool _updatesChecked;
    std::string link;

    // The list widget the rows go into, and a line that tells what a tap opened.
    eng::Ref<eng::UiScrollList> list;
    eng::Ref<eng::UiLabel> status;
    float rowWidth = 600; // UI units
    // Time-outs of every request (the whole transfer).
    std::chrono::milliseconds requestTimeout{8000};

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void ShowMoreApp();
    void HideMoreApp();

    // The list widget's three operations.
    void AddRow(ItemContainer item);
    void ClearRows();
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<ItemContainer>& Rows() const { return rows_; }

    std::filesystem::path DescriptorPath() const;
    // Whether a download, or an icon step after one, is still under way.
    bool Busy() const { return busy_; }

private:
    std::optional<MoreAppsDescriptor> parseResponse(const std::string& text);
    eng::Routine checkForUpdates();
    eng::Routine updateMoreAppsPage(std::string text);
    eng::Routine updateUI(bool forceReplace);
    eng::Routine downloadIcon(AppItem app, RoutineWithData<bool> outcome);
    RoutineWithData<eng::HttpResponse> request(const std::string& url, std::size_t maxBytes);
    void openStore(const std::string& id);
    std::string iconSprite(const AppItem& app);
    std::string imageBase() const;
    void warn(const std::string& text);
    void note(const std::string& text);
    int today();

    std::vector<ItemContainer> rows_;
    std::vector<eng::Ref<eng::Object>> rowObjects_;
    std::vector<eng::HttpRequestId> pending_;
    bool busy_ = false;
};

} // namespace game
