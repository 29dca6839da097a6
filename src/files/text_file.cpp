#include "files/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "board/indexing.hpp"
#include "files/tuning.hpp"

namespace rastrix {

namespace {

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
std::function<void(std::size_t)> afterRead;

// Collects what a file receives and writes it in large pieces; the test seam's limit counts
// every byte of the file.
class FileSink {
public:
    explicit FileSink(int fd) : fd_(fd), faultAfter_(writeFaultAfter.load()) { buffer_.reserve(tuning::kWritePiece); }

    bool put(std::string_view data) {
        if (buffer_.size() + data.size() > tuning::kWritePiece && !flush()) return false;
        if (data.size() >= tuning::kWritePiece) return writeOut(data);
        buffer_.append(data);
        return true;
    }

    bool flush() {
        const bool ok = writeOut(buffer_);
        buffer_.clear();
        return ok;
    }

private:
    bool writeOut(std::string_view data) {
        std::size_t done = 0;
        while (done < data.size()) {
            std::size_t end = data.size();
            if (faultAfter_ >= 0) {
                const long long left = std::max(faultAfter_ - written_, 0LL);
                if (left == 0) {
                    errno = EIO;
                    return false;
                }
                end = std::min(end, done + toSize(left));
            }
            const ssize_t n = ::write(fd_, data.data() + done, end - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += toSize(n);
            written_ += n;
        }
        return true;
    }

    int fd_;
    long long faultAfter_;
    long long written_ = 0;
    std::string buffer_;
};

using WriteBody = std::function<bool(FileSink&)>;

template <typename Lines>
WriteBody linesWithCrLf(const Lines& lines) {
    return [&lines](FileSink& sink) {
        for (const auto& line : lines)
            if (!sink.put(line) || !sink.put("\r\n")) return false;
        return true;
    };
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a write really replaces: links are followed, so that a link stays a link, also one
// that names a file not there yet. False for links that lead round in a circle.
bool resolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int followed = 0; followed <= tuning::kMostLinksFollowed; ++followed) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), buf, sizeof buf);
        if (n <= 0 || toSize(n) == sizeof buf) return true;
        const std::string named(buf, toSize(n));
        target = named.front() == '/' ? named : directoryOf(target) + "/" + named;
    }
    return false;
}

bool writeFailed(const std::string& path, int err, std::string& error) {
    error = "Die Datei " + quoted(path) + " kann nicht geschrieben werden: " + fileErrorText(err);
    return false;
}

// Devices and pipes cannot be replaced by a rename; they are written in place.
bool writeInPlace(const std::string& path, const WriteBody& body, std::string& error) {
    FdGuard fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.get() < 0) return writeFailed(path, errno, error);
    FileSink sink(fd.get());
    if (!body(sink) || !sink.flush()) return writeFailed(path, errno, error);
    if (::close(fd.release()) != 0) return writeFailed(path, errno, error);
    return true;
}

bool writeFileWith(const std::string& path, const WriteBody& body, std::string& error);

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
        case ELOOP: return "Zu viele Ebenen symbolischer Verknüpfungen";
        case EIO: return "Ein-/Ausgabefehler";
        case EFBIG: return "Datei zu groß";
        case ENOMEM: return "Nicht genügend Speicher";
        default: return std::strerror(err);
    }
}

std::vector<std::string> splitLines(std::string_view text) { return TextLines::split(text).toStrings(); }

namespace {

enum class ReadOutcome { Read, Refused, Changed, Cancelled, Failed };

// The content's size and time of change; removing or renaming the file changes neither.
bool sameContentState(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// One file being read into a buffer. A regular file is read into a buffer of its size; whether
// it stayed the same meanwhile is judged by its size and times before and after.
class FileRead {
public:
    FileRead(int fd, const struct stat& before, ReadControl* control)
        : fd_(fd), before_(before), regular_(S_ISREG(before.st_mode)), control_(control) {
        if (control_ != nullptr) {
            control_->bytesRead = 0;
            control_->bytesTotal = regular_ ? static_cast<long long>(before_.st_size) : 0;
        }
    }

    // Room for the whole file: its size and one byte more, to see that it has grown; for a pipe
    // or device, a first room that grows as it fills.
    std::size_t wholeFileRoom() const { return regular_ ? toSize(before_.st_size) + 1 : tuning::kFirstStreamRoom; }

    // Reads into buffer until it holds limit bytes or the file has ended.
    ReadOutcome readUpTo(TextBuffer& buffer, std::size_t limit) {
        while (!ended_ && buffer.size() < limit) {
            if (control_ != nullptr && control_->cancel.load()) return ReadOutcome::Cancelled;
            if (buffer.size() == buffer.capacity()) buffer.grow(std::min(2 * buffer.capacity(), limit));
            const std::size_t size = buffer.size();
            const std::size_t wanted = std::min({buffer.capacity() - size, limit - size, tuning::kReadPiece});
            const ssize_t n = ::read(fd_, buffer.data() + size, wanted);
            if (n < 0) {
                if (errno == EINTR) continue;
                return ReadOutcome::Failed;
            }
            if (afterRead) afterRead(toSize(n));
            if (n == 0) {
                ended_ = true;
                break;
            }
            buffer.setSize(size + toSize(n));
            if (control_ != nullptr) control_->bytesRead = static_cast<long long>(buffer.size());
            // A file that grows while it is read need not be read to its end.
            if (regular_ && before_.st_size > 0 && buffer.size() > toSize(before_.st_size)) return ReadOutcome::Changed;
        }
        return ReadOutcome::Read;
    }

    // True once the buffer holds the whole file: its end was seen, or it holds as many bytes as
    // the file had.
    bool hasAll(const TextBuffer& buffer) const {
        return ended_ || (regular_ && before_.st_size > 0 && buffer.size() == toSize(before_.st_size));
    }

    // After the whole file was read into buffer: Read, or Changed when it changed meanwhile.
    ReadOutcome outcome(const TextBuffer& buffer) const {
        if (!regular_) return ReadOutcome::Read;
        struct stat after {};
        if (::fstat(fd_, &after) != 0) return ReadOutcome::Failed;
        const bool sizeAsStated = before_.st_size == 0 || buffer.size() == toSize(before_.st_size);
        return sameContentState(before_, after) && sizeAsStated ? ReadOutcome::Read : ReadOutcome::Changed;
    }

private:
    int fd_;
    struct stat before_;
    bool regular_;
    ReadControl* control_;
    bool ended_ = false;
};

// Drops the end of a text that holds only the start of a file: a line that it cuts off.
void keepWholeLines(TextBuffer& text) {
    const std::string_view all(text.data(), text.size());
    const std::size_t lastEnd = all.find_last_of("\r\n");
    text.setSize(lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
}

// Reads the whole of fd into text; with a check, the first check.bytes bytes first, and the rest
// only when the head passes.
ReadOutcome readAll(int fd, const struct stat& before, TextBuffer& text, ReadControl* control,
                    const HeadCheck& check) {
    FileRead read(fd, before, control);
    const bool checked = static_cast<bool>(check.accepts);
    TextBuffer buffer(checked ? std::min(read.wholeFileRoom(), check.bytes) : read.wholeFileRoom());
    if (checked) {
        const ReadOutcome head = read.readUpTo(buffer, check.bytes);
        if (head != ReadOutcome::Read) return head;
        if (!check.accepts(std::string_view(buffer.data(), buffer.size()))) {
            if (!read.hasAll(buffer)) keepWholeLines(buffer);
            text = std::move(buffer);
            return ReadOutcome::Refused;
        }
        buffer.grow(read.wholeFileRoom());
    }
    ReadOutcome outcome = read.readUpTo(buffer, std::numeric_limits<std::size_t>::max());
    if (outcome == ReadOutcome::Read) outcome = read.outcome(buffer);
    if (outcome == ReadOutcome::Read) text = std::move(buffer);
    return outcome;
}

}  // namespace

void afterEveryReadForTesting(std::function<void(std::size_t bytes)> hook) { afterRead = std::move(hook); }

bool readLines(const std::string& path, TextLines& lines, std::string& error, ReadControl* control,
               const HeadCheck& check) {
    const auto fail = [&](const std::string& reason) {
        error = "Die Datei " + quoted(path) + " kann nicht gelesen werden: " + reason;
        return false;
    };
    TextBuffer text;
    try {
        for (int attempt = 1;; ++attempt) {
            FdGuard fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
            if (fd.get() < 0) return fail(fileErrorText(errno));
            struct stat st {};
            if (::fstat(fd.get(), &st) != 0) return fail(fileErrorText(errno));
            if (S_ISDIR(st.st_mode)) return fail(fileErrorText(EISDIR));
            const ReadOutcome outcome = readAll(fd.get(), st, text, control, check);
            if (outcome == ReadOutcome::Read || outcome == ReadOutcome::Refused) break;
            if (outcome == ReadOutcome::Failed) return fail(fileErrorText(errno));
            if (outcome == ReadOutcome::Cancelled) {
                error.clear();
                return false;
            }
            if (attempt == tuning::kReadAttempts) return fail("Die Datei ändert sich beim Lesen");
        }
        TextLines read(std::move(text));
        // Lines and puzzles are counted in int.
        if (read.size() > static_cast<std::size_t>(INT_MAX)) return fail(fileErrorText(EFBIG));
        lines = std::move(read);
    } catch (const std::bad_alloc&) {
        return fail(fileErrorText(ENOMEM));
    }
    return true;
}

bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    TextLines read;
    if (!readLines(path, read, error)) return false;
    lines = read.toStrings();
    return true;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
    return writeFileWith(path, linesWithCrLf(lines), error);
}

bool writeLines(const std::string& path, const TextLines& lines, std::string& error) {
    return writeFileWith(path, linesWithCrLf(lines), error);
}

bool writeFileData(const std::string& path, const std::string& data, std::string& error) {
    return writeFileWith(path, [&data](FileSink& sink) { return sink.put(data); }, error);
}

namespace {

bool writeFileWith(const std::string& path, const WriteBody& body, std::string& error) {
    if (path.empty()) return writeFailed(path, ENOENT, error);
    std::string target;
    if (!resolveLinks(path, target)) return writeFailed(path, ELOOP, error);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return writeFailed(path, EISDIR, error);
    if (exists && !S_ISREG(st.st_mode)) return writeInPlace(target, body, error);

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
    FileSink sink(fd.get());
    if (!body(sink) || !sink.flush()) return abandon(errno);
    if (::fsync(fd.get()) != 0) return abandon(errno);
    if (::close(fd.release()) != 0) return abandon(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(errno);
    return true;
}

}  // namespace

}  // namespace rastrix
