#pragma once
// For tests only: making the game folder's writers fail on purpose.
//
// While a WriteFaults guard lives, its hook is asked before every step of a
// write. It answers 0 to let the step run, or an errno value to make the step
// fail as the system would have made it fail: the writer then cleans up and
// reports exactly as after a real fault. A hook may also end the process
// there, as a crash or a power cut would; the next start then finds the
// folder as that step left it. Without a guard nothing is asked; the game
// itself never sets one.
#include <filesystem>
#include <functional>

namespace platform {

// The steps in the order a batch takes them (a single file: Temporary,
// Rename, Settle). The target is the file written, or for a flush the folder.
enum class WriteStep {
    Temporary,      // writing new contents to a temporary file beside the target
    KeepOld,        // a batch keeping a target's old file under a second name
    Journal,        // a batch's journal renamed into place (its temporary file
                    // is written as a Temporary step before)
    Rename,         // renaming the temporary file into place over the target
    FlushFolder,    // flushing a folder, before the change counts as made
    RemoveJournal,  // removing a batch's journal: from here on the change is made
    Settle,         // once the change is made: a folder flushed, a kept old file
                    // removed; a fault here is not reported, and what it leaves
                    // behind is tidied at the next start
    PutBack,        // a failed batch putting a target's old file back (or removing a new one)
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
