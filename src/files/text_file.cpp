#include "files/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "board/indexing.hpp"

namespace rastrix {

namespace {

// Collects lines from text that arrives in pieces; a CR at the end of one piece may be the
// first half of a CR LF that ends in the next.
class LineSplitter {
public:
    explicit LineSplitter(std::vector<std::string>& out) : out_(out) {}

    void feed(std::string_view text) {
        std::size_t start = 0;
        if (afterCr_ && !text.empty() && text[0] == '\n') start = 1;
        afterCr_ = false;
        for (std::size_t i = start; i < text.size(); ++i) {
            const char c = text[i];
            if (c != '\n' && c != '\r') continue;
            current_.append(text.data() + start, i - start);
            endLine();
            if (c == '\r') {
                if (i + 1 == text.size()) {
                    afterCr_ = true;
                } else if (text[i + 1] == '\n') {
                    ++i;
                }
            }
            start = i + 1;
        }
        if (start < text.size()) {
            current_.append(text.data() + start, text.size() - start);
            open_ = true;
        }
    }

    void finish() {
        if (open_) endLine();
    }

private:
    void endLine() {
        out_.push_back(std::move(current_));
        current_.clear();
        open_ = false;
    }

    std::vector<std::string>& out_;
    std::string current_;
    bool open_ = false;
    bool afterCr_ = false;
};

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    ~FdGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::atomic<long long> writeFaultAfter{-1};

bool writeAll(int fd, const std::string& data) {
    const long long faultAfter = writeFaultAfter.load();
    std::size_t end = data.size();
    if (faultAfter >= 0 && static_cast<unsigned long long>(faultAfter) < end) end = toSize(faultAfter);
    std::size_t done = 0;
    while (done < data.size()) {
        if (done == end) {
            errno = EIO;
            return false;
        }
        const ssize_t n = ::write(fd, data.data() + done, end - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += toSize(n);
    }
    return true;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    std::string data;
    data.reserve(total);
    for (const auto& l : lines) {
        data += l;
        data += "\r\n";
    }
    return data;
}

// The file a write really replaces: a link is followed, so the link stays a link.
std::string resolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (::realpath(path.c_str(), buf) != nullptr) return buf;
    }
    return path;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeFailed(const std::string& path, int err, std::string& error) {
    error = "Die Datei " + quoted(path) + " kann nicht geschrieben werden: " + fileErrorText(err);
    return false;
}

// Devices and pipes cannot be replaced by a rename; they are written in place.
bool writeInPlace(const std::string& path, const std::string& data, std::string& error) {
    FdGuard fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.get() < 0 || !writeAll(fd.get(), data)) return writeFailed(path, errno, error);
    if (::close(fd.release()) != 0) return writeFailed(path, errno, error);
    return true;
}

}  // namespace

void failWritesAfterForTesting(long long bytes) { writeFaultAfter = bytes; }

std::string fileErrorText(int err) {
    switch (err) {
        case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
        case EACCES:
        case EPERM: return "Zugriff verweigert";
        case EISDIR: return "Ist ein Verzeichnis";
        case ENOTDIR: return "Ein Teil des Pfades ist kein Verzeichnis";
        case ENOSPC: return "Kein Speicherplatz mehr auf dem Gerät";
        case EDQUOT: return "Speicherkontingent überschritten";
        case EROFS: return "Dateisystem ist nur lesbar";
        case ENAMETOOLONG: return "Dateiname zu lang";
        case EIO: return "Ein-/Ausgabefehler";
        case EFBIG: return "Datei zu groß";
        case ENOMEM: return "Nicht genügend Speicher";
        default: return std::strerror(err);
    }
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    LineSplitter splitter(lines);
    splitter.feed(text);
    splitter.finish();
    return lines;
}

bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    const auto fail = [&](int err) {
        error = "Die Datei " + quoted(path) + " kann nicht gelesen werden: " + fileErrorText(err);
        return false;
    };
    FdGuard fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return fail(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(errno);
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);

    std::vector<std::string> read;
    LineSplitter splitter(read);
    std::string buffer(1 << 20, '\0');
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) break;
        splitter.feed(std::string_view(buffer.data(), toSize(n)));
    }
    splitter.finish();
    lines = std::move(read);
    return true;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
    return writeFileData(path, joinCrLf(lines), error);
}

bool writeFileData(const std::string& path, const std::string& data, std::string& error) {
    if (path.empty()) return writeFailed(path, ENOENT, error);
    const std::string target = resolvedTarget(path);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return writeFailed(path, EISDIR, error);
    if (exists && !S_ISREG(st.st_mode)) return writeInPlace(target, data, error);

    std::string temp = directoryOf(target) + "/.rastrix-XXXXXX";
    FdGuard fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return writeFailed(path, errno, error);
    const auto abandon = [&](int err) {
        ::unlink(temp.c_str());
        return writeFailed(path, err, error);
    };
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0) return abandon(errno);
    if (!writeAll(fd.get(), data)) return abandon(errno);
    if (::fsync(fd.get()) != 0) return abandon(errno);
    if (::close(fd.release()) != 0) return abandon(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(errno);
    return true;
}

}  // namespace rastrix
