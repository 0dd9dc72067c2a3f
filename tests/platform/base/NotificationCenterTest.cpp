// Tests of the notification centre: matching, delivery and removing observers.
#include "platform/base/DispatchGroup.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Only the addresses of these two matter: they stand for senders, and the integers are never read.
// At namespace scope they exist for the whole run, so the parameter table can hold pointers to
// them.
int brushA;
int brushB;

// The observed pair is what the observer registers for, and the posted pair is what the
// notification carries. An empty observed name or a null observed sender places no limit on that
// part.
struct FilterCase {
    const char* label;
    const char* observedName;
    const void* observedSender;
    const char* postedName;
    const void* postedSender;
    bool delivered;
};

class NotificationFiltering : public ::testing::TestWithParam<FilterCase> {
protected:
    // gtest builds a new fixture for each case, so no registration carries over from one row to
    // the next.
    base::NotificationCenter center;
};

}

// The wildcard works in one direction. An observer with a null sender receives a post from brushA,
// but an observer limited to brushA does not receive a post with a null sender.
INSTANTIATE_TEST_SUITE_P(Table, NotificationFiltering,
    ::testing::Values(FilterCase { "AnySenderMatchesByName", "PXBrushPropertyChanged", nullptr, "PXBrushPropertyChanged", &brushA, true },
        FilterCase { "OtherNameIsFiltered", "PXBrushPropertyChanged", nullptr, "PXBrushGeneratorChanged", &brushA, false },
        FilterCase { "SameSenderMatches", "PXBrushPropertyChanged", &brushA, "PXBrushPropertyChanged", &brushA, true },
        FilterCase { "OtherSenderIsFiltered", "PXBrushPropertyChanged", &brushA, "PXBrushPropertyChanged", &brushB, false },
        FilterCase { "NoSenderMissesAFilter", "PXBrushPropertyChanged", &brushA, "PXBrushPropertyChanged", nullptr, false },
        FilterCase { "EmptyNameMatchesEveryNameOfTheSender", "", &brushA, "PXBrushGeneratorReplaced", &brushA, true },
        FilterCase { "EmptyNameAndNoSenderMatchEverything", "", nullptr, "anything", nullptr, true }),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.label); });

TEST_P(NotificationFiltering, MatchesByNameAndSender)
{
    auto& param = GetParam();
    bool delivered = false;
    center.addObserver(param.observedName, param.observedSender, [&](const base::Notification&) { delivered = true; });
    // Observers run before post returns, so the flag can be read straight afterwards with no
    // waiting.
    center.post(param.postedName, param.postedSender);
    EXPECT_EQ(delivered, param.delivered);
}

TEST(NotificationCenter, DeliversNameSenderAndUserInfo)
{
    base::NotificationCenter center;
    base::Notification seen;
    // Copies the notification out of the callback, so its fields can be checked after the post is
    // over.
    center.addObserver("PXPaintingAdded", nullptr, [&](const base::Notification& note) { seen = note; });
    center.post("PXPaintingAdded", &brushA, base::Dictionary { { "index", 3 }, { "name", "sketch" } });
    EXPECT_EQ(seen.name, "PXPaintingAdded");
    EXPECT_EQ(seen.object, &brushA);
    EXPECT_EQ(seen.userInfo["index"].integerValue(), 3);
    EXPECT_EQ(seen.userInfo["name"].stringValue(), "sketch");
}

TEST(NotificationCenter, RemovingAnObserverStopsEveryItsRegistration)
{
    base::NotificationCenter center;
    int observer = 0;
    int calls = 0;
    int blockCalls = 0;
    center.addObserver(&observer, "a", nullptr, [&](auto&) { ++calls; });
    center.addObserver(&observer, "b", nullptr, [&](auto&) { ++calls; });
    auto block = center.addObserver("a", nullptr, [&](auto&) { ++blockCalls; });

    // Removes just the "a" registration of this observer. Of the two posts that follow, "b" alone
    // still reaches it, which makes calls 1.
    center.removeObserver(&observer, "a", nullptr);
    center.post("a");
    center.post("b");
    EXPECT_EQ(calls, 1);

    center.removeObserver(&observer);
    center.post("b");
    EXPECT_EQ(calls, 1);

    center.removeObserver(block);
    center.post("a");
    // The single call came from the first post of "a". Removing the address-based observer did not
    // touch this one, which is removed by its own id.
    EXPECT_EQ(blockCalls, 1);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, ObserverRemovedDuringAPostIsNotCalledLater)
{
    base::NotificationCenter center;
    int laterCalls = 0;
    // Declared ahead of both registrations because the first callback captures it by reference,
    // while its value is known only once the second observer has been added.
    base::NotificationCenter::ObserverId later = 0;
    // Relies on observers being called in the order they were added. If the second ran first,
    // laterCalls would already be 1.
    center.addObserver("change", nullptr, [&](auto&) { center.removeObserver(later); });
    later = center.addObserver("change", nullptr, [&](auto&) { ++laterCalls; });
    center.post("change");
    EXPECT_EQ(laterCalls, 0);
}

TEST(NotificationCenter, DeliversOnThePostingThread)
{
    auto& center = base::NotificationCenter::defaultCenter();
    std::thread::id poster;
    std::thread::id receiver;
    auto id = center.addObserver("PXBrushAddedNotification", nullptr,
        [&](auto&) { receiver = std::this_thread::get_id(); });
    base::DispatchGroup group;
    base::DispatchQueue::global().async(group, [&] {
        poster = std::this_thread::get_id();
        center.post("PXBrushAddedNotification");
    });
    // Waits for the block to end, so both thread ids are written before this thread reads them.
    group.wait();
    EXPECT_NE(poster, std::this_thread::get_id());
    // The default center outlives the test, and the callback refers to a local variable, so the
    // registration has to go before the test returns.
    center.removeObserver(id);
    EXPECT_EQ(receiver, poster);
}
