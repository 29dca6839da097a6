#pragma once
// The solver's door to the workers lent to long counts (solver/threads/spare_workers.hpp).

#include "solver/threads/spare_workers.hpp"

namespace rastrix {

using threads::borrowWorkers;
using threads::lendWorkers;
using threads::WorkerLoan;

}  // namespace rastrix
