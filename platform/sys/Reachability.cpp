// Whether the network is reachable, from the interfaces and the kernel's routing table.
#include "platform/sys/Reachability.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sstream>
#include <sys/socket.h>

namespace sys {

namespace {

// Decides between reachable and not by combining two views of the system: the interfaces and the
// IPv4 routes. flags obtains a NetworkState from the replaceable probe or from probeSystem, and
// flagsFor judges it without touching the system. The probe is shared by the whole process and is
// read and replaced under this mutex.
std::mutex& probeMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The replaceable probe: empty means the system.
Reachability::Probe& probeOverride()
{
    static Reachability::Probe probe;
    return probe;
}

// The whole text must be hexadecimal and fit 32 bits: "0003" gives 3, while "3x", an empty text or
// nine significant digits fail.
bool parseHex(std::string_view text, uint32_t& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

}

std::vector<Route> Reachability::parseRouteTable(std::string_view text)
{
    std::vector<Route> routes;
    std::istringstream lines { std::string(text) };
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        // Just the first line can be the header, and it is skipped only if it looks like one, so a
        // table without a header keeps its first route.
        if (header) {
            header = false;
            if (line.starts_with("Iface"))
                continue;
        }
        std::istringstream fields(line);
        std::string name, destination, gateway, flags, refCount, use, metric, mask;
        // Eight columns are needed to reach the mask; whatever follows on the line is ignored.
        if (!(fields >> name >> destination >> gateway >> flags >> refCount >> use >> metric >> mask))
            continue;
        Route route;
        route.interfaceName = name;
        uint32_t flagBits = 0;
        // For "eth0 00000000 0102A8C0 0003 0 0 100 00000000" the destination and mask are 0 and
        // the flags are 3, which makes a default route that is up.
        if (!parseHex(destination, route.destination) || !parseHex(gateway, route.gateway)
            || !parseHex(flags, flagBits) || !parseHex(mask, route.mask))
            continue;
        route.flags = flagBits;
        routes.push_back(std::move(route));
    }
    return routes;
}

NetworkState Reachability::probeSystem()
{
    NetworkState state;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            if (!entry->ifa_name)
                continue;
            // getifaddrs lists an interface once per address, so entries with the same name are
            // merged into one.
            auto found = std::find_if(state.interfaces.begin(), state.interfaces.end(),
                [&](auto& interface) { return interface.name == entry->ifa_name; });
            if (found == state.interfaces.end()) {
                state.interfaces.push_back({ entry->ifa_name });
                // push_back may move the vector's storage, so the iterator is taken anew.
                found = state.interfaces.end() - 1;
            }
            found->up = found->up || ((entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING));
            found->loopback = found->loopback || (entry->ifa_flags & IFF_LOOPBACK);
            if (entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6))
                found->hasAddress = true;
        }
        // The names were copied into strings above, so nothing points into the list any more.
        freeifaddrs(list);
    }
    // If the file cannot be read the text stays empty, which gives no routes and therefore "not
    // reachable".
    std::ifstream file("/proc/net/route");
    std::stringstream text;
    text << file.rdbuf();
    state.routes = parseRouteTable(text.str());
    return state;
}

uint32_t Reachability::flagsFor(const NetworkState& state)
{
    auto usable = [&](std::string_view name) {
        return std::any_of(state.interfaces.begin(), state.interfaces.end(), [&](auto& interface) {
            return interface.name == name && interface.up && !interface.loopback && interface.hasAddress;
        });
    };
    // A default route through eth0 counts only if eth0 itself is up with an address. With an up
    // default route through lo, or eth0 without an address, the result is 0.
    bool routed = std::any_of(state.routes.begin(), state.routes.end(),
        [&](auto& route) { return route.isDefault() && route.isUp() && usable(route.interfaceName); });
    return routed ? uint32_t(Reachable) : 0u;
}

uint32_t Reachability::flags()
{
    Probe probe;
    {
        // The probe is copied under the lock and called outside it, so a slow probe blocks nobody
        // and a probe may itself call setProbeForTesting.
        std::lock_guard lock(probeMutex());
        probe = probeOverride();
    }
    return flagsFor(probe ? probe() : probeSystem());
}

bool Reachability::isConnectedToNetwork()
{
    // Flags of 2 pass; 6 fails because ConnectionRequired (4) is set as well.
    return (flags() & (Reachable | ConnectionRequired)) == Reachable;
}

void Reachability::setProbeForTesting(Probe probe)
{
    std::lock_guard lock(probeMutex());
    probeOverride() = std::move(probe);
}

void Reachability::resetForTesting()
{
    // An empty function makes flags use probeSystem again.
    setProbeForTesting({});
}

}
