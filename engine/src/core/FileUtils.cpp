#include "eng/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace eng {
namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ec;
    const fs::path given(name);
    if (given.is_absolute()) return fs::is_regular_file(given, ec) ? name : std::string();
    for (const std::string& dir : searchPaths_) {
        const fs::path candidate = fs::path(dir) / given;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    if (searchPaths_.empty() && fs::is_regular_file(given, ec)) return name;
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

namespace {

// The whole file in a few reads: its size up front (one byte more, to meet the end at once),
// then further chunks only if it grew meanwhile.
template <class Bytes>
std::optional<Bytes> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    std::size_t chunk = ec ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1;
    Bytes out;
    while (in) {
        const std::size_t had = out.size();
        out.resize(had + chunk);
        in.read(reinterpret_cast<char*>(out.data() + had), static_cast<std::streamsize>(chunk));
        out.resize(had + static_cast<std::size_t>(in.gcount()));
        chunk = std::size_t{1} << 16;
    }
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readWhole<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readWhole<std::string>(path);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const {
    return writeStringToFile(std::string(data.begin(), data.end()), fullPath);
}

namespace {

// A POSIX descriptor closed on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// EINVAL: the file system has nothing to sync for this kind of file.
bool synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

}  // namespace

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    std::error_code ec;
    const fs::path target(fullPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path temp = target.string() + ".tmp";
    {
        Descriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (out.get() < 0) return false;
        // On disk before the rename: after a power cut the name holds the old or the new
        // content, never an empty file.
        if (!writeAll(out.get(), text) || !synced(out.get()) || !out.close()) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    // And the rename itself, which lives in the folder. Only as far as the folder lets us:
    // the file is already whole, and unsynced the name keeps the old or the new content.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) synced(dir.get());
    return true;
}

std::string FileUtils::getWritablePath() const {
    std::string path = writablePath_;
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        fs::path base = (xdg && *xdg) ? fs::path(xdg) : fs::path(home ? home : ".") / ".local" / "share";
        path = (base / "quillmere").string();
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (path.back() != '/') path += '/';
    return path;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = path; }

}  // namespace eng
