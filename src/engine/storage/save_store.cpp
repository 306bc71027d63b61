#include "engine/storage/save_store.h"

#include "engine/storage/storage_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view TempSuffix = ".tmp";
constexpr mode_t FileMode = 0644;
constexpr std::size_t ReadBlock = std::size_t{64} * 1024;

std::optional<SaveStep> injectedFailure;

bool Injected(SaveStep step) {
    if (injectedFailure != step) return false;
    errno = EIO;
    return true;
}

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view what, int error) {
    throw StorageError(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

/// Closes a descriptor when it goes out of scope, so that every early exit lets go of the file.
class FileHandle {
public:
    explicit FileHandle(int descriptor) : fd(descriptor) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }
    /// Closes now and reports the result: on some file systems a failed write only shows at close.
    bool Close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool ReadAll(int fd, std::string& out) {
    std::vector<char> block(ReadBlock);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        out.append(block.data(), static_cast<std::size_t>(got));
    }
}

void RefuseUnsafePath(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    bool unsafe = name.empty() || name == "." || name == "..";
    for (const auto& part : path)
        if (part == "..") unsafe = true;
    if (unsafe) throw StorageError("Refused the save path " + path.string() + ": not a plain file name");
}

/// Writes the temporary file and checks that it holds exactly the text. Leaves it closed.
void WriteTemporary(const std::filesystem::path& temp, std::string_view text) {
    // A stale file (or a link someone left in its place) is removed, so that the new one is a fresh
    // file of our own and the write never follows a link elsewhere.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) Fail(temp, "Cannot replace", errno);
    FileHandle file(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FileMode));
    if (file.Get() < 0) Fail(temp, "Cannot create", errno);

    if (Injected(SaveStep::Write)) {
        WriteAll(file.Get(), text.substr(0, text.size() / 2));
        Fail(temp, "Cannot write", errno);
    }
    if (!WriteAll(file.Get(), text)) Fail(temp, "Cannot write", errno);

    std::string back;
    if (::lseek(file.Get(), 0, SEEK_SET) != 0 || !ReadAll(file.Get(), back)) Fail(temp, "Cannot read back", errno);
    if (back != text || Injected(SaveStep::Check)) Fail(temp, "Read back something other than was written to", EIO);

    // The data must be on the disk before the rename makes it the file; otherwise a crash could leave
    // a renamed but empty file in place of a good old one.
    if (::fsync(file.Get()) != 0 || Injected(SaveStep::Sync)) Fail(temp, "Cannot sync", errno);
    if (!file.Close()) Fail(temp, "Cannot close", errno);
}

void SyncFolder(const std::filesystem::path& folder) {
    FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The rename lives in the folder's entry table; until that is synced a crash may undo it.
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0 || Injected(SaveStep::SyncFolder))
        Fail(folder, "Cannot sync the folder", errno);
}

}  // namespace

bool SaveStore::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string SaveStore::Read(const std::filesystem::path& path) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) Fail(path, "Cannot open", errno);
    std::string text;
    if (!ReadAll(file.Get(), text)) Fail(path, "Cannot read", errno);
    return text;
}

void SaveStore::Write(const std::filesystem::path& path, std::string_view text) {
    RefuseUnsafePath(path);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw StorageError("Cannot create the folder " + folder.string() + ": " + error.message());

    std::filesystem::path temp = path;
    temp += TempSuffix;
    try {
        WriteTemporary(temp, text);
        if (Injected(SaveStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0)
            Fail(path, "Cannot move the new file into place at", errno);
    } catch (const StorageError&) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(folder);
}

void SaveStore::Delete(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail(path, "Cannot delete", errno);
}

void SaveStore::FailAt(std::optional<SaveStep> step) {
    injectedFailure = step;
}
