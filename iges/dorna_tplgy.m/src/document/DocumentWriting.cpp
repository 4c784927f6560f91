// From the contents of a writer document to a file.

#include "PrivateInterfaces/StreamBuffer.h"
#include "document/IGES_DocumentTag.h"
#include "document/IGES_OptionDoc.h"
#include "entities/iges_associate_402.h"
#include "entities/iges_view_entity_410.h"
#include "file/IGES_Def.h"
#include "file/iges_api.h"
#include "toolkit/base/ProgressEvents.h"
#include "toolkit/base/VEXALocalNumericLocaleOverride.h"
#include "toolkit/base/VEXAStringAsciiCharUtil.h"
#include "toolkit/document/VEXAConverter.h"
#include "topology/IGES_BodyTag.h"

namespace {

using Entities = VEXADynamicArray<iges_entityHandle>;

// Null entities are skipped, so gatherRoots can pass on what createAssociativityFromGroup returns
// without testing it first.
void appendAsRoots(const Entities& entities, Entities& roots)
{
    for (const auto& entity : entities) {
        if (!entity)
            continue;
        entity->set_root(true);
        entity->set_iges_status(iges::SubordinateSwitch::Independent);
        roots.push_back(entity);
    }
}

VEXAResult writeToStream(FILE* stream, const char* name, const Entities& roots)
{
    // The API asks for a counter, but the result code alone decides the answer and the count is
    // dropped.
    int written = 0;
    switch (api_iges_write(stream, name, roots, written)) {
    case iges::WriteResult::Success: return VEXAResult::Success;
    case iges::WriteResult::NothingToWrite: return VEXAResult::Empty;
    default: return VEXAResult::CannotWriteFile;
    }
}

VEXAResult writeToPath(const VEXAFilePath& path, const Entities& roots)
{
    // Declared before the file so that it is destroyed after it: the stream may still use the
    // buffer while it is flushed and closed, on the early returns as well.
    iges::StreamBuffer buffer;
    vexa::OwnedFile file = path.OpenFile("wb+");
    if (!file)
        return VEXAResult::CannotWriteFile;
    buffer.lendTo(file.get());

    const VEXAResult result =
        writeToStream(file.get(), VEXAStringAsciiCharUtil(path.GetPath(), true).c_str(), roots);
    // Buffered output can fail as late as the last flush, so a failed close overrides even a
    // successful write. The close also has to come before RemoveFile.
    if (!vexa::closeWrittenFile(std::move(file)))
        return VEXAResult::CannotWriteFile;
    // None of the roots could be written, so the file holds a header and nothing else.
    if (result == VEXAResult::Empty && !roots.empty())
        path.RemoveFile();
    return result;
}

// A path wins over an open stream, and a stream is left open for its owner. A null handle fails
// both tests and ends in CannotWriteFile.
VEXAResult writeTo(const VEXAFileHandle& file, const Entities& roots)
{
    if (VEXAFilePath path; file && file->GetFilePath(path).IsSuccess())
        return writeToPath(path, roots);
    if (FILE* stream = nullptr; file && file->GetFilePointer(stream).IsSuccess())
        return writeToStream(stream, "NoName", roots);
    return VEXAResult::CannotWriteFile;
}

} // namespace

// Null and empty bodies are refused, so loops over bodies_ can dereference what came in here. True
// means accepted; whether the body was already listed is not reported.
bool IGES_DocumentTag::appendSolid(const IGES_BodyTagHandle& body)
{
    if (!body || body->isEmpty())
        return false;
    bodies_.insert(body);
    return true;
}

// A null definition is stored as well, which is why gatherRoots tests each one.
bool IGES_DocumentTag::appendAssembly(const IGES_AssemblyDefinitionHandle& definition)
{
    assemblies_.push_back(definition);
    return true;
}

// The cast from void* is unchecked: the pointer must have been an IGES_BodyTag* when it was turned
// into void*.
bool IGES_DocumentTag::AddBody(void* body)
{
    return appendSolid(static_cast<IGES_BodyTag*>(body));
}

bool IGES_DocumentTag::AddAssembly(void* definition)
{
    return appendAssembly(static_cast<IGES_AssemblyDefinition*>(definition));
}

bool IGES_DocumentTag::AppendGroup(const VEXAIGESGroupHandle& group)
{
    if (group)
        AddGroup(group);
    return group.IsValid();
}

VEXAResult IGES_DocumentTag::AppendWCS(const iges_view_entity_410Handle& view)
{
    views_.push_back(view);
    return VEXAResult::Success;
}

// The new body belongs to no document until appendSolid receives it, and it must be filled before
// that, since empty bodies are refused.
IGES_BodyTagHandle IGES_DocumentTag::createSolid()
{
    return vexa::make<IGES_BodyTag>();
}

IGES_BodyTag* IGES_DocumentTag::createCocoon()
{
    IGES_BodyTag* body = nullptr;
    return vexa::makeForHost<IGES_BodyTag>(body) ? body : nullptr;
}

VEXAResult IGES_DocumentTag::DoPostProcess()
{
    if (!writer_)
        return VEXAResult::Success;
    // Any load since the import has set the status back, and tags move their entities only in a write.
    IGES_Def::current_status = IGES_Def::Writing;

    VEXAString writeUnitName;
    IGES_OptionDoc::getIGESUnitForWrite(writeUnitName);
    // Built before SetUnit runs, so the factor is that of the unit the document holds at this
    // point.
    const Gk_Unit target(writeUnitName, currentUnit().factor());

    // The importers have left the geometry in the input's unit, whether or not IGES has a name for it.
    const VEXAConverter* converter = GetTranslationContext();
    const VEXADocument* input = converter ? converter->GetInputDocument() : nullptr;
    if (VEXAUnit unit{}; input && input->GetUnit(unit).IsSuccess())
        (void)VEXADocument::SetUnit(unit);
    // Has to follow SetUnit, so that the change to the target starts from the input's unit.
    applyUnit(target);

    IGES_AssemblyDefinition::prepareRootAssembliesForIgesWrite(assemblies_);
    return VEXAResult::Success;
}

VEXAResult IGES_DocumentTag::DoSave()
{
    // Lives until save has returned. Under a locale with a decimal comma, 1.5 would be printed as
    // 1,5, and the comma is the usual IGES parameter delimiter.
    const VEXALocalNumericLocaleOverride decimalPoint;
    return save();
}

VEXAResult IGES_DocumentTag::save()
{
    const VEXAResult result = writeTo(GetFileHandle(), gatherRoots());
    // Fired whether or not the write succeeded. Three bodies and two assemblies report 5; groups
    // and views are not counted.
    VEXAConversionSummaryEvent::Fire(static_cast<int>(bodies_.size() + assemblies_.size()), -1, nullptr,
                                     false);
    return result;
}

// Although const, this changes the entities it collects: those of bodies, assemblies and groups
// are marked as independent roots, while views go in as they are.
Entities IGES_DocumentTag::gatherRoots() const
{
    Entities roots;
    for (const auto& body : bodies_)
        appendAsRoots(body->getEnt(), roots);
    for (const auto& assembly : assemblies_) {
        if (assembly)
            appendAsRoots(assembly->getEnt(), roots);
    }
    for (const auto& group : groups_)
        appendAsRoots({createAssociativityFromGroup(group.get())}, roots);
    for (const auto& view : views_) {
        if (view)
            roots.push_back(view);
    }
    return roots;
}
