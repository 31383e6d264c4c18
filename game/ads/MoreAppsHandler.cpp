/*
 * Runs the page as a chain of routines on top of a row list. onStart shows the scene's items, then
 * goes either to updateUI with the cached descriptor or to checkForUpdates, which downloads one
 * and passes it through updateMoreAppsPage to updateUI. updateUI gets each icon onto disk, paints
 * it into the atlas and swaps the rows in one go. The routines share _currentDesc, busy_ and the
 * static _updatesChecked, which keeps a second check from starting. Requests in flight are listed
 * in pending_ so that onDestroy can cancel them.
 */
#include "game/ads/MoreAppsHandler.hpp"

#include <algorithm>
#include <system_error>

#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/services/LinkOpener.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiScrollList.hpp"
#include "game/ads/MoreAppsFiles.hpp"
#include "game/ads/MoreAppsItemLoader.hpp"
#include "game/content/Style.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/PrefsKey.hpp"

namespace game {

using namespace moreapps;

eng::Ref<MoreAppsHandler> MoreAppsHandler::Instance;
// Static, so a handler created for a later scene sees that the check was already made.
bool MoreAppsHandler::_updatesChecked = false;
std::string MoreAppsHandler::persistentDataPath;
std::string MoreAppsHandler::configuredUrl;
// Only the instance and the check flag go back to their start values. The data path and the
// address are left alone, because the program sets them before the first scene and nothing here
// would set them again.
static const eng::StaticReset resetMoreApps{[] {
    MoreAppsHandler::Instance = nullptr;
    MoreAppsHandler::_updatesChecked = false;
}};

namespace {

constexpr int kIconSprite = 96; // pixels of an icon in the atlas
// Together these put the rows 116 units apart.
constexpr float kRowHeight = 104, kRowGap = 12;

// Box-filters a picture into a square sprite, keeping its aspect (letterboxed in white).
void paintIcon(const Picture& picture, std::uint8_t* rgba, int stride, int w, int h) {
    // Source pixels per sprite pixel. The larger ratio wins, so the whole picture fits: 200x100
    // into 96x96 gives about 2.08, a drawn area of 96x48 and a top margin of 24.
    const float scale = std::max(static_cast<float>(picture.width) / static_cast<float>(w),
                                 static_cast<float>(picture.height) / static_cast<float>(h));
    const float drawnW = static_cast<float>(picture.width) / scale, drawnH = static_cast<float>(picture.height) / scale;
    const float left = (static_cast<float>(w) - drawnW) * 0.5f, top = (static_cast<float>(h) - drawnH) * 0.5f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* out = rgba + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
            const float fx = static_cast<float>(x) + 0.5f - left, fy = static_cast<float>(y) + 0.5f - top;
            // Pixels outside the drawn area are skipped and keep what the buffer already holds.
            if (fx < 0 || fy < 0 || fx >= drawnW || fy >= drawnH) continue;
            // fx and fy are pixel centres, so half a pixel to each side marks the source box to
            // average. At a scale of 2.08, x = 1 with no left margin covers source columns 2 and
            // 3. The lower clamp of x0 + 1 and y0 + 1 keeps the box at least one pixel wide when a
            // small picture is enlarged, so n below is never zero.
            const int x0 = std::clamp(static_cast<int>((fx - 0.5f) * scale), 0, picture.width - 1);
            const int y0 = std::clamp(static_cast<int>((fy - 0.5f) * scale), 0, picture.height - 1);
            const int x1 = std::clamp(static_cast<int>((fx + 0.5f) * scale), x0 + 1, picture.width);
            const int y1 = std::clamp(static_cast<int>((fy + 0.5f) * scale), y0 + 1, picture.height);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += picture.rgba[(static_cast<std::size_t>(sy) * picture.width + sx) * 4 + c];
            const auto n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    }
}

} // namespace

void MoreAppsHandler::onCreate() {
    Instance = this;
    // The command line's address wins over the scene's. It has to be in place before onStart,
    // which may begin a download at once.
    if (!configuredUrl.empty()) configFileUrl = configuredUrl;
}

void MoreAppsHandler::onDestroy() {
    // The request callbacks remove their own ids from pending_, so what is left here is still
    // under way.
    if (auto* http = world().service<eng::HttpClient>())
        for (auto id : pending_) http->cancel(id);
    pending_.clear();
    // Another handler may have registered itself since, and its entry must survive this one's end.
    if (Instance.get() == this) Instance = nullptr;
}

std::filesystem::path MoreAppsHandler::DescriptorPath() const {
    // With an empty data path this is only the bare file name, so onStart tests the path before it
    // touches the cache.
    return std::filesystem::path(persistentDataPath) / kDescriptorFile;
}

void MoreAppsHandler::warn(const std::string& text) { world().log().warning("MoreAppsPage: " + text); }
void MoreAppsHandler::note(const std::string& text) {
    if (logOn) world().log().info("MoreAppsPage: " + text);
}
// The number carries no year, so it is fit for an equal-or-not test but not for telling which of
// two days is later.
int MoreAppsHandler::today() { return world().clock().now().dayOfYear(); }

void MoreAppsHandler::onStart() {
    // The button stays hidden until there is at least one row to show; updateUI makes the same
    // test after it has changed the list.
    eng::ifLive(_moreAppsBtn, [](eng::Object& b) { b.setActive(false); });

    if (auto* loader = getComponent<MoreAppsItemLoader>()) {
        for (const auto& app : loader->AndroidApps) {
            // The action owns a copy of the id, because the loader that holds the original is
            // destroyed shortly after.
            const std::string id = app.AppId;
            AddRow({app.AppIcon, app.AppName, [this, id] { openStore(id); }});
        }
        if (RowCount() > 0) eng::ifLive(_moreAppsBtn, [](eng::Object& b) { b.setActive(true); });
        eng::Ref<MoreAppsItemLoader> ref(loader);
        // The world and the reference are passed as parameters and not captured: parameters are
        // kept in the coroutine's frame, while captures would die with the temporary lambda at the
        // first wait. The loader is looked up again after the wait in case it has gone by then.
        startRoutine([](eng::World& w, eng::Ref<MoreAppsItemLoader> l) -> eng::Routine {
            co_await eng::seconds(0.1f);
            eng::ifLive(l, [&w](MoreAppsItemLoader& it) { w.destroy(it); });
        }(world(), ref));
    }

    // Without a data folder there is no cache: the scene's list is the whole page.
    if (!persistentDataPath.empty()) {
        const std::filesystem::path path = DescriptorPath();
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            const auto text = readFileCapped(path, kMaxDescriptorBytes);
            _currentDesc = text ? parseResponse(*text) : std::nullopt;
            if (_currentDesc) {
                // The cached list is shown first; updateUI itself decides from the saved day
                // whether to look for a newer one.
                startRoutine(updateUI(false));
            } else {
                // A cache that cannot be read counts as none; it is kept aside and fetched again.
                warn("the cached descriptor cannot be read; it is set aside as " + path.filename().string() + ".bad");
                moveAside(path);
                // Without a readable cache there is nothing to show from disk, so the check starts
                // without asking which day the last update was.
                if (!_updatesChecked) startRoutine(checkForUpdates());
            }
        } else if (!_updatesChecked) {
            startRoutine(checkForUpdates());
        }
    }
    note("data path: " + DescriptorPath().string());
}

void MoreAppsHandler::ShowMoreApp() {
    AudioManager::PlayButtonClick();
    eng::ifLive(_moreAppsPanel, [](eng::Object& p) { p.setActive(true); });
}

void MoreAppsHandler::HideMoreApp() {
    AudioManager::PlayButtonClick();
    PrefsKey::MoreCloseTime = static_cast<float>(world().time().realtime());
    eng::ifLive(_moreAppsPanel, [](eng::Object& p) { p.setActive(false); });
}

std::optional<MoreAppsHandler::MoreAppsDescriptor> MoreAppsHandler::parseResponse(const std::string& text) {
    std::string error;
    auto descriptor = readDescriptor(text, error);
    if (!descriptor) warn("Json parse error: " + error);
    return descriptor;
}

std::string MoreAppsHandler::imageBase() const {
    if (!imageServerUrl.empty()) return imageServerUrl;
    // Cuts after the last slash, so "apps/list.json" gives "apps/". Without any slash the base is
    // empty, and iconUrl then refuses to build an address from it.
    const std::size_t slash = configFileUrl.rfind('/');
    return slash == std::string::npos ? std::string{} : configFileUrl.substr(0, slash + 1);
}

MoreAppsHandler::RoutineWithData<eng::HttpResponse> MoreAppsHandler::request(const std::string& url,
                                                                             std::size_t maxBytes) {
    // The caller and the HTTP callback share this result; the caller waits until it holds a value.
    RoutineWithData<eng::HttpResponse> outcome;
    auto* http = world().service<eng::HttpClient>();
    if (!http) {
        // The answer is filled in before returning, so a waiting routine goes on and handles it
        // like any failed request.
        eng::HttpResponse offline;
        offline.failure = eng::HttpFailure::Network;
        offline.detail = "no network in this build";
        *outcome.result = offline;
        return outcome;
    }
    eng::HttpRequest req;
    req.url = url;
    req.maxBytes = maxBytes;
    req.timeout = requestTimeout;
    // Connecting may take 5 s at most, and never longer than the whole request: 8000 ms gives
    // 5000, while 3000 ms stays 3000.
    req.connectTimeout = std::min(requestTimeout, std::chrono::milliseconds(5000));
    // The id is known only once get has returned, after the callback was built, so the two share
    // it through this slot.
    auto slot = std::make_shared<eng::HttpRequestId>(0);
    // The callback may run after the handler is gone. The result stays valid through its shared
    // pointer, and the handler is touched only if it is still live.
    eng::Ref<MoreAppsHandler> self(this);
    *slot = http->get(req, [result = outcome.result, self, slot](const eng::HttpResponse& r) {
        *result = r;
        eng::ifLive(self, [&](MoreAppsHandler& h) { std::erase(h.pending_, *slot); });
    });
    pending_.push_back(*slot);
    return outcome;
}

namespace {
std::string failureText(const eng::HttpResponse& r) {
    // A transport failure has no useful status, so it is described by its kind and detail;
    // otherwise the server did answer and its status is the reason.
    if (r.failure != eng::HttpFailure::None) return std::string(eng::describe(r.failure)) + ": " + r.detail;
    return "HTTP status " + std::to_string(r.status);
}
} // namespace

eng::Routine MoreAppsHandler::checkForUpdates() {
    // Set at the start and not on success, so a failed check is not repeated and an updateUI that
    // runs meanwhile does not start another.
    _updatesChecked = true;
    if (configFileUrl.empty()) {
        note("no descriptor address; the built-in list stays");
        co_return;
    }
    busy_ = true;
    auto download = request(configFileUrl, kMaxDescriptorBytes);
    // A named condition: with the capturing lambda built inside the co_await expression, GCC 12
    // freed the shared result before the routine read it.
    const std::function<bool()> arrived = [result = download.result] { return result->has_value(); };
    co_await eng::until(arrived);
    // Two dereferences: one for the shared pointer, one for the optional, which the wait above has
    // filled.
    const eng::HttpResponse response = **download.result;
    if (!response.ok()) {
        warn(failureText(response));
        busy_ = false;
        co_return;
    }
    note("Descriptor downloaded");
    // Named, so the nested routine outlives its wait (temporaries in co_await are fragile).
    eng::Routine update = updateMoreAppsPage(response.body);
    co_await update;
    // updateMoreAppsPage has early exits that never reach updateUI, so the flag is cleared here
    // for all of them.
    busy_ = false;
}

// The text is taken by value so that the routine's frame owns it across its waits.
eng::Routine MoreAppsHandler::updateMoreAppsPage(std::string text) {
    auto fresh = parseResponse(text);
    if (!fresh) {
        warn("Error parsing downloaded descriptor file");
        co_return;
    }
    const std::filesystem::path path = DescriptorPath();
    // Tells updateUI to download every icon again, even those already on disk. It becomes true
    // only when a readable, older descriptor is being replaced; on a first load, icon files that
    // exist are reused.
    bool force = false;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const auto cachedText = readFileCapped(path, kMaxDescriptorBytes);
        std::string ignored;
        const auto cached = cachedText ? readDescriptor(*cachedText, ignored) : std::nullopt;
        // An equal version counts as old: with 7 cached, a downloaded 7 stops here and only 8 or
        // more goes on.
        if (cached && cached->Version >= fresh->Version) {
            note("Downloaded version is not new.");
            co_return;
        }
        force = cached.has_value(); // a damaged cache says nothing about which icons are current
    } else {
        note("First time file load");
    }
    std::string error;
    // The text is stored as it was downloaded, so the next start reads it through the same parser
    // and checks. If this fails, the list on screen and _currentDesc stay as they were.
    if (!replaceFile(path, text, error)) {
        warn("cannot write the descriptor: " + error);
        co_return;
    }
    // Saved only once the descriptor is on disk; updateUI compares this day in a later run.
    world().prefs().setInt(kUpdateDayKey, today());
    _currentDesc = std::move(fresh);
    eng::Routine rebuild = updateUI(force);
    co_await rebuild;
}

eng::Routine MoreAppsHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        warn("desciptor is NULL");
        co_return;
    }
    busy_ = true;
    // A copy, because the loop waits for downloads and _currentDesc could be replaced during a
    // wait.
    const std::vector<AppItem> apps = _currentDesc->Items;
    std::vector<ItemContainer> ready;
    for (const AppItem& app : apps) {
        const auto file = iconFile(persistentDataPath, app.IconUrl);
        if (!file) continue; // the reader lets no such name through; the path check stays anyway
        std::error_code ec;
        if (forceReplace || !std::filesystem::exists(*file, ec)) {
            // Passed by value below, yet both copies point to the same result, so what
            // downloadIcon writes can be read here.
            RoutineWithData<bool> fetched;
            eng::Routine download = downloadIcon(app, fetched);
            co_await download;
            // A failed icon costs only its own row. In a forced update this holds even if an older
            // icon file is still there.
            if (!**fetched.result) {
                warn("Failded to load image");
                continue;
            }
        }
        const std::string sprite = iconSprite(app);
        if (sprite.empty()) continue;
        const std::string id = app.Id;
        ready.push_back({sprite, app.AppTitle, [this, id] { openStore(id); }});
    }
    // The rows change together, so the list never shows half of the old and half of the new.
    if (!ready.empty()) {
        // Reached only with at least one usable row; otherwise the rows already shown stay.
        ClearRows();
        for (auto& item : ready) AddRow(std::move(item));
    }
    if (RowCount() > 0) eng::ifLive(_moreAppsBtn, [](eng::Object& b) { b.setActive(true); });

    // Passes only when a cached descriptor was loaded before any check. After a download
    // _updatesChecked is already set, so checkForUpdates and updateUI cannot start each other in a
    // circle.
    if (!forceReplace && !_updatesChecked) {
        // A saved 365 against today's 1 starts a check; a saved 120 on day 120 does not, and marks
        // the check as done for this run.
        const int day = today();
        // Any other day than the saved one, so New Year does not hold updates back for a year.
        if (world().prefs().getInt(kUpdateDayKey, day) != day)
            startRoutine(checkForUpdates());
        else
            _updatesChecked = true;
    }
    busy_ = false;
}

eng::Routine MoreAppsHandler::downloadIcon(AppItem app, RoutineWithData<bool> outcome) {
    *outcome.result = false;
    // The outcome was set to false just before, so each early exit reports failure and the caller
    // finds a value to read.
    const auto url = iconUrl(imageBase(), app.IconUrl);
    const auto file = iconFile(persistentDataPath, app.IconUrl);
    if (!url || !file) {
        warn("no safe address or file for an icon");
        co_return;
    }
    auto download = request(*url, kMaxIconBytes);
    // A named condition: with the capturing lambda built inside the co_await expression, GCC 12
    // freed the shared result before the routine read it.
    const std::function<bool()> arrived = [result = download.result] { return result->has_value(); };
    co_await eng::until(arrived);
    const eng::HttpResponse response = **download.result;
    if (!response.ok()) {
        warn(failureText(response));
        co_return;
    }
    // A redirect may change the path but not the scheme, host or port. An empty final address
    // skips the comparison.
    if (!response.finalUrl.empty() && originOf(response.finalUrl) != originOf(*url)) {
        warn("an icon came from another server: " + response.finalUrl + " for " + *url);
        co_return;
    }
    std::string error;
    const auto picture = decodeIcon(response.body, error);
    if (!picture) {
        warn(error);
        co_return;
    }
    // The decoded picture is encoded anew, so the file holds this program's own JPEG and not the
    // bytes the server sent.
    if (!replaceFile(*file, encodeJpeg(*picture), error)) {
        warn("cannot write an icon: " + error);
        co_return;
    }
    *outcome.result = true;
}

// Gives the name of the atlas sprite, or an empty string when the app must be left out of the
// list.
std::string MoreAppsHandler::iconSprite(const AppItem& app) {
    const auto file = iconFile(persistentDataPath, app.IconUrl);
    auto* atlas = world().service<eng::SpriteAtlas>();
    if (!file || !atlas) return {};
    // The cached icon is checked like a download: someone may have replaced it.
    const auto bytes = readFileCapped(*file, kMaxIconBytes);
    std::string error;
    const auto picture = bytes ? decodeIcon(*bytes, error) : std::nullopt;
    if (!picture) {
        warn("a cached icon cannot be read: " + (bytes ? error : std::string("missing or too large")));
        // With the file out of the way, the next updateUI finds the icon missing and downloads it
        // again.
        moveAside(*file);
        return {};
    }
    const std::string sprite = "moreapp_" + app.IconUrl;
    // The painter refers to the local picture, so it has to run before this function returns.
    atlas->add(sprite, kIconSprite, kIconSprite,
               [&picture](std::uint8_t* rgba, int stride, int w, int h) { paintIcon(*picture, rgba, stride, w, h); });
    return sprite;
}

void MoreAppsHandler::openStore(const std::string& id) {
    AudioManager::PlayButtonClick();
    // Ids from the scene's list reach this point without passing readDescriptor, so the check is
    // made here for both sources. It also keeps characters such as '&' out of the link.
    if (!isPackageId(id)) return;
    link = "market://details?id=" + id;
    // A desktop has no app store to hand the link to; the page says where it would go.
    world().log().info("MoreAppsPage: store link " + link);
    if (auto* links = world().service<eng::LinkOpener>()) links->open(link);
    eng::ifLive(status, [&](eng::UiLabel& l) { l.text = "On a phone this opens the store page of " + id; });
}

void MoreAppsHandler::AddRow(ItemContainer item) {
    eng::ifLive(list, [&](eng::UiScrollList& l) {
        const float width = rowWidth;
        // The row count before this row is added serves as its index, so the third row lies at 2 *
        // 116 = 232.
        const float y = static_cast<float>(rows_.size()) * (kRowHeight + kRowGap);
        eng::UiButton& row = style::button(l.object(), "Row" + std::to_string(rows_.size()), {0, y, width, kRowHeight},
                                           "", style::ButtonKind::Secondary);
        // The row draws its own title and "Get" labels, so the button's built-in caption is
        // hidden.
        if (auto* caption = row.object().findChild("Caption")) caption->setActive(false);
        // At the default width of 600 the card spans 12 to 100, the title 112 to 468 and "Get" 476
        // to 584; the icon sits 4 units inside the card.
        style::panel(row.object(), "IconCard", {12, 8, kRowHeight - 16, kRowHeight - 16}, style::PanelKind::Sunken);
        style::icon(row.object(), "Icon", {16, 12, kRowHeight - 24, kRowHeight - 24}, item.sprite);
        eng::UiLabel& title =
            style::label(row.object(), "Title", {kRowHeight + 8, 0, width - kRowHeight - 140, kRowHeight}, item.appName,
                         style::TextRole::Title);
        title.shrinkToFit = true;
        title.color = style::palette::ink;
        eng::UiLabel& get = style::label(row.object(), "Get", {width - 124, 0, 108, kRowHeight}, "Get",
                                         style::TextRole::Heading, eng::TextAlign::Center);
        get.bold = true;
        get.color = style::palette::accent;
        // The click handler needs its own copy, since item is moved into rows_ below.
        auto action = item.btnAction;
        row.onClick.add([action] {
            if (action) action();
        });
        rowObjects_.emplace_back(row.object());
    });
    // Outside the ifLive call, so the row is counted even when there is no list widget to draw it
    // in.
    rows_.push_back(std::move(item));
}

void MoreAppsHandler::ClearRows() {
    for (auto& ref : rowObjects_)
        eng::ifLive(ref, [this](eng::Object& o) {
            o.setActive(false); // gone from view now, freed at the end of the frame
            world().destroy(o);
        });
    // Both vectors are emptied together, so the next AddRow starts again at index 0 and at the top
    // of the list.
    rowObjects_.clear();
    rows_.clear();
    eng::ifLive(list, [](eng::UiScrollList& l) { l.scrollTo(0); });
}

} // namespace game
