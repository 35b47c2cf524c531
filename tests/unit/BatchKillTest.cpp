// kelvo-cli batch killed at random moments, as a power cut or a killed session would stop it, and
// run again: the package and the download log must agree and no file may be left torn.

#include "DemoMarketFixture.h"
#include "PackageTestFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace PackageTestFiles;

namespace {

constexpr int ItemCount = 10;
constexpr int Trials = 20;

std::string TitleOf(int item)
{
    return "T" + std::to_string(item);
}

// As the shop list records it; the log names it with "//" in front.
std::string ListAddressOf(int item)
{
    return "item.taobao.com/item.htm?id=" + std::to_string(item);
}

std::string AddressOf(int item)
{
    return "//" + ListAddressOf(item);
}

class BatchKillTest : public DemoMarketFixture
{
protected:
    // Starts "kelvo-cli batch" in the working folder, its output dropped.
    pid_t StartBatch(const fs::path& work) const
    {
        const std::string cli = std::string(KELVO_BIN_DIR) + "/kelvo-cli";
        const std::string proxy = ProxyAddress();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            if (::chdir(work.c_str()) == 0)
                ::execl(cli.c_str(), cli.c_str(), "--proxy", proxy.c_str(), "batch",
                        "historylist2.txt", "--no-desc-pictures", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    static int WaitFor(pid_t pid)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static void WriteList(const fs::path& work)
    {
        std::string records;
        for (int item = 1; item <= ItemCount; ++item)
            records += TitleOf(item) + "*###" + ListAddressOf(item) + "@#";
        WriteBytes(work / "historylist2.txt", records);
    }

    // The titles of the package's whole rows, after the template's three lines; torn tells
    // whether anything follows the last of them.
    static std::vector<std::string> RowTitles(const fs::path& package, bool& torn)
    {
        const std::string bytes = FileBytes(package);
        torn = bytes.size() < 2 || bytes.size() % 2 != 0 ||
               bytes.compare(bytes.size() - 2, 2, std::string("\n\0", 2)) != 0;
        const std::string text = FromUtf16Le(bytes.substr(0, bytes.size() & ~std::size_t{1}));
        std::size_t begin = 0;
        for (int line = 0; line < 3; ++line)
            begin = text.find('\n', begin) + 1;
        std::vector<std::string> titles;
        for (std::size_t end = text.find('\n', begin); end != std::string::npos;
             begin = end + 1, end = text.find('\n', begin)) {
            const std::vector<std::string> fields = Fields(text.substr(begin, end - begin));
            EXPECT_EQ(fields.size(), 42u)
                << "a row broken inside: " << text.substr(begin, end - begin);
            titles.push_back(fields.front());
        }
        return titles;
    }

    static std::vector<std::string> LoggedAddresses(const fs::path& work)
    {
        const std::string log = FileBytes(work / "history2.txt");
        std::vector<std::string> addresses;
        for (std::size_t begin = 0, end = log.find(';'); end != std::string::npos;
             begin = end + 1, end = log.find(';', begin))
            addresses.push_back(log.substr(begin, end - begin));
        return addresses;
    }

    // Every logged address has exactly one row; when the batch is complete, every item is logged
    // once.
    static void ExpectAgreement(const std::vector<std::string>& titles,
                                const std::vector<std::string>& logged, bool complete)
    {
        std::map<std::string, int> rowsOf;
        for (const std::string& title : titles)
            ++rowsOf[title];
        std::map<std::string, int> entriesOf;
        for (const std::string& address : logged)
            ++entriesOf[address];
        EXPECT_EQ(entriesOf.size(), logged.size()) << "an address is logged twice";
        for (int item = 1; item <= ItemCount; ++item) {
            const int entries = entriesOf[AddressOf(item)];
            if (entries > 0 || complete) {
                EXPECT_EQ(rowsOf[TitleOf(item)], 1) << AddressOf(item);
            }
            if (complete) {
                EXPECT_EQ(entries, 1) << AddressOf(item);
            }
        }
        if (complete) {
            EXPECT_EQ(logged.size(), static_cast<std::size_t>(ItemCount));
        }
    }

    // Nothing written beside a target and left behind, no note of an unfinished row.
    static void ExpectNothingLeftBeside(const fs::path& work)
    {
        for (const auto& entry : fs::recursive_directory_iterator(work)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".new-"), std::string::npos) << entry.path();
            EXPECT_NE(name, ".pending-row");
        }
    }
    // How long an uninterrupted run takes: the range of the kill moments.
    std::chrono::microseconds WholeRunTime() const
    {
        TempFolder whole;
        WriteList(whole.Path());
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(WaitFor(StartBatch(whole.Path())), 0);
        const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started);
        bool torn = true;
        EXPECT_EQ(RowTitles(whole / "output/1.csv", torn).size(),
                  static_cast<std::size_t>(ItemCount));
        EXPECT_FALSE(torn);
        return runTime;
    }

    // A run afterwards completes the batch: every item once in the package and in the log.
    void ExpectCompletedByAnotherRun(const fs::path& work) const
    {
        ASSERT_EQ(WaitFor(StartBatch(work)), 0);
        bool torn = true;
        const std::vector<std::string> titles = RowTitles(work / "output/1.csv", torn);
        EXPECT_FALSE(torn) << "the package ends in part of a row";
        ExpectAgreement(titles, LoggedAddresses(work), true);
        ExpectNothingLeftBeside(work);
    }
    // What the log names is in the package, whole; complete: every item is logged once.
    static void ExpectLoggedRowsWhole(const fs::path& work, bool complete)
    {
        bool torn = false;
        if (fs::exists(work / "output/1.csv"))
            ExpectAgreement(RowTitles(work / "output/1.csv", torn), LoggedAddresses(work),
                            complete);
    }

    // Runs trial in a fresh folder with the list for each of the trials, with a kill moment
    // somewhere within an uninterrupted run, and completes the batch afterwards with another run.
    void ForEachKillMoment(const std::function<void(int trial, std::chrono::microseconds killAfter,
                                                    const fs::path& work)>& trial) const
    {
        const auto runTime = WholeRunTime();
        ASSERT_FALSE(HasFailure());
        const unsigned seed = std::random_device()();
        std::mt19937 random(seed);
        std::uniform_int_distribution<long long> moment(0, runTime.count());
        for (int number = 0; number < Trials; ++number) {
            const auto killAfter = std::chrono::microseconds(moment(random));
            SCOPED_TRACE("seed " + std::to_string(seed) + ", trial " + std::to_string(number) +
                         ", killed after " + std::to_string(killAfter.count()) + " us");
            TempFolder work;
            WriteList(work.Path());
            trial(number, killAfter, work.Path());
            ExpectCompletedByAnotherRun(work.Path());
        }
    }
};

TEST_F(BatchKillTest, PackageAndLogAgreeWhereverARunIsKilled)
{
    ForEachKillMoment([this](int, std::chrono::microseconds killAfter, const fs::path& work) {
        const pid_t pid = StartBatch(work);
        std::this_thread::sleep_for(killAfter);
        ::kill(pid, SIGKILL);
        WaitFor(pid);
        // Killed: a torn or unlogged last row may be left for the next start to mend, but what
        // the log names is in the package, whole.
        ExpectLoggedRowsWhole(work, false);
    });
}

// Two processes start a download in one folder at once and one of them is killed at a random
// moment: the one that finds the folder held refuses and touches nothing, so what the log names
// is in the package, whole, whichever of the two was killed.
TEST_F(BatchKillTest, TwoProcessesInOneFolderNeverCutEachOthersRows)
{
    int refused = 0;
    ForEachKillMoment(
        [this, &refused](int trial, std::chrono::microseconds killAfter, const fs::path& work) {
            const pid_t first = StartBatch(work);
            const pid_t second = StartBatch(work);
            std::this_thread::sleep_for(killAfter);
            const bool killFirst = trial % 2 == 0;
            ::kill(killFirst ? first : second, SIGKILL);
            const int survivor = WaitFor(killFirst ? second : first);
            WaitFor(killFirst ? first : second);
            // The survivor either ran to the end or found the folder held.
            EXPECT_TRUE(survivor == 0 || survivor == 1) << survivor;
            refused += survivor == 1 ? 1 : 0;
            ExpectLoggedRowsWhole(work, survivor == 0);
        });
    RecordProperty("refused", refused);
}

} // namespace
