/*
 * Gathers annotation by way of the library's static callbacks. The constructor points them at add,
 * which finds the living collector through current_ and stores the record's kind, directory entry
 * and texts. The destructor resets the callbacks before it clears current_, as add follows that
 * pointer unchecked.
 */
#include "host/Annotations.h"

#include "entities/VEXAIGESFuncCallBacks.h"
#include "entities/VEXAIGES_DimensionRecords.h"

namespace host {
namespace {

// A null note, as noteOf gives for a leader, yields an empty list.
std::vector<std::string> textsOf(const VEXAIGES_GeneralNoteEnt* note)
{
    std::vector<std::string> texts;
    for (int index = 0; note && index < note->getArraySize(); ++index) {
        const VEXAIGES_GeneralText text = note->getText(index);
        // Copied by count and not up to a terminator, so a zero byte inside the text is kept.
        texts.emplace_back(text.getText(), text.getText() + text.getNumChar());
    }
    return texts;
}

template <class Record>
const VEXAIGES_GeneralNoteEnt* noteOf(const Record& record)
{
    // Decided at compile time, so getGenNote is needed only in the record types that reach the
    // last branch.
    if constexpr (std::is_same_v<Record, VEXAIGES_GeneralNoteEnt>)
        return &record;
    else if constexpr (std::is_same_v<Record, VEXAIGES_LeaderEnt>)
        return nullptr;
    else
        return record.getGenNote();
}

} // namespace

template <class Record>
bool AnnotationCollector::add(const char* kind, const Record& record)
{
    current_->annotations_.push_back({kind, record.getDirectoryEntry(), textsOf(noteOf(record))});
    return true;
}

AnnotationCollector::AnnotationCollector()
{
    current_ = this;
    using Callbacks = VEXAIGESFuncCallBacks;
    // The lambdas capture nothing; the type of each one's record selects the matching add and
    // noteOf.
    Callbacks::igesGeneralNoteEnt = [](auto& record) { return add("note", record); };
    Callbacks::igesLeaderCallBack = [](auto& record) { return add("leader", record); };
    Callbacks::igesAngularDimensionEnt = [](auto& record) { return add("angular dimension", record); };
    Callbacks::igesDiameterDimensionEnt = [](auto& record) { return add("diameter dimension", record); };
    Callbacks::igesLinearDimensionEnt = [](auto& record) { return add("linear dimension", record); };
    Callbacks::igesOrdinateDimensionEnt = [](auto& record) { return add("ordinate dimension", record); };
    Callbacks::igesPointDimensionEnt = [](auto& record) { return add("point dimension", record); };
    Callbacks::igesRadiusDimensionEnt = [](auto& record) { return add("radius dimension", record); };
}

AnnotationCollector::~AnnotationCollector()
{
    VEXAIGESFuncCallBacks::reset();
    current_ = nullptr;
}

} // namespace host
