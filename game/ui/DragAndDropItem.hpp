#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/ui/UiDragItem.hpp"

namespace game {

// A care tool dragged with the finger, next to the UiDragItem that moves it. Picking it up keeps
// the room from reading the drag as a tap; letting go puts it back in its slot and tells what it
// was dropped on: the dog ("Player" layer) first, then the floor and what stands on it. The
// dog panel's tools answer there: the brush on the dog, food and water on their bowls, the
// cleaning tool on a dirt spot. The washroom's tools work while they are held instead.
class DragAndDropItem : public eng::Clonable<DragAndDropItem> {
public:
    static constexpr float kRayLength = 50;
    static constexpr float kDropSettle = 0.5f; // seconds the room keeps ignoring taps after a drop

    std::string Current_Obg_Name;
    eng::Vec2 _last_vect{0};
    // What lies under a screen point (input pixels, y up) on one layer; empty, the main camera's
    // ray of length 50 is used.
    std::function<eng::Object*(eng::Vec2, std::string_view layer)> pick;

    void onCreate() override;
    void onDestroy() override;

    void ColliderObj(eng::Vec2 pointer);
    void DistributeEvents(eng::Object& obj);
    void ButtonDownA(eng::Object& obj);
    void ButtonDownB(eng::Object& obj);
    void ButtonDownC(eng::Object& obj);
    void ButtonDownD(eng::Object& obj);

    // 1 to 4 for the washroom's shower, soap, rinse and towel; 0 for any other tool.
    int washStep() const;

private:
    void dragStart(const eng::UiPointer& p);
    void dragMove(const eng::UiPointer& p);
    void dragEnd(const eng::UiPointer& p);
    eng::Routine settleDrop();

    eng::Ref<eng::UiDragItem> drag_;
    eng::Event<const eng::UiPointer&>::Token startToken_ = 0, moveToken_ = 0, endToken_ = 0;
    bool held_ = false;
    eng::Vec2 slot_{0};
    eng::Vec2 lastPointer_{0};
};

} // namespace game
