#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace game {

// One dog's kennel and its seven kinds of decoration (1 floor, 2 rug, 3 door, 4 food bowl,
// 5 water bowl, 6 bed, 7 wall), three variants each. Surfaces change their material; bowls and
// the bed show one object of three. What is bought and picked is saved under the kennel
// object's name, so every kennel keeps its own.
class DogHouse : public eng::Clonable<DogHouse> {
public:
    static constexpr int kKindCount = 7;
    static constexpr int kVariantCount = 3;
    // The key word of each kind, in kind order.
    static constexpr std::array<const char*, kKindCount> kKeyWords = {"diban",    "ditan", "men",     "penfood",
                                                                      "penwater", "gouwo", "qiangzhi"};

    std::vector<eng::Ref<eng::Object>> _diban;
    std::vector<eng::Material> _diban_m;
    std::vector<int> _diban_price{200, 400, 600};
    std::vector<eng::Ref<eng::Object>> _ditan;
    std::vector<eng::Material> _ditan_m;
    std::vector<int> _ditan_price{200, 400, 600};
    std::vector<eng::Ref<eng::Object>> _men;
    std::vector<eng::Material> _men_m;
    std::vector<int> _men_price{200, 400, 600};
    std::vector<eng::Ref<eng::Object>> _penfood;
    std::vector<int> _penfood_price{200, 400, 600};
    std::vector<eng::Ref<eng::Object>> _penwater;
    std::vector<int> _penwater_price{200, 400, 600};
    std::vector<eng::Ref<eng::Object>> _gouwo;
    std::vector<int> _gouwo_price{200, 400, 600};
    std::vector<eng::Ref<eng::Object>> _qiangzhi;
    std::vector<eng::Material> _qiangzhi_m;
    std::vector<int> _qiangzhi_price{200, 400, 600};

    // The first variant of every kind is owned from the start.
    void onCreate() override;
    // A second after the scene starts the saved picks are put on.
    void onStart() override;

    // The kennel's name followed by the kind's key word; the bare name for an unknown kind.
    std::string GetDecorationName(int kindnum) const;
    // 0 for an unknown kind or variant.
    int GetDecorationPrice(int kindnum, int v) const;
    bool GetIsBuy(int kindnum, int v) const;
    void SetIsBuy(int kindnum, int v);
    bool GetIsSelect(int kindnum, int v) const;
    void SetIsSelect(int kindnum, int v);
    // Puts variant v on: a material on every surface object, or one object of the kind shown.
    void ChangeDecoration(int kindnum, int v);
    // Puts a bought variant on and remembers it; a locked one changes nothing.
    void ChangeDogHouseDecoration(int kindnum, int v);
    // Pays the price when the coins cover it, then owns, picks and puts the variant on.
    void BuyDogHouseDecoration(int kindnum, int v);

private:
    static bool validKind(int kindnum) { return kindnum >= 1 && kindnum <= kKindCount; }
    static bool validVariant(int v) { return v >= 0 && v < kVariantCount; }
    const std::vector<int>* prices(int kindnum) const;
    eng::Routine applySaved();
    void warnOnce(const std::string& text);
    bool warned_ = false;
};

} // namespace game
