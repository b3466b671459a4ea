#pragma once
// Running part of a test in a process of its own: to take a lock as another
// game would, or to change what this process may do (its user, its mounts)
// without changing it for the other tests.
#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/folderlock.h"

namespace testing_support {

// What `body` returns, run in a child process; "(the child failed)" when the
// child did not end by returning.
inline std::string inChild(const std::function<std::string()>& body) {
    int out[2];
    if (::pipe(out) != 0) return "(no pipe)";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        const std::string said = body();
        for (size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(out[1], said.data() + done, said.size() - done);
            if (n <= 0) ::_exit(2);
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; pid > 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return "(the child failed)";
    return said;
}

// What taking the lock on `folder` gives in a process of its own: "held",
// "busy" or "failed".
inline std::string lockInChild(const std::filesystem::path& folder) {
    return inChild([&] {
        const platform::FolderLock lock(folder);
        return std::string(lock.held() ? "held" : lock.busy() ? "busy" : "failed");
    });
}

}  // namespace testing_support
