#include "foldersavelock.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderSaveLock::~FolderSaveLock() {
    Release();
}

// A name without a folder lies in the current directory.
QByteArray FolderSaveLock::FolderOf(const QByteArray& path, bool throughLink) {
    namespace fs = std::filesystem;
    fs::path file(path.toStdString());
    std::error_code ec;
    if (throughLink && fs::is_symlink(file, ec)) {
        fs::path real = fs::canonical(file, ec);
        if (!ec) file = std::move(real);
    }
    const fs::path folder = file.parent_path();
    return folder.empty() ? QByteArray(".") : QByteArray::fromStdString(folder.string());
}

bool FolderSaveLock::Take(const QByteArray& folder) {
    return Lock(folder, true);
}

bool FolderSaveLock::TryTake(const QByteArray& folder) {
    return Lock(folder, false);
}

void FolderSaveLock::Release() {
    if (m_descriptor >= 0) ::close(m_descriptor); // the lock goes with it
    m_descriptor = -1;
}

// A wait cut short by a signal waits again.
bool FolderSaveLock::Lock(const QByteArray& folder, bool wait) {
    Release();
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    return true;
}
