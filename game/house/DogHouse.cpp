/*
 * Stores, sells and shows the decorations of one kennel. Every save name is built from the kennel
 * object's name and the kind's key word; bought flags add the variant number, while the pick is
 * one number per kind. Picking and buying both end in ChangeDecoration, which swaps materials or
 * toggles objects, and record the choice through SetIsSelect. Kennels need distinct object names,
 * or they would share purchases and picks.
 */
#include "game/house/DogHouse.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {

namespace {

constexpr float kApplySavedDelay = 1.0f;

GameSaveManager* save() { return Singleton<GameSaveManager>::Instance(); }

// Expects v to be 0 or more, as ChangeDecoration checks, because the cast to size_t would turn a
// negative into a huge index. A material list too short for v leaves the surfaces as they are.
void paint(const std::vector<eng::Ref<eng::Object>>& objects, const std::vector<eng::Material>& materials, int v) {
    if (v >= static_cast<int>(materials.size())) return;
    for (const auto& ref : objects)
        if (eng::Object* o = ref.get())
            if (auto* r = o->getComponent<eng::MeshRenderer>()) r->material = materials[static_cast<std::size_t>(v)];
}

// Shows the object at index v and hides the others, so the list order must follow the variant
// order. With three bowls and v = 1, only the second stays active.
void showOne(const std::vector<eng::Ref<eng::Object>>& objects, int v) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (eng::Object* o = objects[i].get()) o->setActive(static_cast<int>(i) == v);
}

} // namespace

void DogHouse::onCreate() {
    GameSaveManager* store = save();
    // Leaving before any marker is written matters: a marker set without its purchase being saved
    // would block the free variant on later starts.
    if (!store) return;
    for (int kind = 1; kind <= kKindCount; ++kind) {
        const std::string marker = GetDecorationName(kind);
        // The marker uses the name without a variant number, so it stays apart from the bought
        // flag. For a kennel named "K", kind 1 has the marker "Kdiban" and the free variant is
        // saved as "Kdiban0".
        if (world().prefs().getInt(marker, 0) != 0) continue;
        world().prefs().setInt(marker, 1);
        SetIsBuy(kind, 0);
    }
}

void DogHouse::onStart() { startRoutine(applySaved()); }

eng::Routine DogHouse::applySaved() {
    co_await eng::seconds(kApplySavedDelay);
    GameSaveManager* store = save();
    if (!store) co_return;
    for (int kind = 1; kind <= kKindCount; ++kind) {
        const int v = store->getGoodsSelectTag(GetDecorationName(kind));
        // An out-of-range pick skips only its own kind; the loop goes on with the rest.
        if (!validVariant(v)) {
            warnOnce("Kennel " + object().name() + ": saved pick " + std::to_string(v) + " of " +
                     kKeyWords[static_cast<std::size_t>(kind - 1)] + " is no variant; kept as built.");
            continue;
        }
        // Goes through the bought check, so a saved pick that is not owned is not put on.
        ChangeDogHouseDecoration(kind, v);
    }
}

std::string DogHouse::GetDecorationName(int kindnum) const {
    if (!validKind(kindnum)) return object().name();
    return object().name() + kKeyWords[static_cast<std::size_t>(kindnum - 1)];
}

// Points into this object's own lists, so the result is valid only while the kennel exists.
const std::vector<int>* DogHouse::prices(int kindnum) const {
    switch (kindnum) {
    case 1: return &_diban_price;
    case 2: return &_ditan_price;
    case 3: return &_men_price;
    case 4: return &_penfood_price;
    case 5: return &_penwater_price;
    case 6: return &_gouwo_price;
    case 7: return &_qiangzhi_price;
    default: return nullptr;
    }
}

int DogHouse::GetDecorationPrice(int kindnum, int v) const {
    const std::vector<int>* list = prices(kindnum);
    if (!list || v < 0 || v >= static_cast<int>(list->size())) return 0;
    return (*list)[static_cast<std::size_t>(v)];
}

bool DogHouse::GetIsBuy(int kindnum, int v) const {
    const GameSaveManager* store = save();
    return store && store->getGoodsIsBuy(GetDecorationName(kindnum) + std::to_string(v));
}

void DogHouse::SetIsBuy(int kindnum, int v) {
    if (GameSaveManager* store = save()) store->SaveGoodsIsBuy(GetDecorationName(kindnum) + std::to_string(v), true);
}

bool DogHouse::GetIsSelect(int kindnum, int v) const {
    const GameSaveManager* store = save();
    return store && store->getGoodsIsSelect(GetDecorationName(kindnum), v);
}

void DogHouse::SetIsSelect(int kindnum, int v) {
    if (GameSaveManager* store = save()) store->SaveGoodsIsSelect(GetDecorationName(kindnum), v);
}

void DogHouse::ChangeDecoration(int kindnum, int v) {
    if (!validVariant(v)) return;
    switch (kindnum) {
    case 1: paint(_diban, _diban_m, v); break;
    case 2: paint(_ditan, _ditan_m, v); break;
    case 3: paint(_men, _men_m, v); break;
    case 4: showOne(_penfood, v); break;
    case 5: showOne(_penwater, v); break;
    case 6: showOne(_gouwo, v); break;
    case 7: paint(_qiangzhi, _qiangzhi_m, v); break;
    default: break;
    }
}

void DogHouse::ChangeDogHouseDecoration(int kindnum, int v) {
    if (!validKind(kindnum) || !validVariant(v) || !GetIsBuy(kindnum, v)) return;
    ChangeDecoration(kindnum, v);
    SetIsSelect(kindnum, v);
}

void DogHouse::BuyDogHouseDecoration(int kindnum, int v) {
    if (!validKind(kindnum) || !validVariant(v)) return;
    GameSaveManager* store = save();
    if (!store) return;
    // A second press on its way after the first paid must not charge again.
    if (GetIsBuy(kindnum, v)) return ChangeDogHouseDecoration(kindnum, v);
    const int price = GetDecorationPrice(kindnum, v);
    // Coins equal to the price are enough: 400 coins buy a 400 variant and leave 0, while 399
    // return here with nothing changed.
    if (store->getCurrentCoin() < price) return;
    store->AddCurrentCoin(-price);
    SetIsBuy(kindnum, v);
    SetIsSelect(kindnum, v);
    ChangeDecoration(kindnum, v);
}

void DogHouse::warnOnce(const std::string& text) {
    // One flag serves all seven kinds, so a kennel with several bad picks logs only the first.
    if (warned_) return;
    warned_ = true;
    world().log().warning(text);
}

} // namespace game
