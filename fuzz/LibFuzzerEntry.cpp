// The functions through which libFuzzer drives the target and its mutator.

#include "Exercise.h"
#include "Mutator.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer declares the bytes as uint8_t; with C linkage, char does as well and needs no cast.

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    const fuzz::Outcome outcome = fuzz::exercise({data, size});
    for (const std::string& fault : outcome.faults)
        std::fprintf(stderr, "FAULT: %s\n", fault.c_str());
    if (!outcome.faults.empty())
        std::abort();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t capacity,
                                               unsigned seed)
{
    return fuzz::mutate({data, size}, seed).copy(data, capacity);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const char* first, std::size_t firstSize, const char* second,
                                                 std::size_t secondSize, char* data, std::size_t capacity,
                                                 unsigned seed)
{
    // The mutator and this are called equally often, but large files are slow and teach little.
    if (seed % 8 != 0 || firstSize + secondSize > capacity / 2)
        return 0;
    return fuzz::crossOver({first, firstSize}, {second, secondSize}, seed).copy(data, capacity);
}
