/*
 * Builds the banner strips and the full-screen advert card once, then keeps them in step with the
 * ad provider by polling it. onLateUpdate reads the provider's state each time it runs and sets
 * visibility, texts and buttons from it. Taps go the other way: the button handlers only call
 * skip() or close(), and the screen changes when the next poll sees the new state. The provider is
 * held weakly, so every use locks it first and treats a lost provider as nothing to show.
 */
#include "game/ads/HouseAdOverlay.hpp"

#include <cmath>
#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "game/ads/HouseAdProvider.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

namespace {

// Alpha 0.94 leaves the game faintly visible behind the card.
const eng::Color kBackdrop{0.04f, 0.06f, 0.12f, 0.94f};
const eng::Color kCard{0.99f, 0.97f, 0.92f, 1};
const eng::Color kAccent{0.96f, 0.55f, 0.16f, 1};
const eng::Color kInk{0.12f, 0.13f, 0.18f, 1};
const eng::Color kBanner{0.16f, 0.42f, 0.78f, 1};
const eng::Color kWhite{1, 1, 1, 1};

// The rectangle is measured from the parent's top-left corner, as place() defines it. The label is
// returned so that callers can set its text or keep a reference for later changes.
eng::UiLabel& addLabel(eng::World& world, eng::Object& parent, const std::string& name, const eng::UiRect& rect,
                       float fontSize, eng::Color color, bool bold) {
    eng::Object& o = world.createObject(name, &parent);
    auto& label = o.addComponent<eng::UiLabel>();
    label.place(rect);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.align = eng::TextAlign::Center;
    label.shrinkToFit = true;
    return label;
}

eng::UiButton& addButton(eng::World& world, eng::Object& parent, const std::string& name, const std::string& caption) {
    eng::Object& o = world.createObject(name, &parent);
    auto& button = o.addComponent<eng::UiButton>();
    // Anchor and pivot are both the top-right corner, so the position is the gap from that corner,
    // with y pointing down. In a parent 1280 units wide the button spans x 1082 to 1252 and y 28
    // to 84. Skip and Close both come from here and so occupy the same spot.
    button.setAnchor({1, 0});
    button.pivot = {1, 0};
    button.size = {170, 56};
    button.setPosition({-28, 28});
    button.color = kWhite;
    button.cornerRadius = 28;
    button.shadowSoftness = 8;
    button.shadowOffset = {0, 3};
    auto& text = addLabel(world, o, name + "Caption", {0, 0, 170, 56}, 22, kInk, true);
    text.text = caption;
    return button;
}

// A strip like a phone banner: full width at the top, the standard size at the bottom.
eng::Object& addBanner(eng::World& world, eng::Object& parent, const std::string& name, bool top,
                       eng::Ref<eng::UiLabel>& text) {
    eng::Object& o = world.createObject(name, &parent);
    auto& strip = o.addComponent<eng::UiPanel>();
    strip.color = kBanner;
    if (top) {
        // The anchors differ only in x, so the strip stretches across the parent's width. On that
        // axis size is added to the stretched width, hence 0, while 64 is the real height.
        strip.anchorMin = {0, 0};
        strip.anchorMax = {1, 0};
        strip.pivot = {0.5f, 0};
        strip.size = {0, 64};
    } else {
        strip.setAnchor({0.5f, 1});
        strip.pivot = {0.5f, 1};
        strip.size = {728, 72};
        strip.cornerRadius = 6;
    }
    strip.setPosition({0, 0});
    eng::Object& textObject = world.createObject(name + "Text", &o);
    auto& label = textObject.addComponent<eng::UiLabel>();
    label.stretch(16, 4, 16, 4);
    label.fontSize = 24;
    label.color = kWhite;
    label.bold = true;
    label.align = eng::TextAlign::Center;
    label.shrinkToFit = true;
    text = label;
    // Hidden until onLateUpdate finds a banner for this edge.
    o.setActive(false);
    return o;
}

std::string bannerText(const HouseAdProvider::Promotion& p) {
    // The two escaped bytes are the middle dot in UTF-8. A hex escape takes in every hex digit
    // after it, so the space that follows also ends it.
    return "Ad  \xc2\xb7  " + p.title + ": " + p.tagline + " - in the TV game hub";
}

} // namespace

void HouseAdOverlay::onCreate() { build(); }

void HouseAdOverlay::build() {
    eng::World& w = world();

    bannerTop_ = addBanner(w, object(), "BannerTop", true, bannerTopText_);
    bannerBottom_ = addBanner(w, object(), "BannerBottom", false, bannerBottomText_);

    // The advert covers everything, and as a hit target it keeps taps away from the game.
    eng::Object& advert = w.createObject("Advert", &object());
    auto& backdrop = advert.addComponent<eng::UiPanel>();
    backdrop.stretch();
    backdrop.color = kBackdrop;
    advert_ = advert;

    eng::Object& cardObject = w.createObject("Card", &advert);
    auto& card = cardObject.addComponent<eng::UiPanel>();
    card.setAnchor({0.5f, 0.5f});
    card.size = {780, 440};
    card.color = kCard;
    card.cornerRadius = 28;
    card.shadowSoftness = 24;
    card.shadowOffset = {0, 8};

    eng::Object& badgeObject = w.createObject("Badge", &cardObject);
    auto& badge = badgeObject.addComponent<eng::UiPanel>();
    badge.place({28, 24, 64, 30});
    badge.color = kAccent;
    badge.cornerRadius = 8;
    addLabel(w, badgeObject, "BadgeText", {0, 0, 64, 30}, 18, kWhite, true).text = "Ad";

    addLabel(w, cardObject, "Kicker", {40, 80, 700, 40}, 26, kInk, false).text = "New in your game hub";
    // Title, tagline and countdown are kept as members because onLateUpdate rewrites them; the
    // other labels never change after this.
    title_ = addLabel(w, cardObject, "Title", {40, 130, 700, 100}, 76, kAccent, true);
    tagline_ = addLabel(w, cardObject, "Tagline", {40, 240, 700, 50}, 32, kInk, false);
    addLabel(w, cardObject, "Where", {40, 300, 700, 40}, 24, kInk, false).text =
        "Tap the TV in the living room to play";
    countdown_ = addLabel(w, cardObject, "Countdown", {40, 370, 700, 44}, 26, kInk, true);

    auto& skip = addButton(w, advert, "Skip", "Skip  >>");
    skip.addListener(*this, &HouseAdOverlay::OnSkip);
    skip_ = skip;
    auto& close = addButton(w, advert, "Close", "Close  X");
    close.addListener(*this, &HouseAdOverlay::OnClose);
    close_ = close;

    advert.setActive(false);
}

void HouseAdOverlay::OnSkip() {
    AudioManager::PlayButtonClick();
    // If the provider is gone, the tap does nothing beyond the click sound.
    if (auto p = provider.lock()) p->skip();
}

void HouseAdOverlay::OnClose() {
    AudioManager::PlayButtonClick();
    if (auto p = provider.lock()) p->close();
}

// Asks about the whole parent chain, not just the object's own flag. Skip and Close keep their
// last flag when an advert ends, but with their parent hidden they correctly count as not shown. A
// dead reference gives false.
bool HouseAdOverlay::shown(const eng::Ref<eng::Object>& object) {
    const eng::Object* o = object.get();
    return o && o->activeInHierarchy();
}

bool HouseAdOverlay::advertShown() const { return shown(advert_); }
// The reference is tested before it is followed to its object, so a button that no longer exists
// reads as hidden.
bool HouseAdOverlay::skipShown() const { return skip_ && shown(eng::Ref<eng::Object>(skip_->object())); }
bool HouseAdOverlay::closeShown() const { return close_ && shown(eng::Ref<eng::Object>(close_->object())); }
bool HouseAdOverlay::bannerShown(bool top) const { return shown(top ? bannerTop_ : bannerBottom_); }

void HouseAdOverlay::onLateUpdate() {
    // Locked once and held for the whole call, so the provider cannot be destroyed between the
    // reads below.
    const std::shared_ptr<HouseAdProvider> p = provider.lock();
    const auto* showing = p && p->showing() ? &*p->showing() : nullptr;

    eng::ifLive(advert_, [&](eng::Object& a) { a.setActive(showing != nullptr); });
    if (showing) {
        eng::ifLive(title_, [&](eng::UiLabel& l) { l.text = showing->promotion.title; });
        eng::ifLive(tagline_, [&](eng::UiLabel& l) { l.text = showing->promotion.tagline; });
        // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when no time remains.
        const int left = static_cast<int>(std::ceil(p->secondsLeft()));
        const float elapsed = showing->lengthSeconds - p->secondsLeft();
        // The order of the tests matters: a closable advert shows no countdown, whatever else is
        // true of it. Before that, a skippable one counts down to the skip as well as to the end.
        // With a length of 15, a skip after 5 and 12.5 seconds left, elapsed is 2.5 and the line
        // gives 3 to the skip and 13 to the end. Once skipping is allowed, only the time to the
        // end remains.
        std::string line;
        if (p->canClose())
            line = showing->kind == HouseAdProvider::AdvertKind::Video ? "Thanks for watching!" : "";
        else if (showing->skippable && !p->canSkip())
            line = "Skip in " + std::to_string(static_cast<int>(std::ceil(showing->skipAfterSeconds - elapsed))) +
                   "  \xc2\xb7  " + std::to_string(left) + " s";
        else
            line = (showing->kind == HouseAdProvider::AdvertKind::Video ? "Video ends in " : "Close in ") +
                   std::to_string(left) + " s";
        eng::ifLive(countdown_, [&](eng::UiLabel& l) { l.text = line; });
        eng::ifLive(skip_, [&](eng::UiButton& b) { b.object().setActive(p->canSkip()); });
        eng::ifLive(close_, [&](eng::UiButton& b) { b.object().setActive(p->canClose()); });
    }

    // Both start false on each pass, so a strip is hidden as soon as its banner leaves the list or
    // the provider is gone.
    bool top = false, bottom = false;
    if (p)
        for (const auto& banner : p->visibleBanners()) {
            // Every position other than Top goes to the bottom strip. If two banners share a
            // strip, the later one in the list sets the text.
            const bool isTop = banner.position == eng::AdBannerPosition::Top;
            (isTop ? top : bottom) = true;
            eng::ifLive(isTop ? bannerTopText_ : bannerBottomText_,
                        [&](eng::UiLabel& l) { l.text = bannerText(banner.promotion); });
        }
    eng::ifLive(bannerTop_, [&](eng::Object& o) { o.setActive(top); });
    eng::ifLive(bannerBottom_, [&](eng::Object& o) { o.setActive(bottom); });
}

} // namespace game
