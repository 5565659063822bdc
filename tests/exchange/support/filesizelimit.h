// Makes every write of this process at or past `limit` bytes into a file
// fail, as on a full disk, for as long as the object lives: a real write
// failure that even the superuser meets. POSIX only.
#pragma once

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a signal
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

  private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
    bool ok_ = false;
};

// Runs write in a child process that the file-size signal ends (as a kill
// would) once a write reaches `limit` bytes into a file: a save killed half
// way, which leaves on disk what such a save leaves. True when the child
// ended so. The child dumps no core.
inline bool KilledAtFileSize(rlim_t limit, const std::function<void()>& write) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        rlimit lowered{};
        getrlimit(RLIMIT_FSIZE, &lowered);
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
        std::signal(SIGXFSZ, SIG_DFL);
        write();
        _exit(0); // not reached when the write goes past the limit
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGXFSZ;
}
