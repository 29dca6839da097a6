#include "ui/play/saves/save_format.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <optional>

#include "board/value_chars.hpp"

namespace rastrix::ui {

namespace {

// Written into each save and compared by decode(); with another text here, existing saves would be
// reported as Foreign.
const QString kFormatName = QStringLiteral("rastrix-spielstand");

// Larger than any time played or count the program keeps, and exact in a JSON number.
constexpr qint64 kLargestNumber = qint64{1} << 52;

// Searches by the same names that encode() writes, so changing a kind's name makes its existing
// saves unreadable.
std::optional<Kind> kindOfName(const QString& name) {
    for (const KindFacts& k : kKinds)
        if (name == kindName(k.kind)) return k.kind;
    return std::nullopt;
}

// UTC keeps the instant the same when the save is read in another time zone.
QString timeText(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// decode() reads these five numbers by position, so their order is part of the format. Cell 10
// going from no entry with marks 20 to entry 4 without marks is [10,-1,20,4,0]. The given is left
// out, since decode() takes it from the puzzle.
QJsonArray cellArray(const PlayCell& before, const PlayCell& after, std::size_t cell) {
    return {static_cast<qint64>(cell), before.entry, static_cast<qint64>(before.marks), after.entry,
            static_cast<qint64>(after.marks)};
}

// Reads the fields of a save. A field that is missing, of another type or out of range leaves
// `ok` false (and a stand-in value), and the caller throws the result away.
class Reader {
public:
    // Never set back to true, so one look at it covers all fields read before.
    bool ok = true;

    // Accepts 3 and 3.0 but not 3.5 or "3". The range is tested on the double, before the cast,
    // because casting a double too large for qint64 is undefined; bounds up to 2^52 are exact as
    // doubles.
    std::optional<qint64> number(const QJsonValue& value, qint64 lowest, qint64 highest) {
        const double d = value.toDouble(std::nan(""));
        const bool whole = value.isDouble() && std::floor(d) == d;
        if (!whole || d < static_cast<double>(lowest) || d > static_cast<double>(highest)) {
            ok = false;
            return std::nullopt;
        }
        return static_cast<qint64>(d);
    }
    int integer(const QJsonValue& value, int lowest, int highest) {
        return static_cast<int>(number(value, lowest, highest).value_or(lowest));
    }
    bool boolean(const QJsonValue& value) {
        if (!value.isBool()) ok = false;
        return value.toBool();
    }
    // An array of the wrong size is still returned, so a caller that indexes it must look at `ok`
    // first. Without a size, any length passes.
    QJsonArray array(const QJsonValue& value, std::optional<qsizetype> size = std::nullopt) {
        if (!value.isArray() || (size && value.toArray().size() != *size)) ok = false;
        return value.toArray();
    }
    QDateTime time(const QJsonValue& value) {
        const QDateTime t = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!value.isString() || !t.isValid()) ok = false;
        return t.toUTC();
    }
};

}  // namespace

QByteArray SaveFormat::encode(const SavedGame& game) {
    QJsonArray entries;
    QJsonArray marks;
    for (const PlayCell& c : game.cells) {
        entries.append(c.entry);
        marks.append(static_cast<qint64>(c.marks));
    }
    QJsonArray history;
    // Writes the whole history, including steps beyond stepsDone, so that undone steps can still
    // be redone after loading.
    for (const PlayStep& step : game.history) {
        QJsonArray changes;
        for (const CellChange& change : step) changes.append(cellArray(change.before, change.after, change.cell));
        history.append(changes);
    }
    QJsonArray solutions;
    for (const FinishedGame& f : game.solutions)
        solutions.append(QJsonObject{{QStringLiteral("playedMs"), f.playedMs},
                                     {QStringLiteral("hintsUsed"), f.hintsUsed},
                                     {QStringLiteral("when"), timeText(f.when)}});
    QJsonArray ruledOut;
    for (const Mask m : game.ruledOut) ruledOut.append(static_cast<qint64>(m));
    QJsonObject save{
        {QStringLiteral("format"), kFormatName},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("kind"), kindName(game.puzzle.kind)},
        {QStringLiteral("diagonal"), game.puzzle.diagonal},
        {QStringLiteral("givens"), game.puzzle.givensLine()},
        {QStringLiteral("entries"), entries},
        {QStringLiteral("marks"), marks},
        {QStringLiteral("history"), history},
        {QStringLiteral("stepsDone"), static_cast<qint64>(game.stepsDone)},
        {QStringLiteral("playedMs"), game.playedMs},
        {QStringLiteral("hintsUsed"), game.hintsUsed},
        {QStringLiteral("solved"), game.solved},
        {QStringLiteral("solutions"), solutions},
        {QStringLiteral("lastPlayed"), timeText(game.lastPlayed)},
    };
    // An empty list must stay out: decode() demands one mask per cell when the field is present,
    // so "[]" would spoil the whole save.
    if (!ruledOut.isEmpty()) save.insert(QStringLiteral("ruledOut"), ruledOut);
    if (game.revealed) save.insert(QStringLiteral("revealed"), true);
    return QJsonDocument(save).toJson(QJsonDocument::Compact);
}

SaveReading SaveFormat::decode(const QByteArray& text) {
    SaveReading reading;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) return reading;
    const QJsonObject save = document.object();
    // For a document that is no object, object() gives an empty one, so the lookup finds no format
    // name.
    if (!document.isObject() || save.value(QStringLiteral("format")).toString() != kFormatName) {
        reading.outcome = SaveReading::Outcome::Foreign;
        return reading;
    }
    Reader read;
    // Judged before the other fields, so that a save with a higher version is reported as Newer
    // and not measured by the rules below.
    const qint64 version = read.number(save.value(QStringLiteral("version")), 1, kLargestNumber).value_or(0);
    if (!read.ok) return reading;
    if (version > kVersion) {
        reading.outcome = SaveReading::Outcome::Newer;
        return reading;
    }

    // Version 1.
    SavedGame& game = reading.game;
    const std::optional<Kind> kind = kindOfName(save.value(QStringLiteral("kind")).toString());
    if (!kind) return reading;
    // With edge 9 there are 81 cells, entries run from -1 (none) to 8, and marks go up to 2^9 - 1
    // = 511, one bit per value. Edge 25 gives 33554431, which still fits an int.
    const int n = facts(*kind).edge;
    const qsizetype cellCount = n * n;
    const int highestMarks = (1 << n) - 1;
    game.puzzle.kind = *kind;
    game.puzzle.diagonal = read.boolean(save.value(QStringLiteral("diagonal")));
    const QString givens = save.value(QStringLiteral("givens")).toString();
    if (givens.size() != cellCount) return reading;
    for (const QChar c : givens) {
        // The test against 0x80 comes before the narrowing to char; otherwise U+0131 could be cut
        // down to 0x31 and pass as the digit 1.
        const std::optional<int> v = c.unicode() < 0x80 ? charValue(*kind, static_cast<char>(c.unicode())) : std::nullopt;
        if (!v && c != QLatin1Char('|')) return reading;
        game.puzzle.givens.push_back(v.value_or(-1));
    }

    const QJsonArray entries = read.array(save.value(QStringLiteral("entries")), cellCount);
    const QJsonArray marks = read.array(save.value(QStringLiteral("marks")), cellCount);
    // From here on both arrays are known to hold one element per cell, which the loop's indexing
    // relies on.
    if (!read.ok) return reading;
    for (qsizetype i = 0; i < cellCount; ++i)
        game.cells.push_back(PlayCell{game.puzzle.givens[toSize(i)], read.integer(entries[i], -1, n - 1),
                                      static_cast<Mask>(read.integer(marks[i], 0, highestMarks))});

    for (const QJsonValue& stepValue : read.array(save.value(QStringLiteral("history")))) {
        PlayStep& step = game.history.emplace_back();
        for (const QJsonValue& changeValue : read.array(stepValue)) {
            const QJsonArray change = read.array(changeValue, 5);
            // Makes sure that the five elements exist before they are read by index.
            if (!read.ok) return reading;
            const auto cell = toSize(read.integer(change[0], 0, static_cast<int>(cellCount) - 1));
            // The given comes from the puzzle for both sides of the change, so a history cannot
            // alter it.
            const int given = read.ok ? game.puzzle.givens[cell] : -1;
            step.push_back({cell,
                            PlayCell{given, read.integer(change[1], -1, n - 1), static_cast<Mask>(read.integer(change[2], 0, highestMarks))},
                            PlayCell{given, read.integer(change[3], -1, n - 1), static_cast<Mask>(read.integer(change[4], 0, highestMarks))}});
        }
    }
    // Read after the history because its length is the upper limit: with 12 steps, 0 to 12 are
    // allowed, and 12 means that nothing is left to redo.
    game.stepsDone = toSize(read.number(save.value(QStringLiteral("stepsDone")), 0, static_cast<qint64>(game.history.size())).value_or(0));
    game.playedMs = read.number(save.value(QStringLiteral("playedMs")), 0, kLargestNumber).value_or(0);
    // The limit of 2^30 lets the cast to int keep the value.
    game.hintsUsed = static_cast<int>(read.number(save.value(QStringLiteral("hintsUsed")), 0, 1 << 30).value_or(0));
    game.solved = read.boolean(save.value(QStringLiteral("solved")));
    for (const QJsonValue& value : read.array(save.value(QStringLiteral("solutions")))) {
        const QJsonObject f = value.toObject();
        if (!value.isObject()) return reading;
        game.solutions.push_back({read.number(f.value(QStringLiteral("playedMs")), 0, kLargestNumber).value_or(0),
                                  static_cast<int>(read.number(f.value(QStringLiteral("hintsUsed")), 0, 1 << 30).value_or(0)),
                                  read.time(f.value(QStringLiteral("when")))});
    }
    game.lastPlayed = read.time(save.value(QStringLiteral("lastPlayed")));
    // Added later in version 1; a save without it has ruled nothing out.
    if (save.contains(QStringLiteral("ruledOut")))
        for (const QJsonValue& m : read.array(save.value(QStringLiteral("ruledOut")), cellCount))
            game.ruledOut.push_back(static_cast<Mask>(read.integer(m, 0, highestMarks)));
    // Added later in version 1; a save without it revealed no cell (as older programs counted).
    if (save.contains(QStringLiteral("revealed"))) game.revealed = read.boolean(save.value(QStringLiteral("revealed")));
    // Catches each failure that the reads above only noted in `ok`. Whether the history's steps
    // lead to the saved cells is not compared here.
    if (read.ok) reading.outcome = SaveReading::Outcome::Read;
    return reading;
}

}  // namespace rastrix::ui
