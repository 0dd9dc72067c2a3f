#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// One line of the kernel's IPv4 routing table (/proc/net/route).
struct Route {
    std::string interfaceName;
    uint32_t destination { 0 };
    uint32_t gateway { 0 };
    uint32_t mask { 0 };
    unsigned flags { 0 };

    bool isUp() const { return flags & 0x1; }
    bool isDefault() const { return destination == 0 && mask == 0; }
};

// A network interface as getifaddrs reports it.
struct NetworkInterface {
    std::string name;
    bool up { false };
    bool loopback { false };
    bool hasAddress { false };
};

// What the network looks like now.
struct NetworkState {
    std::vector<NetworkInterface> interfaces;
    std::vector<Route> routes;
};

// Reachability of the internet at large, as the platform's flag test for
// 0.0.0.0 answers it: reachable when a non-loopback interface is up with an
// address and an up default route leaves through such an interface. There
// is no connection-on-demand on the desktop, so "connection required" is
// never set. The probe is synchronous and replaceable for tests.
class Reachability {
public:
    enum Flags : uint32_t { TransientConnection = 1, Reachable = 2, ConnectionRequired = 4 };

    using Probe = std::function<NetworkState()>;

    static uint32_t flags();
    // (flags & (Reachable | ConnectionRequired)) == Reachable.
    static bool isConnectedToNetwork();
    static uint32_t flagsFor(const NetworkState&);

    // /proc/net/route text; malformed lines are skipped.
    static std::vector<Route> parseRouteTable(std::string_view);
    // The live state: getifaddrs and /proc/net/route.
    static NetworkState probeSystem();

    static void setProbeForTesting(Probe);
    static void resetForTesting();
};

}
