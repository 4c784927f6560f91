/*
 * Builds one entity's parameter record at the end of a text buffer shared through outputFile(),
 * and finish() hands it to writeParameterLines. Writing a pointer's target may put another record
 * behind this one, so each writer remembers where its own text starts and cuts the buffer back to
 * there when it is destroyed.
 */
#include "PrivateInterfaces/ParameterWriter.h"

#include "PrivateInterfaces/OutputFile.h"
#include "file/Diagnostics.h"

namespace iges {

ParameterWriter::ParameterWriter(FILE* directory, FILE* parameters, int type)
    : directory_(directory), parameters_(parameters), text_(outputFile().parameterText), start_(text_.size())
{
    appendInteger(text_, type);
}

ParameterWriter::~ParameterWriter()
{
    text_.dropLast(text_.size() - start_);
}

bool ParameterWriter::fileIsOpen()
{
    return outputFile().takesEntities;
}

ParameterWriter& ParameterWriter::operator<<(std::span<const double> values)
{
    for (const double value : values)
        *this << value;
    return *this;
}

ParameterWriter& ParameterWriter::operator<<(std::string_view string)
{
    appendString(text_ += ',', string);
    return *this;
}

ParameterWriter& ParameterWriter::operator<<(Pointer pointer)
{
    // The target is written before the comma and number are appended, so a nested writer can use
    // the shared buffer without splitting this parameter.
    const int de = pointer.required ? write(pointer.target) : writeOrReport(pointer.target);
    if (de == 0 && pointer.required)
        fail();
    return *this << de;
}

ParameterWriter& ParameterWriter::operator<<(const std::vector<int>& pointers)
{
    for (const int de : pointers)
        *this << de;
    return *this;
}

ParameterWriter& ParameterWriter::verbatim(std::string_view parameter)
{
    (text_ += ',') += parameter;
    return *this;
}

int ParameterWriter::write(iges_base_entity* entity)
{
    const bool standsInFile =
        entity && entity->write_to_iges_file(directory_, parameters_) == 1 && entity->isWritten();
    return standsInFile ? entity->DE_line() : 0;
}

int ParameterWriter::writeOrReport(iges_base_entity* entity)
{
    if (!entity)
        return 0;
    // Success without isWritten() gives 0 silently; only a failed write is reported.
    if (entity->write_to_iges_file(directory_, parameters_) == 1)
        return entity->isWritten() ? entity->DE_line() : 0;
    reportLostGeometry(entity->DE_line(), "Entity could not be written.");
    return 0;
}

bool ParameterWriter::finish(int& pdPointer, int& lineCount)
{
    // One missing required target spoils the whole record: none of its lines are written and both
    // output arguments stay untouched.
    if (failed_)
        return false;
    text_ += ';';
    writeParameterLines(text_.view().substr(start_), parameters_, pdPointer, lineCount);
    return true;
}

} // namespace iges
