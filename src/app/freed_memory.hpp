#pragma once

namespace rastrix {

// Lets the process keep the memory a solve frees, for the next allocation, rather than handing it
// back to the system and taking it again page by page. Called once, first thing in main.
void keepFreedMemory();

}  // namespace rastrix
