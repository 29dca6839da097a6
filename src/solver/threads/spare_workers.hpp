#pragma once
// Worker threads of the process that have nothing to do for a while and may help a long count.
// Whoever runs work on a set number of workers (a list run with `--jobs`) lends the ones it does
// not use; a count that goes on for long borrows some and gives them back when it ends. Nothing
// is ever lent by default, so a count runs on its caller's thread alone unless workers were lent.

namespace rastrix::threads {

// Lends `workers` more (a negative number takes back ones lent before).
void lendWorkers(int workers);

// Takes up to `wanted` of the lent workers; returns how many it took. They are given back with
// lendWorkers.
int borrowWorkers(int wanted);

// Lends `workers` for as long as it lives.
class WorkerLoan {
public:
    explicit WorkerLoan(int workers) : workers_(workers > 0 ? workers : 0) { lendWorkers(workers_); }
    ~WorkerLoan() { lendWorkers(-workers_); }
    WorkerLoan(const WorkerLoan&) = delete;
    WorkerLoan& operator=(const WorkerLoan&) = delete;

private:
    int workers_;
};

}  // namespace rastrix::threads
