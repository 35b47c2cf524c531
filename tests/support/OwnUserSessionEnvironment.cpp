#include "OwnUserSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test program runs in a user session of its own, made before its first test and removed
// after its last.
class OwnUserSessionEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_session = std::make_unique<OwnUserSession>(); }
    void TearDown() override { m_session.reset(); }

private:
    std::unique_ptr<OwnUserSession> m_session;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new OwnUserSessionEnvironment);

} // namespace
