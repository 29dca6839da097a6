/*
 * Counts games per kind and grade in memory and moves those counts to and from a JSON file. `load`
 * replaces the rows with what `decode` accepts, `gameStarted` and `gameSolved` change them through
 * `row`, and `save` writes them with `encode`. Changes stay in memory until `save` is called.
 * Reading is all or nothing: one bad entry rejects the whole text. `row` and `decode` both keep to
 * one row per pair of kind and grade.
 */
#include "ui/play/statistics/game_statistics.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace rastrix::ui {

namespace {

const QString kFormat = QStringLiteral("rastrix-statistik");
constexpr int kVersion = 1;
// Far above any player's statistics (a few dozen bytes a game); a larger file is not read.
constexpr qint64 kLargestFile = qint64{16} << 20;
// The longest time kept: a hundred days.
constexpr qint64 kLongestGameMs = qint64{100} * 24 * 3600 * 1000;

QString kindKey(Kind kind) { return QString::fromLatin1(facts(kind).name.data(), static_cast<qsizetype>(facts(kind).name.size())); }

// Compares against `kindKey` itself, so that reading accepts exactly the names that writing
// produces.
std::optional<Kind> kindOfKey(const QString& key) {
    for (const KindFacts& k : kKinds)
        if (key == kindKey(k.kind)) return k.kind;
    return std::nullopt;
}

QString gradeKey(ladder::Grade grade) {
    const std::string_view name = ladder::facts(grade).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<ladder::Grade> gradeOfKey(const QString& key) {
    for (const ladder::GradeFacts& g : ladder::kGrades)
        if (key == gradeKey(g.grade)) return g.grade;
    return std::nullopt;
}

// JSON numbers arrive as doubles. The range is checked first, so that the cast to qint64 is
// defined and the result fits an int; then 2.5 fails because it casts to 2. `out` is left alone on
// failure.
bool countIn(const QJsonValue& value, int& out) {
    if (!value.isDouble()) return false;
    const double d = value.toDouble();
    if (d < 0 || d > 1e9 || d != static_cast<double>(static_cast<qint64>(d))) return false;
    out = static_cast<int>(d);
    return true;
}

}  // namespace

std::optional<qint64> StatisticsRow::bestMs() const {
    if (clearTimesMs.empty()) return std::nullopt;
    return *std::min_element(clearTimesMs.begin(), clearTimesMs.end());
}

// Sorts a copy, since `clearTimesMs` keeps the order in which games were solved. With 10, 20, 30,
// 40 `mid` is 2 and the result is (20 + 30) / 2 = 25; with three times it is the one at index 1.
// Integer division drops a half millisecond.
std::optional<qint64> StatisticsRow::medianMs() const {
    if (clearTimesMs.empty()) return std::nullopt;
    std::vector<qint64> sorted = clearTimesMs;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

QString GameStatistics::standardPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/statistik.json");
}

GameStatistics::GameStatistics(QString path) : path_(std::move(path)) {}

// A missing file is a normal first start and returns true with no rows. A file that is too large,
// cannot be opened or fails `decode` leaves `read` empty, and all three cases end in the rename
// below.
bool GameStatistics::load() {
    rows_.clear();
    setAsideAs_.clear();
    if (!QFileInfo::exists(path_)) return true;
    QFile file(path_);
    std::optional<std::vector<StatisticsRow>> read;
    if (file.size() <= kLargestFile && file.open(QIODevice::ReadOnly)) read = decode(file.readAll());
    // Closed before the rename, because some platforms refuse to rename an open file.
    file.close();
    if (read) {
        rows_ = std::move(*read);
        return true;
    }
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path_ + QStringLiteral(".beiseite-") + stamp;
    // The stamp is exact to the second, so a second file set aside within that second gets "-2",
    // the next "-3".
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = path_ + QStringLiteral(".beiseite-%1-%2").arg(stamp).arg(n);
    if (QFile::rename(path_, aside)) setAsideAs_ = QFileInfo(aside).fileName();
    return false;
}

// Finds the row or appends one with zero counts. The reference is good only until the next row is
// appended, as the vector may then move its elements.
StatisticsRow& GameStatistics::row(Kind kind, ladder::Grade grade) {
    for (StatisticsRow& r : rows_)
        if (r.kind == kind && r.grade == grade) return r;
    rows_.push_back(StatisticsRow{kind, grade, 0, 0, 0, {}});
    return rows_.back();
}

void GameStatistics::gameStarted(Kind kind, ladder::Grade grade) { ++row(kind, grade).started; }

bool GameStatistics::gameSolved(Kind kind, ladder::Grade grade, qint64 playedMs, int hints, bool revealed) {
    StatisticsRow& r = row(kind, grade);
    ++r.solved;
    r.hintsUsed += std::max(0, hints);
    if (revealed) return false;
    // The same limit that `decode` enforces: a longer time stored as it is would make the whole
    // file unreadable at the next load.
    const qint64 ms = std::clamp<qint64>(playedMs, 0, kLongestGameMs);
    // Taken before the new time is added, which would otherwise be compared with itself. After a
    // best of 60000, 59000 returns true and an equal 60000 returns false.
    const std::optional<qint64> bestBefore = r.bestMs();
    r.clearTimesMs.push_back(ms);
    return bestBefore && ms < *bestBefore;
}

std::vector<StatisticsRow> GameStatistics::rows() const {
    std::vector<StatisticsRow> sorted = rows_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const StatisticsRow& a, const StatisticsRow& b) {
        // Pairs compare by kind first and by grade within a kind, in the order of the enumerators'
        // values.
        return std::pair(a.kind, a.grade) < std::pair(b.kind, b.grade);
    });
    return sorted;
}

bool GameStatistics::save(QString& error) const {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("Ordner %1 lässt sich nicht anlegen").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    QSaveFile file(path_);
    // Until `commit` succeeds the data sits in a temporary file, so a failure in any of the three
    // steps leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(encode(rows_)) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QByteArray GameStatistics::encode(const std::vector<StatisticsRow>& rows) {
    QJsonArray list;
    for (const StatisticsRow& r : rows) {
        QJsonArray times;
        // JSON has no 64-bit integer type of its own. A double holds whole numbers exactly up to
        // 2^53, far above the longest time kept.
        for (qint64 ms : r.clearTimesMs) times.append(static_cast<double>(ms));
        list.append(QJsonObject{{QStringLiteral("art"), kindKey(r.kind)},
                                {QStringLiteral("stufe"), gradeKey(r.grade)},
                                {QStringLiteral("begonnen"), r.started},
                                {QStringLiteral("geloest"), r.solved},
                                {QStringLiteral("tipps"), r.hintsUsed},
                                {QStringLiteral("zeiten_ms"), times}});
    }
    const QJsonObject root{{QStringLiteral("format"), kFormat}, {QStringLiteral("version"), kVersion}, {QStringLiteral("spiele"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<std::vector<StatisticsRow>> GameStatistics::decode(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat) return std::nullopt;
    int version = 0;
    if (!countIn(root.value(QStringLiteral("version")), version) || version < 1 || version > kVersion) return std::nullopt;
    if (!root.value(QStringLiteral("spiele")).isArray()) return std::nullopt;
    std::vector<StatisticsRow> rows;
    for (const QJsonValue& entry : root.value(QStringLiteral("spiele")).toArray()) {
        if (!entry.isObject()) return std::nullopt;
        const QJsonObject o = entry.toObject();
        const std::optional<Kind> kind = kindOfKey(o.value(QStringLiteral("art")).toString());
        const std::optional<ladder::Grade> grade = gradeOfKey(o.value(QStringLiteral("stufe")).toString());
        StatisticsRow r;
        // `countIn` writes straight into `r`, which may be half filled when a later check fails;
        // it is then dropped with the rest.
        if (!kind || !grade || !countIn(o.value(QStringLiteral("begonnen")), r.started) ||
            !countIn(o.value(QStringLiteral("geloest")), r.solved) || !countIn(o.value(QStringLiteral("tipps")), r.hintsUsed) ||
            !o.value(QStringLiteral("zeiten_ms")).isArray())
            return std::nullopt;
        r.kind = *kind;
        r.grade = *grade;
        for (const QJsonValue& t : o.value(QStringLiteral("zeiten_ms")).toArray()) {
            if (!t.isDouble() || t.toDouble() < 0 || t.toDouble() > static_cast<double>(kLongestGameMs)) return std::nullopt;
            r.clearTimesMs.push_back(static_cast<qint64>(t.toDouble()));
        }
        // A repeated kind and grade is refused because `row` stops at the first match, so a second
        // row would no longer be counted in.
        if (std::any_of(rows.begin(), rows.end(), [&](const StatisticsRow& s) { return s.kind == r.kind && s.grade == r.grade; }))
            return std::nullopt;
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace rastrix::ui
