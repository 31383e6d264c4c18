/*
 * Checks how the text of a More games list is vetted before it becomes an address, a file path or
 * a title on screen. Single values are refused or cleaned one at a time. readDescriptor drops just
 * the apps with an unsound package id or icon name, but refuses the whole descriptor, with an
 * error text, when its overall shape is wrong.
 */
#include "game/ads/MoreAppsTypes.hpp"

#include <gtest/gtest.h>

#include "game/ads/MoreAppsFiles.hpp"

namespace game::moreapps {
namespace {

TEST(MoreAppsChecks, IconNamesPackageIdsAndAddresses) {
    struct Name {
        const char* text;
        bool ok;
    };
    // One dot inside a name is accepted, as in "Icon_2-b.v1", but not two, nor one at either end.
    // The name becomes part of both an address and a file path, so separators and percent signs
    // are refused as well.
    for (const Name& n : {Name{"alpha", true}, Name{"Icon_2-b.v1", true}, Name{"", false}, Name{".hidden", false},
                          Name{"a.b.c", false}, Name{"../up", false}, Name{"a/b", false}, Name{"a\\b", false},
                          Name{"end.", false}, Name{"%2e%2e", false}, Name{"x y", false}})
        EXPECT_EQ(isIconName(n.text), n.ok) << n.text;
    EXPECT_FALSE(isIconName(std::string(65, 'a')));

    // An id needs at least two parts joined by single dots, and a part may not begin with a digit.
    // Characters such as & would add a parameter to a store link.
    for (const Name& n : {Name{"com.studio.game", true}, Name{"a.b", true}, Name{"com", false}, Name{"com..x", false},
                          Name{"com.1x", false}, Name{"com.x;y", false}, Name{"com.x&id=y", false}})
        EXPECT_EQ(isPackageId(n.text), n.ok) << n.text;
    EXPECT_FALSE(isPackageId("a." + std::string(150, 'b')));

    EXPECT_EQ(iconUrl("https://img.example/icons", "alpha"), "https://img.example/icons/alpha");
    EXPECT_EQ(iconUrl("https://img.example/icons/", "alpha"), "https://img.example/icons/alpha");
    EXPECT_FALSE(iconUrl("https://img.example/icons", "../alpha"));
    // The base must be a plain web address. In an address with @ the host is the part after it,
    // and after a ? the icon name would land in the query instead of the path.
    EXPECT_FALSE(iconUrl("file:///etc/", "passwd"));
    EXPECT_FALSE(iconUrl("https://good.example@evil.example/", "alpha"));
    EXPECT_FALSE(iconUrl("https://img.example/?q=", "alpha"));

    EXPECT_EQ(iconFile("/data/game", "alpha"), std::filesystem::path("/data/game/alpha.png"));
    EXPECT_EQ(iconFile("/data/game/", "alpha"), std::filesystem::path("/data/game/alpha.png"));
    EXPECT_FALSE(iconFile("/data/game", ".."));
}

TEST(MoreAppsChecks, TitlesLoseControlCharactersAndStayShort) {
    // Control characters vanish without leaving a space, so the tab does not separate "0m" from
    // "Pups". Of the escape sequence only the first byte is a control character, so "[0m" stays.
    EXPECT_EQ(cleanTitle("Al\x07pha\x1b[0m\tPups\n"), "Alpha[0mPups");
    EXPECT_EQ(cleanTitle("  Two   spaces  "), "Two spaces");
    // The three bytes removed are U+202E, which reverses the direction of the text after it, while
    // the accented letter stays. The literal is split because the "e" of "evil" would otherwise be
    // read as another hex digit of \xAE.
    EXPECT_EQ(cleanTitle("Hund\xC3\xA9 \xE2\x80\xAE"
                         "evil"),
              "Hund\xC3\xA9 evil");
    // The byte FF never occurs in UTF-8. Dropping it leaves two spaces in a row, and these are
    // then merged into one.
    EXPECT_EQ(cleanTitle("bad \xFF utf8"), "bad utf8");
    EXPECT_EQ(cleanTitle(std::string(100, 'x')).size(), kMaxTitleChars);
}

TEST(MoreAppsReader, KeepsTheSoundAppsAndRefusesBrokenDescriptors) {
    std::string error;
    const auto d = readDescriptor(R"({"Version":7,"games":[{"name":"A","pkg":"com.a.b","icon":"a"},
        {"name":"B","pkg":"bad","icon":"b"},{"name":"C","pkg":"com.c.d","icon":"../c"},"text",
        {"name":5,"pkg":"com.e.f","icon":"e"}]})",
                                  error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->Version, 7);
    // AppsCount is the length of the list as sent, while Items holds only the apps that passed:
    // the second has a bad id, the third a bad icon name, and the fourth is not an object.
    EXPECT_EQ(d->AppsCount, 5);
    ASSERT_EQ(d->Items.size(), 2u);
    EXPECT_EQ(d->Items[0].Id, "com.a.b");
    EXPECT_EQ(d->Items[1].AppTitle, "") << "a title that is not text shows as none";

    for (const char* bad :
         {"", "[]", R"({"games":[]})", R"({"Version":"2","games":[]})", R"({"Version":1.5,"games":[]})",
          R"({"Version":-1,"games":[]})", R"({"Version":1,"games":{}})", R"({"Version":1,"games":[)"}) {
        // Clearing the text first makes each refusal bring its own message.
        error.clear();
        EXPECT_FALSE(readDescriptor(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace game::moreapps
