#pragma once
// Faults on purpose in the game folder's writers: while a FaultScript lives,
// every step a writer takes (a temporary file written, an old file kept, a
// rename, a folder flushed, a putting back) is recorded, and the steps the
// script picks fail as the system would have made them fail. crashesAt runs a
// writer in a child process killed at one step, as a crash would end it.
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/writefaults.h"

namespace testing_support {

struct WriteStepRecord {
    platform::WriteStep step;
    std::filesystem::path target;
};

inline const char* stepName(platform::WriteStep step) {
    switch (step) {
        case platform::WriteStep::Temporary:
            return "write the temporary file of";
        case platform::WriteStep::KeepOld:
            return "keep the old";
        case platform::WriteStep::Rename:
            return "rename into place";
        case platform::WriteStep::Journal:
            return "put the journal in place of";
        case platform::WriteStep::FlushFolder:
            return "flush the folder";
        case platform::WriteStep::RemoveJournal:
            return "remove the journal";
        case platform::WriteStep::Settle:
            return "settle";
        case platform::WriteStep::PutBack:
            return "put back";
    }
    return "?";
}

// The fault a step of this kind meets on a real system: a full disk while
// writing, an input/output error anywhere else.
inline int realFault(platform::WriteStep step) {
    return step == platform::WriteStep::Temporary ? ENOSPC : EIO;
}

class FaultScript {
public:
    // Step `n` (1-based) fails with what `answer` gives for it; 0 lets it run.
    using Answer = std::function<int(int n, const WriteStepRecord& step)>;

    explicit FaultScript(Answer answer = {})
        : answer_(std::move(answer)),
          guard_([this](platform::WriteStep step, const std::filesystem::path& target) {
              steps_.push_back({step, target});
              return answer_ ? answer_(static_cast<int>(steps_.size()), steps_.back()) : 0;
          }) {}

    // Step `failAt` fails as it would for real; every other step runs.
    static FaultScript failing(int failAt) {
        return FaultScript([failAt](int n, const WriteStepRecord& s) {
            return n == failAt ? realFault(s.step) : 0;
        });
    }

    const std::vector<WriteStepRecord>& steps() const { return steps_; }

private:
    Answer answer_;
    std::vector<WriteStepRecord> steps_;
    platform::WriteFaults guard_;
};

// Runs `write` in a child process that is killed (SIGKILL) just before step
// `crashAt` (1-based) of the writers. True when it was; false when the child
// finished first or ended some other way. Nothing of the child's memory comes
// back: only what it left on the disk.
inline bool crashesAt(int crashAt, const std::function<void()>& write) {
    const pid_t child = ::fork();
    if (child == 0) {
        FaultScript script([crashAt](int n, const WriteStepRecord&) {
            if (n == crashAt) ::kill(::getpid(), SIGKILL);
            return 0;
        });
        write();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_support
