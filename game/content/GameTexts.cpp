#include "game/content/GameTexts.hpp"

#include <memory>

#include "engine/core/World.hpp"
#include "engine/text/TextTable.hpp"

namespace game {

namespace {

eng::TextTable::Texts english() {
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
        // The living room's panels, prompts and guide, and the talking room.
        {"Day", "days"},
        {"indoor.overview_hint", "Tap a dog to look after it"},
        {"indoor.energy", "Energy"},
        {"indoor.info", "Info"},
        {"indoor.kennel", "Kennel"},
        {"indoor.play", "Play"},
        {"indoor.steer", "Steer"},
        {"indoor.walk", "Walk"},
        {"indoor.wash", "Wash"},
        {"indoor.run", "Run"},
        {"indoor.talk", "Talk"},
        {"indoor.more", "More"},
        {"indoor.tools", "Drag onto the bowls or the dog"},
        {"indoor.info.reward", "Reward"},
        {"indoor.info.collect", "Collect"},
        {"indoor.info.reward_later", "From day 5 your dog earns a reward."},
        {"indoor.stat.energy", "Energy"},
        {"indoor.stat.happy", "Happy"},
        {"indoor.stat.clean", "Clean"},
        {"indoor.stat.agility", "Agility"},
        {"indoor.stat.power", "Power"},
        {"indoor.alarm.title", "Out of energy!"},
        {"indoor.alarm.text", "Your dog is tired. Fill its energy to play on."},
        {"indoor.alarm.video", "Video"},
        {"indoor.alarm.later", "Later"},
        {"indoor.unlock", "This is locked for now."},
        {"indoor.next_day_refused", "Every dog must eat and drink first."},
        {"indoor.steer_back", "Back"},
        {"indoor.treadmill", "Running on the treadmill"},
        {"indoor.voice.title", "Talk to me!"},
        {"indoor.voice.text", "Say something and your dog listens."},
        {"guide.0", "Welcome home! These are your dogs."},
        {"guide.1", "Coins buy toys, food and new friends."},
        {"guide.2", "Tap a dog to look after it."},
        {"guide.3", "Drag food and water onto the bowls."},
        {"guide.4", "Take your dog out to walk, run or wash."},
        {"guide.5", "Pet your dog's head!"},
        {"guide.6", "A fed and happy dog is ready for the next day."},
        {"guide.next", "OK"},
        {"talk.title", "Talking room"},
        {"talk.hint", "Your dog is all ears."},
        {"DogA", "Biscuit"},
        {"DogB", "Snowy"},
        {"DogC", "Cocoa"},
        {"DogD", "Sandy"},
        {"DogE", "Pepper"},
        {"DogF", "Shadow"},
        {"DogG", "Ginger"},
        {"DogH", "Honey"},
        {"DogA_D", "A cheerful pup who loves long walks."},
        {"DogB_D", "Fluffy and calm, happiest after a bath."},
        {"DogC_D", "Full of beans and always hungry."},
        {"DogD_D", "Loyal and gentle, a friend for life."},
        {"DogE_D", "Curious and quick, never sits still."},
        {"DogF_D", "Quiet, clever and a little shy."},
        {"DogG_D", "Bold and playful, loves a good run."},
        {"DogH_D", "Sweet and cuddly, loves to be petted."},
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
        // The living room's panels, prompts and guide, and the talking room.
        {"Day", "Tage"},
        {"indoor.overview_hint", "Tippe auf einen Hund, um ihn zu pflegen"},
        {"indoor.energy", "Energie"},
        {"indoor.info", "Info"},
        {"indoor.kennel", "H\u00fctte"},
        {"indoor.play", "Spielen"},
        {"indoor.steer", "Lenken"},
        {"indoor.walk", "Gassi"},
        {"indoor.wash", "Baden"},
        {"indoor.run", "Rennen"},
        {"indoor.talk", "Reden"},
        {"indoor.more", "Mehr"},
        {"indoor.tools", "Auf die N\u00e4pfe oder den Hund ziehen"},
        {"indoor.info.reward", "Belohnung"},
        {"indoor.info.collect", "Abholen"},
        {"indoor.info.reward_later", "Ab Tag 5 verdient dein Hund eine Belohnung."},
        {"indoor.stat.energy", "Energie"},
        {"indoor.stat.happy", "Freude"},
        {"indoor.stat.clean", "Sauber"},
        {"indoor.stat.agility", "Flink"},
        {"indoor.stat.power", "Kraft"},
        {"indoor.alarm.title", "Keine Energie!"},
        {"indoor.alarm.text", "Dein Hund ist m\u00fcde. F\u00fclle seine Energie auf."},
        {"indoor.alarm.video", "Video"},
        {"indoor.alarm.later", "Sp\u00e4ter"},
        {"indoor.unlock", "Das ist noch gesperrt."},
        {"indoor.next_day_refused", "Jeder Hund muss erst essen und trinken."},
        {"indoor.steer_back", "Zur\u00fcck"},
        {"indoor.treadmill", "L\u00e4uft auf dem Laufband"},
        {"indoor.voice.title", "Sprich mit mir!"},
        {"indoor.voice.text", "Sag etwas, dein Hund h\u00f6rt zu."},
        {"guide.0", "Willkommen zu Hause! Das sind deine Hunde."},
        {"guide.1", "M\u00fcnzen kaufen Spielzeug, Futter und neue Freunde."},
        {"guide.2", "Tippe auf einen Hund, um ihn zu pflegen."},
        {"guide.3", "Zieh Futter und Wasser auf die N\u00e4pfe."},
        {"guide.4", "Geh mit deinem Hund Gassi, rennen oder baden."},
        {"guide.5", "Streichle den Kopf deines Hundes!"},
        {"guide.6", "Ein satter, froher Hund ist bereit f\u00fcr den n\u00e4chsten Tag."},
        {"guide.next", "OK"},
        {"talk.title", "Sprechzimmer"},
        {"talk.hint", "Dein Hund ist ganz Ohr."},
        {"DogA", "Keks"},
        {"DogB", "Flocke"},
        {"DogC", "Kakao"},
        {"DogD", "Sandy"},
        {"DogE", "Pfeffer"},
        {"DogF", "Schatten"},
        {"DogG", "Ingwer"},
        {"DogH", "Honig"},
        {"DogA_D", "Ein fr\u00f6hlicher Welpe, der lange Spazierg\u00e4nge liebt."},
        {"DogB_D", "Flauschig und ruhig, am liebsten frisch gebadet."},
        {"DogC_D", "Voller Energie und immer hungrig."},
        {"DogD_D", "Treu und sanft, ein Freund f\u00fcrs Leben."},
        {"DogE_D", "Neugierig und flink, sitzt nie still."},
        {"DogF_D", "Still, klug und ein wenig sch\u00fcchtern."},
        {"DogG_D", "Mutig und verspielt, rennt f\u00fcr sein Leben gern."},
        {"DogH_D", "S\u00fc\u00df und verschmust, l\u00e4sst sich gern streicheln."},
    };
}

} // namespace

eng::TextTable& GameTexts::of(eng::World& world) {
    if (auto* table = world.service<eng::TextTable>()) return *table;
    auto table = std::make_shared<eng::TextTable>(world.log());
    table->add(std::string(eng::TextTable::kEnglish), english());
    table->add("de", german());
    return world.provide<eng::TextTable>(std::move(table));
}

std::string GameTexts::text(eng::World& world, std::string_view term) { return of(world).text(term); }

std::string GameTexts::PickLanguage(std::string_view asked, std::string_view locale) {
    if (asked == "en" || asked == "de") return std::string(asked);
    return locale.substr(0, 2) == "de" ? "de" : std::string(eng::TextTable::kEnglish);
}

} // namespace game
