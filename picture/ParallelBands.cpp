/*
 * Runs one callback over consecutive bands of a range, on helper threads and the caller's own.
 */
#include "picture/ParallelBands.h"

#include <algorithm>
#include <thread>
#include <vector>

void ParallelBands::run(int count, int threads, const std::function<void(int first, int end)> &work)
{
    // There are never more bands than numbers, and a count of 0 still calls work(0, 0) once. 10
    // numbers over 4 threads end at 2, 5, 7 and 10.
    const int bands = std::clamp(threads, 1, std::max(1, count));
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band)
        helpers.emplace_back([&, band] { work(count * band / bands, count * (band + 1) / bands); });
    work(0, count / bands);
    for (std::thread &helper : helpers)
        helper.join();
}
