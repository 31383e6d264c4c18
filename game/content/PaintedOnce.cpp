#include "game/content/PaintedOnce.hpp"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace game {

bool addPaintedOnce(eng::SpriteAtlas& atlas, const std::string& name, int w, int h,
                    const eng::SpriteAtlas::Painter& paint) {
    if (w <= 0 || h <= 0) return atlas.add(name, w, h, paint);
    // Already there at this size (the scene built again in the same world): the same picture.
    if (const eng::SpriteAtlas::Region* r = atlas.find(name); r && r->w == w && r->h == h) return true;
    static std::mutex guard;
    static std::set<std::string> askedBefore;
    static std::map<std::string, std::vector<std::uint8_t>> painted;
    const std::vector<std::uint8_t>* pixels = nullptr;
    {
        const std::lock_guard lock(guard);
        const std::string key = name + '@' + std::to_string(w) + 'x' + std::to_string(h);
        // The game's one world paints each sprite straight into its atlas; a copy is kept only
        // once a second world asks for the same sprite (tests, tools).
        if (askedBefore.insert(key).second) return atlas.add(name, w, h, paint);
        auto it = painted.find(key);
        if (it == painted.end()) {
            // A sprite's area starts fully transparent, so a cleared buffer paints the same.
            std::vector<std::uint8_t> fresh(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
            paint(fresh.data(), w * 4, w, h);
            it = painted.emplace(key, std::move(fresh)).first;
        }
        pixels = &it->second; // entries are never erased or changed
    }
    return atlas.add(name, w, h, [pixels](std::uint8_t* rgba, int stride, int pw, int ph) {
        const std::size_t row = static_cast<std::size_t>(pw) * 4;
        for (int y = 0; y < ph; ++y)
            std::memcpy(rgba + static_cast<std::ptrdiff_t>(y) * stride,
                        pixels->data() + static_cast<std::size_t>(y) * row, row);
    });
}

} // namespace game
