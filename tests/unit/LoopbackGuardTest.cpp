// The guard that keeps every test on this machine: under test a connection to any address
// outside the loopback range is refused before it is made, and says so.

#include "platform/LoopbackGuard.h"
#include "platform/InternetSession.h"

#include <gtest/gtest.h>

namespace {

TEST(LoopbackGuardTest, OnlyThisMachinesAddressesAreLoopback)
{
    const struct
    {
        const char* Host;
        bool Loopback;
    } hosts[] = {
        {"localhost", true},
        {"127.0.0.1", true},
        {"127.255.0.9", true},
        {"::1", true},
        {"[::1]", true},
        {"128.0.0.1", false},
        {"10.0.0.1", false},
        {"0.0.0.0", false},
        {"item.taobao.com", false},
        {"127.0.0.1.example", false},
        {"localhost.example", false},
        {"", false},
    };
    for (const auto& host : hosts)
        EXPECT_EQ(LoopbackGuard::IsLoopbackHost(host.Host), host.Loopback) << host.Host;
}

// Addresses of the documentation range, which no machine answers: were the guard not there,
// the session would try to reach them.
TEST(LoopbackGuardTest, UnderTestAConnectionOutsideThisMachineIsRefusedAndSaid)
{
    ASSERT_TRUE(LoopbackGuard::Active()) << "the tests run with KELVO_LOOPBACK_ONLY set";
    NetworkContext direct;
    NetworkContext proxied;
    proxied.Proxy = "192.0.2.7:8080";
    const struct
    {
        const NetworkContext& Network;
        const char* Url;
        const char* Refused;
        TransferFailure Why;
    } connections[] = {
        {direct, "http://192.0.2.1/item.htm", "192.0.2.1", TransferFailure::HostNotFound},
        {direct, "http://item.taobao.com/item.htm", "item.taobao.com",
         TransferFailure::HostNotFound},
        {proxied, "http://127.0.0.1/", "192.0.2.7", TransferFailure::ProxyUnreachable},
    };
    for (const auto& connection : connections) {
        testing::internal::CaptureStderr();
        TransferFailure why = TransferFailure::None;
        EXPECT_EQ(InternetSession(connection.Network)
                      .OpenUrl(connection.Url, connection.Network.Pages, &why),
                  nullptr);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(why, connection.Why) << connection.Url;
        EXPECT_NE(
            said.find(std::string("loopback guard: refused a connection to ") + connection.Refused),
            std::string::npos)
            << said;
    }
}

} // namespace
