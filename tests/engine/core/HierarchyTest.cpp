#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.hpp"

namespace eng {
namespace {

std::vector<std::string> names(const Object& parent) {
    std::vector<std::string> out;
    for (const Object* c : parent.children()) out.push_back(c->name());
    return out;
}

// Children leave by emptying their place and the list closes up when read: the order must
// survive any mix of leaving from the front, the middle and the end, joining and destroying.
TEST(Hierarchy, ChildrenKeepTheirOrderAsOthersComeAndGo) {
    test::TestWorld w;
    Object& home = w->createObject("Home");
    Object& away = w->createObject("Away");
    std::vector<Object*> kids;
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) kids.push_back(&w->createObject(n, &home));

    kids[0]->setParent(&away); // the front
    kids[3]->setParent(&away); // the middle
    kids[5]->setParent(&away); // the end
    EXPECT_EQ(names(home), (std::vector<std::string>{"b", "c", "e"}));
    EXPECT_EQ(home.childCount(), 3u);
    EXPECT_EQ(home.child(2)->name(), "e");
    EXPECT_EQ(names(away), (std::vector<std::string>{"a", "d", "f"}));

    // After the list closed up, each child still knows its place.
    kids[4]->setParent(&away);
    kids[0]->setParent(&home);
    w->destroyNow(*kids[2]);
    EXPECT_EQ(names(home), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(names(away), (std::vector<std::string>{"d", "f", "e"}));
    EXPECT_EQ(home.findChild("a"), kids[0]);
    EXPECT_EQ(kids[0]->parent(), &home);

    // Every child gone, one by one from the front, leaves an empty list.
    for (Object* c : std::vector<Object*>(away.children())) c->setParent(nullptr);
    EXPECT_TRUE(away.children().empty());
    EXPECT_EQ(away.child(0), nullptr);
}

} // namespace
} // namespace eng
