/*
 * Checks over loopback that a ping to a listening port is answered, while a closed port or a host
 * name stays unanswered.
 */
#include <gtest/gtest.h>

#include "platform/http/TcpPingService.h"
#include "support/LoopbackHttpServer.h"
#include "support/PumpUntil.h"

namespace inkvale::test {
namespace {

TEST(TcpPingServiceTest, ConnectToAListeningPortAnswers) {
    LoopbackHttpServer server;
    TcpPingService ping;
    const std::unique_ptr<PingProbe> probe = ping.start("127.0.0.1", server.port());
    EXPECT_TRUE(pumpUntil([&] { return probe->isDone(); }, [&] { server.poll(); }));
    EXPECT_TRUE(probe->isDone()) << "an answered ping stays answered";
}

TEST(TcpPingServiceTest, RefusedPortsAndNamesNeverAnswer) {
    LoopbackHttpServer stopped;
    const std::uint16_t closedPort = stopped.port();
    // Taking the port from a server that has just stopped gives a number on which nothing listens
    // any more.
    stopped.stop();
    LoopbackHttpServer listening;
    TcpPingService ping;
    const std::unique_ptr<PingProbe> refused = ping.start("127.0.0.1", closedPort);
    // A name would need a blocking lookup, so it is not pinged even where a port listens.
    const std::unique_ptr<PingProbe> named = ping.start("localhost", listening.port());
    // Passing means waiting the whole time out, so the limit is a short 200 ms.
    const bool answered = pumpUntil([&] { return refused->isDone() || named->isDone(); },
                                    [&] { listening.poll(); }, std::chrono::milliseconds(200));
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace inkvale::test
