#pragma once
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/UiPanel.hpp"

namespace eng {

// A pressable panel (or sprite). A click fires when a press that began on the button is
// released over it; pressing shrinks it a little, and it springs back on release.
class UiButton : public Clonable<UiButton, UiPanel> {
public:
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.8f, 0.8f, 0.8f, 1};
    // With a sprite the button draws it (tinted by the state colour) instead of the rectangle.
    std::string sprite;
    std::string pressedSprite;
    std::string disabledSprite;
    bool interactable = true;
    float pressedScale = 0.94f;
    Color disabledChildTint{1, 1, 1, 0.55f}; // caption and icon while not interactable

    Event<> onClick;

    // Calls a method of a component on click, as long as that component lives.
    template <class T>
    Event<>::Token addListener(T& target, void (T::*method)()) {
        Ref<T> ref(target);
        return onClick.add([ref, method] { ifLive(ref, [method](T& t) { (t.*method)(); }); });
    }
    // Sends a bound method name to every component of an object on click.
    Event<>::Token addListener(Object& target, std::string method);

    // Fires the click as if tapped (keyboard shortcuts, tests); nothing while not interactable.
    void click();
    bool isPressed() const { return pressedLook_ || held_; }
    // Holds the pressed look (previews).
    void showPressed(bool pressed) { held_ = pressed; }

    bool interactive() const override { return true; }
    void draw(UiDrawContext& ctx) override;
    void pointerDown(const UiPointer& p) override;
    void pointerMove(const UiPointer& p) override;
    void pointerUp(const UiPointer& p) override;
    void pointerCancel() override;
    void animate(float dt) override;
    float visualScale() const override { return scale_; }
    Color childTint() const override { return interactable ? Color{1, 1, 1, 1} : disabledChildTint; }

private:
    bool down_ = false;
    bool pressedLook_ = false;
    bool held_ = false;
    float scale_ = 1;
    float scaleVelocity_ = 0;
};

} // namespace eng
