#pragma once
// For tests only: making the game folder's writers fail on purpose.
//
// While a WriteFaults guard lives, its hook is asked before every step of a
// write that can fail. It answers 0 to let the step run, or an errno value to
// make the step fail as the system would have made it fail: the writer then
// cleans up and reports exactly as after a real fault. Without a guard nothing
// is asked; the game itself never sets one.
#include <filesystem>
#include <functional>

namespace platform {

enum class WriteStep {
    Temporary,  // writing new contents to a temporary file beside the target
    KeepOld,    // a batch keeping a target's old file under a temporary name
    Rename,     // renaming the temporary file into place over the target
    PutBack,    // a failed batch putting a target's old file back (or removing a new one)
};

using WriteFaultHook = std::function<int(WriteStep step, const std::filesystem::path& target)>;

class WriteFaults {
public:
    explicit WriteFaults(WriteFaultHook hook);
    ~WriteFaults();
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

private:
    WriteFaultHook hook_;
    const WriteFaultHook* outer_;  // the guard this one stands in for, if any
};

}  // namespace platform
