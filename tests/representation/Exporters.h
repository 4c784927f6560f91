#pragma once

#include "document/IGES_DocumentTag.h"
#include "representation/VEXAIgesBrepExporter.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/Shapes.h"
#include "toolkit/brep/VEXABRepExporterUtils.h"
#include "toolkit/document/VEXAConverter.h"

namespace step = vexa::step;

/// Reads a file as a host does, and keeps the document.
class ExporterTest : public LibraryTest {
protected:
    /// Makes the document and its B-rep exporter, without reading the file.
    void open(const std::string& text)
    {
        document = vexa::make<IGES_DocumentTag>(true, false);
        document->SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(folder.write("in.igs", text))));
        converter->SetInputDocument(document.get());
        brep = document->Acquire<VEXAIgesBrepExporter>(VEXARepType::BRep);
        succeed(brep->ProcessUserOptions());
        succeed(brep->GetGeometryExporter(geometry));
        succeed(brep->GetAttributeExporter(attributes));
    }
    void read(const std::string& text)
    {
        open(text);
        succeed(brep->DoPreProcess());
    }

    static void succeed(VEXAResult result)
    {
        if (!result.IsCompleteSuccess())
            throw std::runtime_error("a query answered " + std::to_string(result.code()));
    }

    /// The pre-processed body that was made from the entity at a DE.
    VEXAIdentifier bodyOf(int de)
    {
        for (int index = 0; index < brep->GetNumberOfBodies(); ++index) {
            VEXAIdentifier body;
            int id = 0;
            succeed(brep->GetBodyAt(index, body));
            if (attributes->GetIntId(body, id).IsSuccess() && id == de)
                return succeed(brep->PreProcessBody(body)), body;
        }
        throw std::runtime_error("no body at DE " + std::to_string(de));
    }

    /// All that lies some steps below an item.
    VEXAIdentifiers below(const VEXAIdentifier& item, std::initializer_list<vexa::BRepStep> path)
    {
        VEXAIdentifiers level{item};
        for (const vexa::BRepStep& step : path)
            for (const VEXAIdentifier& parent : std::exchange(level, {}))
                vexa::forEachChild(*brep, parent, step,
                                   [&](const VEXAIdentifier& child) { level.push_back(child); });
        return level;
    }
    VEXAIdentifier sheetFaceOf(int de)
    {
        return below(bodyOf(de), {step::shellsOfBody, step::facesOfShell}).at(0);
    }
    VEXAIdentifier wireEdgeOf(int de)
    {
        return below(bodyOf(de), {step::wiresOfBody, step::edgesOfWire}).at(0);
    }

    /// The tag that an identifier names, if it is a Tag.
    template <class Tag>
    static Tag* tagOf(const VEXAIdentifier& item)
    {
        return dynamic_cast<Tag*>(static_cast<IGES_EntityTag*>(item.GetNativePointer()));
    }

    /// What a query of the B-rep exporter gives; the test fails unless it succeeds.
    template <class Answer>
    Answer ask(VEXAResult (VEXABRepExporter::*query)(const VEXAIdentifier&, Answer&),
               const VEXAIdentifier& item)
    {
        Answer answer{};
        succeed((brep->*query)(item, answer));
        return answer;
    }

    ScratchFolder folder;
    VEXAConverterHandle converter = vexa::make<VEXAConverter>();
    IGES_DocumentTagHandle document;
    VEXAIgesBrepExporter* brep = nullptr;
    VEXAGeometryExporter* geometry = nullptr;
    VEXAAttributeExporter* attributes = nullptr;
};
