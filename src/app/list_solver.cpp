#include "app/list_solver.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "app/tuning.hpp"
#include "board/grid_check.hpp"
#include "files/list_puzzle.hpp"
#include "files/puzzle_format.hpp"
#include "solver/backtrack.hpp"
#include "solver/logic_loop.hpp"
#include "solver/spare_workers.hpp"

namespace rastrix {

namespace {

constexpr int kMaxChunk = tuning::kMostPuzzlesPerChunk;
constexpr unsigned kMaxWorkers = tuning::kMostListWorkers;
constexpr int kChunksPerWorker = tuning::kChunksPerWorker;

// dst takes src's active square (cells and masks) and every other field of src; cells and
// masks outside that square keep what dst held. This is what one board running through
// puzzles of several sizes holds after each of them.
void overlaySquare(Board& dst, const Board& src) {
    const int lv = src.LV();
    const Board before = dst;
    dst = src;
    for (int x = 0; x <= MaxVal; ++x)
        for (int y = 0; y <= MaxVal; ++y)
            if (x > lv || y > lv) dst.Arr[x][y] = before.Arr[x][y];
    for (int i = lv + 1; i <= MaxVal; ++i) {
        dst.ArrX[i] = before.ArrX[i];
        dst.ArrY[i] = before.ArrY[i];
        dst.ArrB[i] = before.ArrB[i];
    }
}

class ListRun {
public:
    ListRun(const ListSolveJob& job, ListSolveState& state);
    ListSolveResult run();

private:
    struct Chunk {
        int first;
        int last;
        int size() const { return last - first + 1; }
    };
    struct ChunkResult {
        int finished = 0;  // puzzles finished, from the chunk's first on
        int unsolved = 0;
        bool lastRejected = false;  // the loader rejected the last puzzle finished
        std::vector<std::pair<int, std::string>> lines;  // line index, solution line
        DebugList messages;
        std::vector<std::pair<int, Board>> boards;  // per size, the board its last finished puzzle left, in list order
    };
    // Boards of the three kinds are kept apart, each at the index of its kind.
    using SizeBoards = std::array<Board, kKinds.size()>;

    // The kind of the board a puzzle is laid on.
    Kind kindInForce(const HeaderState& headers) const;
    void planPuzzleNumbers();
    void planChunks(unsigned jobs);
    void work();
    std::unique_ptr<ChunkResult> solveChunk(const Chunk& chunk, SizeBoards& boards) const;
    bool solvedAsGiven(const Board& board, const ListPuzzleLoad& load) const;
    void post(std::size_t chunk, std::unique_ptr<ChunkResult> result);
    void merge(ChunkResult& result, const Chunk& chunk);
    bool cancelRequested() const { return job_.control != nullptr && job_.control->cancel.load(); }

    const ListSolveJob& job_;
    ListSolveState& state_;
    const Board start_;
    std::vector<int> puzzleNrs_;        // the puzzle number while puzzle A is solved, at A - 1
    std::vector<Chunk> chunks_;
    std::atomic<std::size_t> nextChunk_{0};

    std::mutex mergeMutex_;
    std::vector<std::unique_ptr<ChunkResult>> pending_;
    std::size_t merged_ = 0;
    bool mergeStopped_ = false;
    ListSolveResult result_;
};

ListRun::ListRun(const ListSolveJob& job, ListSolveState& state) : job_(job), state_(state), start_(state.board) {
    planPuzzleNumbers();
    planChunks(std::clamp(job.jobs, 1U, kMaxWorkers));
    pending_.resize(chunks_.size());
}

Kind ListRun::kindInForce(const HeaderState& headers) const { return headers.kind.value_or(start_.kind()); }

// The loader sets the puzzle number only for a line it accepts. Whether it accepts a line
// depends on the line and the headers in front of it: it must fit the list's form for the kind
// in force (the starting board's for a line without a kind header in front), and behind a kind
// header its givens must not repeat a value in a row, column or block. So every answer is known
// before solving, without laying the puzzles on a board.
void ListRun::planPuzzleNumbers() {
    puzzleNrs_.resize(toSize(std::max(job_.count, 0)));
    int nr = state_.puzzleNr;
    for (int a = 1; a <= job_.count && a <= job_.index.count(); ++a) {
        const PuzzleEntry puzzle = job_.index.puzzle(a);
        const Kind kind = kindInForce(puzzle.headers);
        const std::string_view line = at(job_.lines, puzzle.lineIndex);
        const bool accepted = fitsListForm(kind, puzzle.headers, line) &&
                              !(puzzle.headers.kind && givesAValueTwice(kind, line));
        if (accepted) nr = a;
        at(puzzleNrs_, a - 1) = nr;
    }
    for (int a = job_.index.count() + 1; a <= job_.count; ++a) at(puzzleNrs_, a - 1) = nr;
}

// The first chunk holds at least every puzzle without a kind header in front, which build on
// one another; every later puzzle starts from a reset board.
void ListRun::planChunks(unsigned jobs) {
    if (job_.count < 1) return;
    int dependent = 0;
    while (dependent < job_.count && !headersInFront(job_.index, dependent + 1).kind) ++dependent;
    const int share = job_.count / static_cast<int>(jobs * kChunksPerWorker);
    const int size = std::clamp(share, 1, kMaxChunk);
    int first = 1;
    int last = std::min(job_.count, std::max(dependent, size));
    while (first <= job_.count) {
        chunks_.push_back({first, last});
        first = last + 1;
        last = std::min(job_.count, first + size - 1);
    }
}

ListSolveResult ListRun::run() {
    const auto chunks = static_cast<unsigned>(std::min<std::size_t>(chunks_.size(), kMaxWorkers));
    const unsigned jobs = std::clamp(job_.jobs, 1U, kMaxWorkers);
    const unsigned threads = std::min(jobs, std::max(chunks, 1U));
    {
        // The workers with no puzzle to take help the long counts of the others: those beyond
        // the chunks from the start, each other one once it finds no chunk left.
        const WorkerLoan unused(static_cast<int>(jobs - threads));
        const auto workThenLend = [this] {
            work();
            lendWorkers(1);
        };
        {
            std::vector<std::jthread> pool;
            for (unsigned i = 1; i < threads; ++i) pool.emplace_back(workThenLend);
            workThenLend();
        }
        lendWorkers(-static_cast<int>(threads));
    }
    result_.cancelled = result_.finished < job_.count;
    return result_;
}

void ListRun::work() {
    auto boards = std::make_unique<SizeBoards>();
    boards->fill(start_);
    while (!cancelRequested()) {
        const std::size_t c = nextChunk_.fetch_add(1);
        if (c >= chunks_.size()) return;
        std::unique_ptr<ChunkResult> result = solveChunk(chunks_[c], *boards);
        const bool complete = result->finished == chunks_[c].size();
        post(c, std::move(result));
        if (!complete) return;
    }
}

std::unique_ptr<ListRun::ChunkResult> ListRun::solveChunk(const Chunk& chunk, SizeBoards& boards) const {
    auto result = std::make_unique<ChunkResult>();
    std::array<int, kKinds.size()> lastOfSize{};
    const std::atomic<bool>* cancel = job_.control != nullptr ? &job_.control->cancel : nullptr;
    // A search can be stopped half way; the board of the size's previous puzzle is then kept here.
    std::unique_ptr<Board> beforeSearch;
    for (int a = chunk.first; a <= chunk.last && !cancelRequested(); ++a) {
        const HeaderState& headers = headersInFront(job_.index, a);
        const int slot = static_cast<int>(kindInForce(headers));
        Board& board = at(boards, slot);
        if (!headers.kind && a == chunk.first) board = start_;
        const bool keepPrevious = cancel != nullptr && job_.backtrack && at(lastOfSize, slot) > 0;
        if (keepPrevious) {
            if (!beforeSearch) beforeSearch = std::make_unique<Board>();
            *beforeSearch = board;
        }

        const std::size_t messagesBefore = result->messages.size();
        const ListPuzzleLoad load = loadListPuzzle(board, job_.lines, job_.index, a, result->messages);
        if (load.placed) {
            if (!job_.backtrack) FastAutoSolve(board, {false, at(puzzleNrs_, a - 1)}, result->messages);
            else if (!SolveWithBacktracking(board, cancel)) {
                result->messages.resize(messagesBefore);
                if (keepPrevious) board = *beforeSearch;
                break;
            }
            if (job_.save) result->lines.emplace_back(load.lineIndex, listSolutionLine(board, headers));
        }
        if (!solvedAsGiven(board, load)) ++result->unsolved;
        result->lastRejected = !load.placed;
        at(lastOfSize, slot) = a;
        ++result->finished;
        if (job_.control != nullptr) job_.control->puzzlesDone.fetch_add(1);
    }
    for (;;) {
        std::size_t next = lastOfSize.size();
        for (std::size_t s = 0; s < lastOfSize.size(); ++s)
            if (lastOfSize[s] > 0 && (next == lastOfSize.size() || lastOfSize[s] < lastOfSize[next])) next = s;
        if (next == lastOfSize.size()) break;
        result->boards.emplace_back(lastOfSize[next], boards[next]);
        lastOfSize[next] = 0;
    }
    return result;
}

bool ListRun::solvedAsGiven(const Board& board, const ListPuzzleLoad& load) const {
    return load.placed && isSolvedGrid(board) &&
           keepsGivens(board, at(job_.lines, load.lineIndex));
}

void ListRun::post(std::size_t chunk, std::unique_ptr<ChunkResult> result) {
    const std::lock_guard lock(mergeMutex_);
    pending_[chunk] = std::move(result);
    while (!mergeStopped_ && merged_ < chunks_.size() && pending_[merged_]) {
        ChunkResult& next = *pending_[merged_];
        merge(next, chunks_[merged_]);
        mergeStopped_ = next.finished < chunks_[merged_].size();
        pending_[merged_].reset();
        ++merged_;
    }
}

void ListRun::merge(ChunkResult& result, const Chunk& chunk) {
    for (auto& [lineIndex, line] : result.lines)
        if (lineIndex < count(state_.solved)) state_.solved.replace(toSize(lineIndex), line);
    state_.debug.insert(state_.debug.end(), std::make_move_iterator(result.messages.begin()),
                        std::make_move_iterator(result.messages.end()));
    for (const auto& [puzzle, board] : result.boards) overlaySquare(state_.board, board);
    if (result.finished > 0) {
        state_.puzzleNr = at(puzzleNrs_, chunk.first + result.finished - 2);
        state_.puzzleRead = result.lastRejected ? PuzzleRead::Rejected : PuzzleRead::Read;
    }
    result_.finished += result.finished;
    result_.unsolved += result.unsolved;
}

}  // namespace

ListSolveResult solveList(const ListSolveJob& job, ListSolveState state) {
    ListRun run(job, state);
    return run.run();
}

}  // namespace rastrix
