/*
 * Shows guide cards one at a time and remembers in the prefs which have been seen. showCard opens
 * a card and makes it current; ButtonTapNext closes the current one through hideCard, which marks
 * it seen, announces it and opens its follow-up from kChain. CurentGuideTag links the two halves:
 * at -1 a tap has nothing to close.
 */
#include "game/ui/UIGuide.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiWidget.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/ScreenRequests.hpp"

namespace game {

eng::Ref<UIGuide> UIGuide::instance;

namespace {
// Closing card 3 opens 5 after a delay of 1, closing 5 opens 6 after a delay of 2, and 6 ends the
// chain. A delay of 0 opens the next card within the same call.
struct Next {
    int card; // -1: the chain ends
    float delay;
};
// What follows the closing of each card.
constexpr Next kChain[UIGuide::kCards] = {{1, 0}, {2, 0}, {-1, 0}, {5, 1}, {-1, 0}, {6, 2}, {-1, 0}};

// The room's cameras take turns; the one drawn last is the one the player sees.
eng::Camera* shownCamera(eng::World& world) {
    eng::Camera* shown = nullptr;
    // With equal depths the camera found later wins, because of the >=. Disabled cameras don't
    // count.
    for (eng::Camera* c : world.findObjectsOfType<eng::Camera>())
        if (c->enabled() && (!shown || c->depth >= shown->depth)) shown = c;
    return shown ? shown : eng::Camera::main(world);
}

void setActive(const eng::Ref<eng::Object>& o, bool on) {
    eng::ifLive(o, [on](eng::Object& x) { x.setActive(on); });
}
} // namespace

std::string UIGuide::FlagKey(int n) { return "ShowGuide" + std::to_string(n); }

bool UIGuide::Seen(int n) const { return world().prefs().getInt(FlagKey(n), 0) == 1; }

// A delayed step is invoked by name, so the names of cards 5 and 6 must match what hideCard builds
// from the card number.
UIGuide::UIGuide() {
    bind("ShowGuide1", &UIGuide::ShowGuide1);
    bind("ShowGuide2", &UIGuide::ShowGuide2);
    bind("ShowGuide5", &UIGuide::ShowGuide5);
    bind("ShowGuide6", &UIGuide::ShowGuide6);
}

void UIGuide::onCreate() { instance = this; }

void UIGuide::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIGuide::showCard(int n) {
    // A seen card stays shut and the chain stops there: with card 1 seen, closing 0 doesn't lead
    // on to 2.
    if (n < 0 || n >= kCards || Seen(n)) return;
    if (ShowGuide) AudioManager::PlaySound(ShowGuide);
    // One card at a time: one left open elsewhere goes, unseen, and comes back there next time.
    for (std::size_t other = 0; other < guides.size(); ++other)
        if (static_cast<int>(other) != n) setActive(guides[other], false);
    CurentGuideTag = n;
    setActive(guides[static_cast<std::size_t>(n)], true);
    // The finger card is shown without switching common on; its finger is placed over the target
    // instead.
    if (n != kFingerCard) {
        setActive(common, true);
        return;
    }
    eng::Object* card = guides[kFingerCard].get();
    eng::Object* finger = card ? card->findChild("Finger") : nullptr;
    // The card stays open here, with its finger left where it was.
    if (!finger || !FingerPosition) return;
    const eng::Vec3 at = UIScreenToWorldPoint(FingerPosition->transform().position());
    finger->transform().localPosition = {at.x, at.y, 0};
}

void UIGuide::hideCard(int n) {
    if (n < 0 || n >= kCards) return;
    setActive(guides[static_cast<std::size_t>(n)], false);
    if (n != kFingerCard) setActive(common, false);
    // The flag and the tag are settled before GuideDone goes out, so a listener already finds this
    // card seen and no longer current.
    world().prefs().setInt(FlagKey(n), 1);
    if (CurentGuideTag == n) CurentGuideTag = -1;
    ScreenRequests::GuideDone.raise(n);
    const Next& next = kChain[n];
    if (next.card < 0) return;
    if (next.delay > 0)
        invoke("ShowGuide" + std::to_string(next.card), next.delay);
    else
        showCard(next.card);
}

void UIGuide::ButtonTapNext() {
    AudioManager::PlayButtonClick();
    if (CurentGuideTag < 0) return;
    if (NextGuide) AudioManager::PlaySound(NextGuide);
    hideCard(CurentGuideTag);
}

// Goes by the card objects, not by CurentGuideTag. activeSelf ignores the parents, so a card under
// a hidden holder still counts.
bool UIGuide::CardShown() const {
    for (const auto& card : guides)
        if (card && card->activeSelf()) return true;
    return false;
}

eng::Vec3 UIGuide::UIScreenToWorldPoint(eng::Vec3 point) const {
    eng::Camera* camera = shownCamera(world());
    // The card fills the screen from a holder that is always laid out, also while it is hidden.
    eng::Object* card = guides[kFingerCard].get();
    eng::Object* holder = card ? card->parent() : nullptr;
    eng::UiWidget* space = holder ? holder->getComponent<eng::UiWidget>() : nullptr;
    // Without a camera or a finished layout there is no position to work out, and zero is the
    // answer.
    if (!camera || !space || !space->laidOut()) return eng::Vec3(0);
    // The point passes from the world to the camera's picture, then to the UI's screen, then into
    // the holder's own space, which the finger's localPosition needs.
    const eng::Vec3 onScreen = camera->worldToScreenPoint(point);
    const eng::Vec2 window = eng::UiSystem::of(world()).toScreen({onScreen.x, onScreen.y});
    const eng::Vec2 local = space->screenToLocal(window);
    return {local.x, local.y, 0};
}

} // namespace game
