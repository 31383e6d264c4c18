#pragma once
#include <memory>
#include <type_traits>
#include <vector>

namespace eng {

// Anything a weak handle can point at: scene objects and components. Its token lives
// exactly as long as the target; handles test the token, never the raw pointer.
class Live {
public:
    Live() : token_(std::make_shared<char>(0)) {}
    Live(const Live&) : token_(std::make_shared<char>(0)) {} // a copy is a new identity
    Live& operator=(const Live&) { return *this; }
    virtual ~Live() = default;

    const std::shared_ptr<char>& lifeToken() const { return token_; }
    bool alive() const { return token_ != nullptr; }

private:
    friend class World;
    // Every handle to this target tests false from now on.
    void endLife() { token_.reset(); }
    std::shared_ptr<char> token_;
};

namespace detail {
// While a template is instantiated, handles copied into the new components register here so
// that references to the template's own parts can be pointed at the copy's parts.
struct RefRemapper {
    virtual void record(void* ref, void (*remap)(void* ref, RefRemapper&)) = 0;
    virtual Live* lookup(Live* original) = 0;
    static RefRemapper*& active();
};
} // namespace detail

// Weak handle to a scene object or component. Tests false once the target is destroyed.
// Copying a handle (and so a component holding one) never needs the target's full type, so a
// header may forward-declare what its handles point at: the cast from the target's Live back to
// the target is made where the handle is pointed, and carried along.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    Ref(const Ref& other) : ptr_(other.ptr_), live_(other.live_), fromLive_(other.fromLive_), token_(other.token_) {
        recordForRemap();
    }
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        live_ = other.live_;
        fromLive_ = other.fromLive_;
        token_ = other.token_;
        return *this;
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    void reset(T* target = nullptr) {
        fromLive_ = [](Live* live) { return static_cast<T*>(live); };
        point(target ? static_cast<Live*>(target) : nullptr);
    }

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return !token_.expired() && ptr_ != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // Same target (or both empty/dead).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void point(Live* target) {
        live_ = target && target->alive() ? target : nullptr;
        ptr_ = live_ ? fromLive_(live_) : nullptr;
        if (live_)
            token_ = live_->lifeToken();
        else
            token_.reset();
    }

    void recordForRemap() {
        if (auto* remapper = detail::RefRemapper::active(); remapper && live_)
            remapper->record(this, [](void* self, detail::RefRemapper& r) {
                auto& ref = *static_cast<Ref*>(self);
                if (Live* replacement = r.lookup(ref.live_)) ref.point(replacement);
            });
    }

    T* ptr_ = nullptr;
    Live* live_ = nullptr;
    T* (*fromLive_)(Live*) = nullptr;
    std::weak_ptr<char> token_;
};

// Calls fn with the target when it is alive; returns whether it was.
template <class T, class Fn>
bool ifLive(const Ref<T>& ref, Fn&& fn) {
    if (T* target = ref.get()) {
        fn(*target);
        return true;
    }
    return false;
}

// The target of refs[i], or null when i is out of range or the target is gone.
template <class T>
T* refAt(const std::vector<Ref<T>>& refs, int i) {
    return i >= 0 && i < static_cast<int>(refs.size()) ? refs[static_cast<std::size_t>(i)].get() : nullptr;
}

} // namespace eng
