/*
 * Holds the game's wording as two sets of key and text pairs, English and German, and serves them
 * through a text table kept on the World. The first lookup in a World without such a table builds
 * one, fills in both languages and installs it as a service; later lookups find that service and
 * skip the building. Both sets carry the same keys in the same order, so a key added to one
 * belongs in the other as well. Where GameTexts.hpp names a key, the two strings must match letter
 * for letter, since the compiler does not compare them.
 */
#include "game/content/GameTexts.hpp"

#include <memory>

#include "engine/core/World.hpp"
#include "engine/text/TextTable.hpp"

namespace game {

namespace {

eng::TextTable::Texts english() {
    // The weather keys jump from 1 to 5, so their numbers are identifiers and not list positions;
    // closing the gap would change which text a number finds. The kennel, house, night, weather
    // and time keys have no constant in the term namespace, so look for the strings or their
    // prefixes before renaming one.
    return {
        {"game.title", "Pet House"},
        {"splash.tagline", "Dogs to love, a house to share"},
        {"menu.tagline", "Eight dogs are waiting for a home"},
        {"menu.play", "Play"},
        {"menu.shop", "Dog shop"},
        {"shop.owned", "At home"},
        {"store.toys", "Toys"},
        {"store.decor", "Home"},
        {"store.more", "Soon"},
        {"store.use", "Use"},
        {"menu.settings", "Settings"},
        {"menu.quit_hint", "Esc quits the game"},
        {"loading.title", "Loading\u2026"},
        {"loading.tip.fed", "Tip: a dog that has eaten and drunk is ready for the next day."},
        {"loading.tip.bowls", "Tip: drag the food and the water from the dog panel onto the bowls."},
        {"loading.tip.floor", "Tip: a clean floor makes for a happy dog."},
        {"loading.tip.video", "Tip: watch a short video by the coin counter for free coins."},
        {"loading.tip.grow", "Tip: every day your dogs grow, and so does your level."},
        {"loading.tip.tv", "Tip: the TV opens the mini-games. Coins won there buy new dogs."},
        {"coins.title", "Free coins"},
        {"coins.offer", "Watch a short video and get\n30 to 49 coins."},
        {"coins.watch", "Watch"},
        {"topbar.level", "Level"},
        {"topbar.day", "Day"},
        {"topbar.next_day", "Next day"},
        // Kennel decoration, the night, the weather and the time of day.
        {"kennel.title", "Kennel"},
        {"kennel.kind.1", "Floor"},
        {"kennel.kind.2", "Rug"},
        {"kennel.kind.3", "Door"},
        {"kennel.kind.4", "Food bowl"},
        {"kennel.kind.5", "Water bowl"},
        {"kennel.kind.6", "Bed"},
        {"kennel.kind.7", "Walls"},
        {"house.title", "House"},
        {"house.kind.floor", "Floor"},
        {"house.kind.wall", "Wallpaper"},
        {"night.good_night", "Good night!"},
        {"weather.title", "Weather"},
        {"weather.0", "Clear"},
        {"weather.1", "Fair"},
        {"weather.5", "Cloudy"},
        {"weather.6", "Rain"},
        {"weather.7", "Storm"},
        {"weather.8", "Snow"},
        {"weather.9", "Blizzard"},
        {"weather.10", "Fog"},
        {"weather.11", "Automatic"},
        {"time.title", "Time of day"},
        {"time.0", "Morning"},
        {"time.1", "Noon"},
        {"time.2", "Evening"},
        {"time.3", "Night"},
    };
}

eng::TextTable::Texts german() {
    return {
        {"game.title", "Pet House"},
        {"splash.tagline", "Hunde zum Liebhaben, ein Haus zum Teilen"},
        {"menu.tagline", "Acht Hunde warten auf ein Zuhause"},
        {"menu.play", "Spielen"},
        {"menu.shop", "Hundeladen"},
        {"shop.owned", "Zuhause"},
        {"store.toys", "Spielzeug"},
        {"store.decor", "Wohnen"},
        {"store.more", "Bald"},
        {"store.use", "Nutzen"},
        {"menu.settings", "Einstellungen"},
        {"menu.quit_hint", "Esc beendet das Spiel"},
        {"loading.title", "Laden\u2026"},
        {"loading.tip.fed",
         "Tipp: Ein Hund, der gegessen und getrunken hat, ist bereit f\u00fcr den n\u00e4chsten Tag."},
        {"loading.tip.bowls", "Tipp: Zieh Futter und Wasser aus dem Hundefeld auf die N\u00e4pfe."},
        {"loading.tip.floor", "Tipp: Ein sauberer Boden macht einen gl\u00fccklichen Hund."},
        {"loading.tip.video", "Tipp: Ein kurzes Video am M\u00fcnzz\u00e4hler bringt freie M\u00fcnzen."},
        {"loading.tip.grow", "Tipp: Jeden Tag wachsen deine Hunde, und deine Stufe mit."},
        {"loading.tip.tv", "Tipp: Der Fernseher \u00f6ffnet die Minispiele. Ihre M\u00fcnzen kaufen neue Hunde."},
        {"coins.title", "Freie M\u00fcnzen"},
        {"coins.offer", "Sieh ein kurzes Video und erhalte\n30 bis 49 M\u00fcnzen."},
        {"coins.watch", "Ansehen"},
        {"topbar.level", "Stufe"},
        {"topbar.day", "Tag"},
        {"topbar.next_day", "N\u00e4chster Tag"},
        // Hundeh\u00fctte, Nacht, Wetter und Tageszeit.
        {"kennel.title", "Hundeh\u00fctte"},
        {"kennel.kind.1", "Boden"},
        {"kennel.kind.2", "Teppich"},
        {"kennel.kind.3", "T\u00fcr"},
        {"kennel.kind.4", "Futternapf"},
        {"kennel.kind.5", "Wassernapf"},
        {"kennel.kind.6", "Bett"},
        {"kennel.kind.7", "W\u00e4nde"},
        {"house.title", "Haus"},
        {"house.kind.floor", "Boden"},
        {"house.kind.wall", "Tapete"},
        {"night.good_night", "Gute Nacht!"},
        {"weather.title", "Wetter"},
        {"weather.0", "Klar"},
        {"weather.1", "Heiter"},
        {"weather.5", "Bew\u00f6lkt"},
        {"weather.6", "Regen"},
        {"weather.7", "Gewitter"},
        {"weather.8", "Schnee"},
        {"weather.9", "Schneesturm"},
        {"weather.10", "Nebel"},
        {"weather.11", "Automatisch"},
        {"time.title", "Tageszeit"},
        {"time.0", "Morgen"},
        {"time.1", "Mittag"},
        {"time.2", "Abend"},
        {"time.3", "Nacht"},
    };
}

} // namespace

eng::TextTable& GameTexts::of(eng::World& world) {
    // A TextTable that is already installed wins as it stands: the texts above are not merged into
    // it.
    if (auto* table = world.service<eng::TextTable>()) return *table;
    auto table = std::make_shared<eng::TextTable>(world.log());
    // Both languages go in before the table is provided, so whoever finds the service finds it
    // filled.
    table->add(std::string(eng::TextTable::kEnglish), english());
    table->add("de", german());
    // The move leaves the local pointer empty, so the reference has to come from provide().
    return world.provide<eng::TextTable>(std::move(table));
}

// Goes through of() on each call, so the first text asked for also installs the table.
std::string GameTexts::text(eng::World& world, std::string_view term) { return of(world).text(term); }

} // namespace game
