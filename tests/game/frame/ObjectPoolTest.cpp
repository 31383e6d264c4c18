/*
 * Follows copies of a template through the object pool: the first spawn prepares twenty, a spawn
 * takes the oldest waiting copy, and a return hides the copy under the manager and puts it at the
 * back of the queue. The case table runs one action on a PoolRig and then compares the pool's own
 * lists with the manager's children. The separate tests cover objects the pool does not know,
 * clearing, effects that return themselves, and copies returned out of order or destroyed while
 * handed out.
 */
#include "game/frame/ObjectPoolManager.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/ParticleEmitter.hpp"
#include "game/frame/PooledEffect.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// A template and everything the pool handed out for it.
struct PoolRig {
    eng::test::TestWorld& w;
    eng::Object& spark;
    // In the order handed out. These raw pointers own nothing and do not notice when a copy is
    // destroyed, unlike the `eng::Ref` used in later tests.
    std::vector<eng::Object*> out;

    eng::Object* spawn() {
        eng::Object* copy = ObjectPoolManager::Spawn(&spark, {1, 2, 3});
        out.push_back(copy);
        return copy;
    }
    Pool& pool() {
        // `GetPoolID` gives -1 for a template without a pool; the cast turns that into a huge
        // index and `at` throws, which is why the test body checks the ID first.
        return ObjectPoolManager::instance->poolList.at(static_cast<std::size_t>(ObjectPoolManager::GetPoolID(spark)));
    }
    int hidden() const {
        int n = 0;
        // Copies in use are not counted, since a spawned copy has no parent.
        for (eng::Object* c : ObjectPoolManager::GetOPMTransform()->object().children()) n += c->activeSelf() ? 0 : 1;
        return n;
    }
};

struct PoolCase {
    const char* what;
    std::function<void(PoolRig&)> act;
    int total;  // copies the pool holds afterwards
    int hidden; // of which hidden under the manager
};

// GoogleTest finds this overload by argument lookup and prints the case's text in its messages
// instead of the struct's raw bytes.
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.what; }

class PoolCases : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolCases, HoldsTheRightCopies) {
    eng::test::TestWorld w;
    PoolRig rig{w, w->createTemplate("Spark"), {}};
    // A failed ASSERT inside the action leaves only the action, so the checks below still run.
    GetParam().act(rig);
    // Objects destroyed by the action last until the frame ends, so a frame has to pass before
    // anything is counted.
    w.step();
    ASSERT_GE(ObjectPoolManager::GetPoolID(rig.spark), 0);
    // Counting comes before the list size is read because it also sweeps out destroyed copies.
    EXPECT_EQ(rig.pool().GetTotalObjectCount(), GetParam().total);
    EXPECT_EQ(static_cast<int>(rig.pool().inactiveList.size()), GetParam().hidden);
    EXPECT_EQ(rig.hidden(), GetParam().hidden) << "hidden copies are the manager's children";
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ObjectPool, PoolCases,
    ::testing::Values(PoolCase{"first spawn prepares twenty and hands out the first",
                               [](PoolRig& r) {
                                   eng::Object* first = r.spawn();
                                   ASSERT_NE(first, nullptr);
                                   EXPECT_TRUE(first->activeInHierarchy());
                                   EXPECT_EQ(first->parent(), nullptr);
                                   EXPECT_EQ(first->transform().position(), eng::Vec3(1, 2, 3));
                                   EXPECT_EQ(first->name(), "Spark");
                               },
                               20, 19},
                      PoolCase{"the 21st concurrent spawn makes a 21st copy",
                               [](PoolRig& r) {
                                   // The twenty prepared copies go first and the last spawn has to
                                   // make one more, which leaves none hidden.
                                   for (int i = 0; i < 21; ++i) ASSERT_NE(r.spawn(), nullptr);
                                   // Compares every pair, so a copy handed out twice while still
                                   // in use would show up.
                                   for (std::size_t i = 0; i < r.out.size(); ++i)
                                       for (std::size_t j = i + 1; j < r.out.size(); ++j) EXPECT_NE(r.out[i], r.out[j]);
                               },
                               21, 0},
                      PoolCase{"New with fewer than it holds changes nothing",
                               [](PoolRig& r) {
                                   r.spawn();
                                   // The pool already holds 20 copies, more than the 5 asked for,
                                   // so 0 are added.
                                   EXPECT_EQ(ObjectPoolManager::New(r.spark, 5), 0);
                               },
                               20, 19},
                      PoolCase{"New above the cap makes an empty pool",
                               [](PoolRig& r) { EXPECT_EQ(ObjectPoolManager::New(r.spark, 2000), 0); }, 0, 0},
                      PoolCase{"New grows a pool, never shrinks it",
                               [](PoolRig& r) {
                                   ObjectPoolManager::New(r.spark, 3);
                                   // The number is a target and not an amount to add: 3 copies are
                                   // topped up to 7, not to 10.
                                   ObjectPoolManager::New(r.spark, 7);
                               },
                               7, 7},
                      PoolCase{"returned copies come back first in, first out",
                               [](PoolRig& r) {
                                   eng::Object* a = r.spawn();
                                   eng::Object* b = r.spawn();
                                   // Returned in the opposite order to the spawns, with b ahead of
                                   // a. A pool that reused the latest return first would hand out
                                   // a at once.
                                   ObjectPoolManager::Unspawn(*b);
                                   ObjectPoolManager::Unspawn(*a);
                                   EXPECT_FALSE(b->activeSelf());
                                   // 18 untouched copies are still ahead of b, then a.
                                   for (int i = 0; i < 18; ++i) {
                                       eng::Object* c = r.spawn();
                                       EXPECT_NE(c, a);
                                       EXPECT_NE(c, b);
                                   }
                                   EXPECT_EQ(r.spawn(), b);
                                   EXPECT_EQ(r.spawn(), a);
                               },
                               20, 0},
                      PoolCase{"a copy destroyed by someone else is never handed out again",
                               [](PoolRig& r) {
                                   eng::Object* a = r.spawn();
                                   eng::Object* b = r.spawn();
                                   ObjectPoolManager::Unspawn(*a);
                                   ObjectPoolManager::Unspawn(*b);
                                   eng::Object* hidden = ObjectPoolManager::GetOPMTransform()->object().child(0);
                                   r.w->destroy(*hidden);
                                   r.w.step();
                                   r.w->destroy(*a); // pending: it still answers until the frame ends
                                   std::vector<eng::Object*> seen;
                                   // Eighteen spawns use the pool up exactly: of the 18 copies
                                   // never handed out one was destroyed, which leaves 17, and b is
                                   // the last. The total is 20 - 2 = 18 with none hidden, so no
                                   // new copy had to be made.
                                   for (int i = 0; i < 18; ++i) seen.push_back(r.spawn());
                                   for (eng::Object* c : seen) {
                                       ASSERT_NE(c, nullptr);
                                       EXPECT_TRUE(c->alive());
                                       EXPECT_TRUE(c->activeSelf());
                                   }
                                   EXPECT_EQ(seen.back(), b)
                                       << "the 17 older copies, then b; a and the destroyed one are skipped";
                               },
                               18, 0}),
    [](const ::testing::TestParamInfo<PoolCase>& info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in these names, so "first in,
        // first out" becomes "first_in__first_out". The cast is needed because `isalnum` is
        // undefined for negative char values.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(ObjectPool, UnspawnOfAForeignObjectRemovesIt) {
    eng::test::TestWorld w;
    eng::Object& spark = w->createTemplate("Spark");
    ObjectPoolManager::Spawn(&spark);
    // Held as a Ref, which turns empty once the object is gone; a raw pointer could not show that.
    eng::Ref<eng::Object> stranger = w->createObject("Stranger");
    ObjectPoolManager::Unspawn(*stranger);
    w.step();
    EXPECT_FALSE(stranger);
    EXPECT_EQ(ObjectPoolManager::instance->poolList.size(), 1u);
    EXPECT_EQ(ObjectPoolManager::instance->poolList[0].GetTotalObjectCount(), 20);
}

TEST(ObjectPool, MissingTemplateIsLoggedAndClearAllForgetsEveryPool) {
    eng::test::TestWorld w;
    EXPECT_EQ(ObjectPoolManager::Spawn(static_cast<eng::Object*>(nullptr)), nullptr);
    // A missing template is reported in the log and the caller gets null; no exception reaches it.
    EXPECT_TRUE(w.log().contains("NullReferenceException: obj unspecified"));
    // Has to be checked before the first real spawn below, since that spawn brings the manager
    // into being.
    EXPECT_FALSE(ObjectPoolManager::instance) << "nothing was prepared for a missing template";

    eng::Object& spark = w->createTemplate("Spark");
    eng::Ref<eng::Object> shown = ObjectPoolManager::Spawn(&spark);
    ASSERT_TRUE(shown);
    EXPECT_EQ(w->find("ObjectPoolManager"), &ObjectPoolManager::instance->object());
    // Clearing destroys copies in use as well as hidden ones, but the manager itself stays and is
    // read again below. The template then has no pool, so its ID is back to -1.
    ObjectPoolManager::ClearAll();
    w.step();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(ObjectPoolManager::instance->poolList.empty());
    EXPECT_TRUE(ObjectPoolManager::GetOPMTransform()->object().children().empty());
    EXPECT_EQ(ObjectPoolManager::GetPoolID(spark), -1);
}

TEST(ObjectPool, PooledEffectReplaysAndReturnsItself) {
    eng::test::TestWorld w;
    eng::Object& effect = w->createTemplate("CoinEffect");
    auto& sparks = effect.addComponent<eng::ParticleEmitter>();
    // With play on start off, the 12 particles counted right after the spawn come from the pooled
    // effect's replay and not from the emitter starting by itself.
    sparks.playOnStart = false;
    sparks.looping = false;
    sparks.burst = 12;
    effect.addComponent<PooledEffect>().lifetime = 0.5f;

    eng::Object* first = ObjectPoolManager::Spawn(&effect);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getComponent<eng::ParticleEmitter>()->particleCount(), 12u);
    // 0.1 s past the lifetime of 0.5 s, so the effect has had time to return itself.
    w.advance(0.6);
    EXPECT_FALSE(first->activeSelf()) << "back in the pool after its lifetime";
    EXPECT_EQ(ObjectPoolManager::instance->poolList[0].GetTotalObjectCount(), 20);
    EXPECT_TRUE(ObjectPoolManager::instance->poolList[0].activeList.empty());
    // The 19 copies prepared with the first never returned themselves while they waited.
    EXPECT_EQ(ObjectPoolManager::instance->poolList[0].inactiveList.size(), 20u);
}

// Copies returned in any order all come home once each, and a copy already returned is not
// the pool's to take back a second time.
TEST(ObjectPool, CopiesReturnedInAnyOrderAreEachHiddenOnce) {
    eng::test::TestWorld w;
    eng::Object& spark = w->createTemplate("Spark");
    // Refs let the loops below skip the copy that gets destroyed, because its entry turns empty.
    std::vector<eng::Ref<eng::Object>> out;
    for (int i = 0; i < 30; ++i) out.emplace_back(ObjectPoolManager::Spawn(&spark));
    Pool& pool = ObjectPoolManager::instance->poolList.at(0);
    ASSERT_EQ(pool.activeList.size(), 30u);
    // Takes both ends of the handed-out list, two neighbours, the middle, and then places near the
    // ends once the list has shrunk. A copy whose recorded place went stale after an earlier
    // removal would fail to return.
    for (std::size_t i : {0u, 29u, 7u, 8u, 15u, 1u, 28u}) {
        ASSERT_TRUE(pool.Unspawn(*out[i]));
        EXPECT_FALSE(pool.Unspawn(*out[i])) << "already back in the pool";
    }
    // Copy 20 is not among the seven returned above, so it is still in the handed-out list when it
    // goes.
    w->destroy(*out[20]); // destroyed by someone else while handed out
    w.step();
    EXPECT_EQ(pool.GetTotalObjectCount(), 29) << "counting sweeps out the destroyed copy";
    // The sweep closed up the handed-out list: every copy still knows its place in it.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] && out[i]->activeSelf()) {
            // Only copies still in use get here: 30 less the 7 returned and the 1 destroyed, so 22
            // go back and join the 7 hidden ones to make 29.
            EXPECT_TRUE(pool.Unspawn(*out[i])) << i;
        }
    EXPECT_EQ(pool.GetTotalObjectCount(), 29);
    EXPECT_TRUE(pool.activeList.empty());
    EXPECT_EQ(pool.inactiveList.size(), 29u);
    for (const eng::Ref<eng::Object>& copy : out)
        if (copy) {
            EXPECT_FALSE(copy->activeSelf());
        }
    // The manager has as many children as the pool has hidden copies, so no copy was left outside
    // it.
    EXPECT_EQ(ObjectPoolManager::GetOPMTransform()->object().children().size(), 29u);
}

} // namespace
} // namespace game
