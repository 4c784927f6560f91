/*
 * Offers several ways through a file behind one signature, from a bare pass over its digits to a
 * full conversion. A road reports failure by throwing through `require`. Those that use the
 * library are wrapped so that lost geometry is a failure too. The table at the end sets their
 * names, order and limits.
 */
#include "bench/Roads.h"

#include "file/Diagnostics.h"
#include "file/IGES_System.h"
#include "file/VEXAIgesHeaderInfo.h"
#include "file/iges_api.h"
#include "host/Counts.h"
#include "host/Reader.h"
#include "host/Writer.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace bench {
namespace {

void require(bool condition, const char* failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

// Adds up numbers that are each followed by one delimiter: "126,7,3," gives 136. Text that is no
// number adds 0 and is passed over one character at a time. The last step can end one past `end`,
// so the loop tests with less-than.
double sumOfNumbers(const char* next, const char* end)
{
    double sum = 0;
    // Blanks only pad a line.
    while (next < end && *next != ' ') {
        double number = 0;
        next = std::from_chars(next, end, number).ptr + 1;
        sum += number;
    }
    return sum;
}

void runFloor(const std::string& path, const std::string&)
{
    constexpr std::size_t dataColumns = 64, letterColumn = 72, columns = 80;
    const std::size_t size = std::filesystem::file_size(path);
    // Left uninitialized, as clearing it would add a second pass over the memory to the floor.
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    const vexa::OwnedFile file = VEXAFilePath(path).OpenFile("rb");
    require(file && std::fread(bytes.get(), 1, size, file.get()) == size, "cannot load the file");

    const std::string_view text(bytes.get(), size);
    // The first line sets the step for all: 81 with a line feed, 82 with a carriage return as
    // well. A file without a second line gets its own size, which ends the loop.
    const std::size_t stride = std::min(text.find_first_not_of("\r\n", columns), size);
    double sum = 0;
    for (std::size_t line = 0; line + columns <= size; line += stride)
        if (text[line + letterColumn] == 'P')
            sum += sumOfNumbers(&text[line], &text[line + dataColumns]);
    // Without a use of the sum, the compiler could drop the work being timed.
    benchmark::DoNotOptimize(sum);
}

/// A road that drops geometry would look faster than it is.
template <void (*run)(const std::string&, const std::string&)>
void withoutLoss(const std::string& path, const std::string& scratch)
{
    std::string loss;
    // Subscribed before the run, and held until the check after it. The last loss reported gives
    // the message.
    const auto subscription = VEXCEventBus::GetEventBus().SubscribeTo<iges::GeometryLostEvent>(
        [&](const iges::GeometryLostEvent& event) { loss = event.text; });
    run(path, scratch);
    require(loss.empty(), loss.c_str());
}

void runRead(const std::string& path, const std::string&)
{
    VEXAIgesLoader();
    VEXADynamicArray<iges_entityHandle> entities;
    VEXAIgesHeaderInfo header;
    const int result = api_iges_read(VEXAFilePath(path), entities, &header);
    // Comes before the check, so that a failed read is also followed by the unloader.
    VEXAIgesUnloader();
    require(result == iges::ReadResult::Success && !entities.empty(), "no entities were read");
}

host::Model modelOf(const std::string& path)
{
    host::Reading reading = host::readModel(path);
    require(reading.result.IsCompleteSuccess(), "no model was read");
    return std::move(reading.model);
}

void runInspect(const std::string& path, const std::string&)
{
    require(host::countsOf(modelOf(path)) != host::Counts{}, "the model is empty");
}

void runConvert(const std::string& path, const std::string& scratch)
{
    require(host::writeModel(modelOf(path), scratch).result.IsCompleteSuccess(), "no file was written");
}

} // namespace

std::span<const Road> roads()
{
    // The floor has no limits of its own, and the table of results relies on its being at index 0.
    // The names are also those accepted after `--road`.
    static constexpr Road all[] = {{"floor", runFloor, 0, 0},
                                   {"api_iges_read", withoutLoss<runRead>, 2.5, 3},
                                   {"inspect", withoutLoss<runInspect>, 5, 4},
                                   {"convert", withoutLoss<runConvert>, 15, 8}};
    return all;
}

} // namespace bench
