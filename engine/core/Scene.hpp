#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class World;

// A loaded (or loading) set of objects. Objects belong to exactly one scene; the World also
// keeps two special scenes: objects kept across loads, and templates (never active).
class Scene {
public:
    enum class Kind { Regular, Kept, Templates };
    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    // Objects of a scene get hooks only once the scene is active.
    bool active() const { return active_; }

private:
    friend class SceneLoader;
    friend class Lifecycle;
    std::string name_;
    Kind kind_;
    bool active_ = false;
};

// Scene names mapped to the functions that build them.
class SceneRegistry {
public:
    using Builder = std::function<void(World&)>;
    void add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool has(const std::string& name) const { return builders_.count(name) != 0; }
    const Builder* find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, b] : builders_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, Builder> builders_;
};

} // namespace eng
