#pragma once

#include <functional>

// Shares the numbers 0 to count - 1 out between threads in consecutive
// bands, the calling thread taking the first; returns when all are done.
namespace ParallelBands {

void run(int count, int threads, const std::function<void(int first, int end)> &work);

} // namespace ParallelBands
