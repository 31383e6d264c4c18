#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiAffine.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiWidget.hpp"

namespace eng {

class Object;
class SpriteAtlas;
class UiButton;
class UiCanvas;
class UiScrollList;
class World;

// The look of the immediate-mode Gui's buttons and labels; the game sets its own style.
struct GuiStyle {
    Color button{0.95f, 0.95f, 0.95f, 1};
    Color buttonPressed{0.8f, 0.8f, 0.8f, 1};
    Color text{0.1f, 0.1f, 0.1f, 1};
    float cornerRadius = 10;
    float fontSize = 18;
    bool bold = true;
};

// Drives every widget tree of a World.
//
// Frame step 2 (afterInput), before any game code: lays the trees out and feeds them the
// touches (eng::Input, y up). Each finger drives its own press of a button, drag, pad or scroll.
// Every touch that begins over a widget (or a Gui control) is the UI's for its whole life: it is
// taken out of the Input the game reads, so it never reaches the 3D room.
// Frame step 7 (afterUpdate): widget animation.
//
// Frame step 10 (beforeRender): builds one UiDrawList per active canvas, back to front, and
// runs the Gui pass (onGui of the components that override it) when the frame renders. The renderer draws
//     for (const UiDrawList& list : ui->drawLists()) ...   then   ui->guiDrawList()
// over the 3D view. guiDrawList() runs the Gui pass itself if it has not run this frame (a
// headless screenshot frame, a test), so it is always this frame's.
class UiSystem final : public System {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    // The World's UI system, added on first use.
    static UiSystem& of(World& world);
    // The World's FontMetrics service, or the built-in approximation.
    static const FontMetrics& fontMetrics(World& world);

    void afterInput(World& world) override;
    void afterUpdate(World& world) override;
    void beforeRender(World& world) override;

    // ---- hit tests; points in input pixels (y up from the bottom-left, as eng::Input)
    // The topmost raycast-target widget under the point: canvases by sort order, later
    // siblings over earlier ones, inactive objects and clipped-away parts skipped.
    UiWidget* hitTest(Vec2 point);
    UiWidget* hitTestBuiltIn(Vec2 point);
    // Any widget or Gui control under the point.
    bool pointerOverUi(Vec2 point);
    // Only widgets of the built-in family (UiWidget::builtIn or UiCanvas::builtIn above them).
    bool pointerOverBuiltIn(Vec2 point);
    // Whether the first touch down, widget-taken or not, is over the built-in family.
    bool firstTouchOverBuiltIn();
    // Whether this touch began over the UI (answers for the touch's whole life).
    bool touchOverUi(int fingerId);
    bool touchOverUi(const Touch& touch) { return touchOverUi(touch.fingerId); }

    // ---- drawing
    const std::vector<UiDrawList>& drawLists() const { return drawLists_; }
    const UiDrawList& guiDrawList();
    // Runs the Gui pass every frame, headless too (for scripted play of Gui-driven screens).
    void setGuiEveryFrame(bool every) { guiEveryFrame_ = every; }
    GuiStyle guiStyle;

    // Raised after any button's own click handlers (a click sound, analytics).
    Event<UiButton&> buttonClicked;

    // Window pixels (y down) of an input point (y up), and back.
    Vec2 toScreen(Vec2 inputPoint) const;
    Vec2 toInput(Vec2 screenPoint) const;

    // ---- used by widgets, UiCanvas and Gui
    void addWidget(UiWidget& widget);
    void removeWidget(UiWidget& widget);
    void setCanvasRoot(const Object& object, UiCanvas* canvas);
    void markLayoutDirty() { layoutDirty_ = true; }
    void addCanvas(UiCanvas& canvas);
    void removeCanvas(UiCanvas& canvas);
    std::uint64_t nextCanvasIndex() { return ++canvasCounter_; }

    struct GuiInput {
        bool active = false; // a press is being tracked
        bool down = false;   // it began this frame
        bool up = false;     // it ended this frame (released, not cancelled)
        Vec2 start{0};       // window pixels
        Vec2 now{0};
        int fingerId = -1;
    };
    bool inGuiPass() const { return inGuiPass_; }
    const GuiInput& guiInput() const { return guiInput_; }
    UiDrawList& guiList() { return gui_; }
    void addGuiControl(const UiRect& rect) { guiControlsThisPass_.push_back(rect); }
    World& world() const { return *world_; }

private:
    struct Placed {
        UiWidget* widget;
        UiAffine toScreen;
        UiRect local;
        UiClip clip;
        Color tint; // inherited alpha and child tints
        bool builtIn;
        bool overlay; // the drawOverChildren entry
    };
    struct CanvasRange {
        std::size_t begin, end;
    };
    struct Press {
        int fingerId = 0;
        Vec2 startScreen{0};
        Ref<UiWidget> target;
        Ref<UiScrollList> scroll;
        bool gui = false;
    };
    struct Hit {
        UiWidget* widget = nullptr;
        bool gui = false;
    };
    // The widgets of one object, in component order, and whether it roots a canvas.
    struct ObjectUi {
        std::vector<UiWidget*> widgets;
        UiCanvas* canvas = nullptr;
    };
    const ObjectUi* uiOf(const Object& object) const {
        auto it = objects_.find(&object);
        return it == objects_.end() ? nullptr : &it->second;
    }
    template <class Fn>
    void forEachLiveWidget(const Object& object, Fn&& fn) const;

    void layout();
    // For hit tests: the layout of this frame's input pass or of the last drawn frame, redone
    // when widgets came or went, a list scrolled or the window changed size since.
    void ensureLayout();
    // Returns the object's bounds in its parent's space (for scroll extents), if it has any.
    std::optional<UiRect> visit(Object& object, const UiAffine& parentToScreen, const UiRect& parentRect,
                                const UiClip& clip, Color tint, bool builtIn, bool isRoot);
    Hit hitAt(Vec2 screen, bool builtInOnly, const Object* excluded) const;
    UiWidget* interactiveFor(UiWidget* hit) const;
    UiScrollList* scrollAround(UiWidget* from) const;
    UiPointer pointerFor(UiWidget& widget, const Touch& touch, const Object* excludeForOver);
    void processPointer();
    void startPress(const Touch& touch);
    bool followPress(Press& press, const Touch* touch);
    void updateGuiInput();
    void runGuiPass();
    void buildDrawLists();

    World* world_;
    FontMetrics defaultMetrics_;
    std::unordered_map<const Object*, ObjectUi> objects_;
    std::vector<Ref<UiCanvas>> canvases_;
    std::uint64_t canvasCounter_ = 0;
    std::vector<Placed> placed_;
    std::vector<CanvasRange> ranges_;
    std::uint64_t layoutCount_ = 0;
    std::uint64_t layoutFrame_ = 0;
    Vec2 layoutWindow_{0};
    bool layoutDirty_ = true;
    std::vector<UiDrawList> drawLists_;
    std::unordered_map<int, bool> touchOverUi_;
    std::vector<Press> presses_;

    UiDrawList gui_;
    GuiInput guiInput_;
    std::vector<UiRect> guiControls_; // controls of the last finished Gui pass
    std::vector<UiRect> guiControlsThisPass_;
    std::uint64_t guiFrame_ = UINT64_MAX;
    bool inGuiPass_ = false;
    bool guiEveryFrame_ = false;
};

} // namespace eng
