#include "OwnUserSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test program runs in a user session of its own, made before its first test and removed
// after its last.
class OwnUserSessionEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_folders = std::make_unique<OwnUserSession>(); }
    void TearDown() override { m_folders.reset(); }

private:
    std::unique_ptr<OwnUserSession> m_folders;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new OwnUserSessionEnvironment);

} // namespace
