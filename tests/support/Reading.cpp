/*
 * Carries IGES text into entities and back through temporary streams. Text is written to a stream
 * and rewound before the library reads it, and written output is read back whole. A stream or scan
 * that fails throws, while a failed read or write is recorded as a test failure and the helper
 * still returns what it has.
 */
#include "support/Reading.h"

#include "file/iges_api.h"
#include "support/WellFormed.h"

vexa::OwnedFile streamOf(std::string_view text)
{
    vexa::OwnedFile stream(std::tmpfile());
    // The text is one item, so success is 1; empty text would give 0 and is not written.
    if (!stream || (!text.empty() && std::fwrite(text.data(), text.size(), 1, stream.get()) != 1))
        throw std::runtime_error("cannot write a temporary file");
    std::rewind(stream.get());
    return stream;
}

std::string contentOf(FILE* stream)
{
    std::fseek(stream, 0, SEEK_END);
    std::string text(static_cast<std::size_t>(std::ftell(stream)), '\0');
    std::rewind(stream);
    text.resize(std::fread(text.data(), 1, text.size(), stream));
    return text;
}

namespace {

template <class Source>
Entities readFrom(const Source& source)
{
    Entities entities;
    VEXAIgesHeaderInfo header;
    EXPECT_EQ(api_iges_read(source, entities, &header), iges::ReadResult::Success);
    return entities;
}

template <class Number>
std::vector<int> numbersOf(const Entities& entities, Number number)
{
    std::vector<int> numbers;
    // A null handle gives 0, so that positions still match those of the entities.
    for (const iges_entityHandle& entity : entities)
        numbers.push_back(entity ? (*entity.*number)() : 0);
    return numbers;
}

} // namespace

Entities readEntities(const std::string& text)
{
    // The temporary stream stays open until the whole expression ends, after the read.
    return readFrom(streamOf(text).get());
}

Entities readEntitiesFromPath(const std::string& path)
{
    return readFrom(VEXAFilePath(path));
}

std::string writeEntities(const Entities& entities)
{
    const vexa::OwnedFile stream = streamOf("");
    int written = 0;
    EXPECT_EQ(api_iges_write(stream.get(), "test.igs", entities, written), iges::WriteResult::Success);
    std::string text = contentOf(stream.get());
    EXPECT_TRUE(isWellFormed(text));
    return text;
}

std::vector<int> typesOf(const Entities& entities)
{
    return numbersOf(entities, &iges_entity::entity_id);
}

std::vector<int> desOf(const Entities& entities)
{
    return numbersOf(entities, &iges_entity::DE_line);
}

// `stream` must stay declared before `scan`, which is built from its raw pointer.
ScannedFile::ScannedFile(const std::string& text) : stream(streamOf(text)), scan(stream.get())
{
    iges_scan_infoHandle list;
    int independent = 0;
    if (scan.check_and_scan_file(list, independent, &header) != iges::ReadResult::Success)
        throw std::runtime_error("the file does not scan");
}
