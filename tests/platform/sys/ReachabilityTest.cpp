// Tests of network reachability from the routing table.
#include "platform/sys/Reachability.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace sys;

namespace {

// Feeds made-up routing tables and interface lists to the reachability code and checks whether it
// reports a connection. Route text in the kernel's tab-separated layout goes through the real
// parser; the resulting state is then served by a replaced probe, so the machine's own network
// plays no part. The probe is shared by the process and is reset after each table case.
constexpr const char* kRouteHeader
    = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

NetworkState stateWith(std::string routeLines, std::vector<NetworkInterface> interfaces)
{
    return { std::move(interfaces), Reachability::parseRouteTable(kRouteHeader + routeLines) };
}

struct ReachCase {
    const char* name;
    std::string routes;
    std::vector<NetworkInterface> interfaces;
    bool connected;
};

// GoogleTest finds this overload by its argument type and prints the case name in place of a dump
// of the struct.
void PrintTo(const ReachCase& c, std::ostream* out)
{
    *out << c.name;
}

// The flags after the name are, in order: up, loopback, has an address.
const std::vector<NetworkInterface> kWired {
    { "lo", true, true, true },
    { "eth0", true, false, true },
};

class ReachabilityTable : public ::testing::TestWithParam<ReachCase> {
protected:
    void TearDown() override { Reachability::resetForTesting(); }
};

}

TEST(Reachability, RouteTableParsesHexFieldsAndSkipsGarbage)
{
    // Of the four lines after the header two survive: the third has too few fields, and the fourth
    // has a destination that is not hexadecimal.
    auto routes = Reachability::parseRouteTable(std::string(kRouteHeader)
        + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
        + "broken line\n"
        + "wlan0\tZZZZ\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].interfaceName, "eth0");
    EXPECT_TRUE(routes[0].isDefault());
    // The digits are read as one number just as written, with no swapping of bytes.
    EXPECT_EQ(routes[0].gateway, 0x0102A8C0u);
    EXPECT_EQ(routes[0].flags, 3u);
    EXPECT_FALSE(routes[1].isDefault());
    EXPECT_EQ(routes[1].mask, 0x00FFFFFFu);
}

TEST_P(ReachabilityTable, ConnectedOnlyWithAnUpDefaultRouteThroughAUsableInterface)
{
    auto& c = GetParam();
    auto state = stateWith(c.routes, c.interfaces);
    // The state is captured by value, so the probe owns its copy and does not depend on the test's
    // locals.
    Reachability::setProbeForTesting([state] { return state; });
    EXPECT_EQ(Reachability::isConnectedToNetwork(), c.connected) << c.name;
    // Holds for each row, connected or not.
    EXPECT_FALSE(Reachability::flags() & Reachability::ConnectionRequired);
}

// Most rows change one thing from the wired case. The route that is down has flags 0002 where the
// wired one has 0003: the lowest bit, which marks a route as up, is clear.
INSTANTIATE_TEST_SUITE_P(Fixtures, ReachabilityTable,
    ::testing::Values(
        ReachCase { "wired", "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", kWired, true },
        ReachCase { "no default route", "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", kWired, false },
        ReachCase { "default route down", "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", kWired, false },
        ReachCase { "interface down", "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
            { { "lo", true, true, true }, { "eth0", false, false, true } }, false },
        ReachCase { "no address", "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
            { { "eth0", true, false, false } }, false },
        ReachCase { "loopback only", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", kWired, false },
        ReachCase { "empty table", "", kWired, false }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "no default route" becomes
        // "no_default_route". Case names must still differ after this replacement. The cast is
        // needed because isalnum is undefined for negative values.
        std::string name = info.param.name;
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
