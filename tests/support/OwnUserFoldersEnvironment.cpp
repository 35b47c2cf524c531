#include "OwnUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test program runs in user folders of its own, made before its first test and removed
// after its last.
class OwnUserFoldersEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_folders = std::make_unique<OwnUserFolders>(); }
    void TearDown() override { m_folders.reset(); }

private:
    std::unique_ptr<OwnUserFolders> m_folders;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new OwnUserFoldersEnvironment);

} // namespace
