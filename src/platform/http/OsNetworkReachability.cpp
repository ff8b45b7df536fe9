/*
 * Walks the operating system's interface list and stops at the first one that qualifies; a list
 * that cannot be read counts as not reachable.
 */
#include "platform/http/OsNetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace inkvale {

Reachability OsNetworkReachability::reachability() const {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return Reachability::NotReachable;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs reports a null address for an interface that has none.
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        const sa_family_t family = entry->ifa_addr->sa_family;
        const unsigned int flags = entry->ifa_flags;
        // IFF_UP alone only says the interface is enabled; IFF_RUNNING also asks for a working
        // link.
        if ((family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0U &&
            (flags & IFF_RUNNING) != 0U && (flags & IFF_LOOPBACK) == 0U) {
            reachable = true;
            break;
        }
    }
    ::freeifaddrs(interfaces);
    return reachable ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
}

}  // namespace inkvale
