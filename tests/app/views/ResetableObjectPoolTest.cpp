/*
 * Checks that the pool makes an object only when none is parked, hands back the one pushed last,
 * and calls the optional reset callback with true on Get and false on Push.
 */
#include "app/views/ResetableObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace tessera {
namespace {

struct Coin {
    int id;
};

class ResetableObjectPoolTest : public ::testing::Test {
  protected:
    Coin* Make() {
        // The id is the count before the insertion, so the first coin is 0 and the second is 1.
        return made_.emplace_back(std::make_unique<Coin>(Coin{static_cast<int>(made_.size())})).get();
    }

    // Owns the coins, while the pool handles bare pointers that stay valid as this vector grows.
    std::vector<std::unique_ptr<Coin>> made_;
    std::vector<std::pair<int, bool>> resets_;  // coin id, taken
};

TEST_F(ResetableObjectPoolTest, TellsTheObjectWhenItLeavesAndWhenItComesBack) {
    ResetableObjectPool<Coin*> pool(
        [this] { return Make(); }, [this](Coin* coin, bool taken) { resets_.emplace_back(coin->id, taken); });
    Coin* first = pool.Get();
    Coin* second = pool.Get();
    EXPECT_EQ(made_.size(), 2u);
    pool.Push(first);
    pool.Push(second);
    EXPECT_EQ(pool.count(), 2);
    EXPECT_EQ(pool.Get(), second);  // the one pushed last
    EXPECT_EQ(pool.count(), 1);
    EXPECT_EQ(made_.size(), 2u);
    EXPECT_EQ(resets_,
              (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {0, false}, {1, false}, {1, true}}));
}

TEST_F(ResetableObjectPoolTest, WithoutAResetMethodIsAPlainPool) {
    ResetableObjectPool<Coin*> pool([this] { return Make(); });
    Coin* coin = pool.Get();
    pool.Push(coin);
    EXPECT_EQ(pool.Get(), coin);
    EXPECT_EQ(made_.size(), 1u);
}

}  // namespace
}  // namespace tessera
