#pragma once

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

// Processes a test starts itself, for what must hold of files that another process left: the id
// of any process of the machine says nothing about whether it runs, so only those a test started
// and waited for are known to have ended, and only those it still holds are known to run.

// The id of a process that this test started and waited for: it has ended.
inline pid_t EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return child;
}

// A process of the test's own that runs until the object ends.
class RunningProcess
{
public:
    RunningProcess() : m_id(::fork())
    {
        if (m_id == 0) {
            for (;;)
                ::pause();
        }
    }
    ~RunningProcess()
    {
        if (m_id <= 0)
            return;
        ::kill(m_id, SIGKILL);
        ::waitpid(m_id, nullptr, 0);
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    pid_t Id() const { return m_id; }

private:
    pid_t m_id;
};
