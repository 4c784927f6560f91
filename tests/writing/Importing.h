#pragma once

// The importers are tested with a host's model as it stands, unprepared, so that a test can spoil it.

#include "document/IGES_DocumentTag.h"
#include "document/IGES_OptionDoc.h"
#include "host/source/ModelAssemblyExporter.h"
#include "host/source/ModelBRepExporter.h"
#include "host/source/ModelFeatureExporter.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Matchers.h"
#include "support/WellFormed.h"
#include "toolkit/document/VEXAConverter.h"

namespace importing {

using Point = VEXAPoint3D;
using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

class ImportTest : public LibraryTest {
protected:
    ImportTest();

    /// Begins a new writer document for the model, in the unit of the option "WriteUnit".
    void start();
    /// Sets a user's write option, for the next start.
    void option(const char* name, VEXAValue value) { options_->AddUserOption(name, std::move(value)); }

    /// Runs one importer, of the document begun last, on a source of this class.
    template <class Exporter = host::ModelBRepExporter>
    VEXAResult import()
    {
        if (!writer)
            start();
        Exporter exporter(*source);
        return import(exporter);
    }
    VEXAResult import(VEXAExportRepresentation& exporter);
    /// Ends the document. The test fails unless that gives a well-formed file.
    WrittenFile save();
    /// The file of the model's bodies. The test fails unless their import answers success.
    WrittenFile write();

    /// The summary of the last import, as "label count".
    Texts summary;
    /// "(Stage of N: 1 2 ...)" for each stage and its items, and "linked" for an end event.
    std::string events;
    /// The line of each iges::GeometryLostEvent since the last start.
    Texts losses;

    host::Model model;
    VEXAHandle<host::ModelDocument> source;
    IGES_DocumentTagHandle writer;

private:
    VEXAConverterHandle options_ = vexa::make<VEXAConverter>();
    ScratchFolder folder_;
    VEXCEventBus::Subscription subscription_;
};

/// Each of these adds edges and vertices to the body. Points that are the same give one vertex, and lines
/// between the same vertices one edge.
host::Coedge lineBetween(host::Body& body, const Point& from, const Point& to);
/// The loop has exact pcurves; its edges are the chords between the corners.
host::Loop polygon(host::Body& body, const Gk_BaseSurface3& surface, const std::vector<VEXAPoint2D>& corners);
/// With edges of this length along the axes. Its faces point outwards.
host::Shell tetrahedron(host::Body& body, const Point& corner, double size = 1);

host::Body solidAt(const Point& corner);
/// A bilinear net whose columns are single points: written as it is, and read back as degenerate.
Gk_BaseSurface3Handle degenerateNet();
/// One face over the unit square of a surface; by default of the xy plane.
host::Body squareSheet(Gk_BaseSurface3Handle surface = {});
/// Lines from each point to the next.
host::Body wireThrough(const std::vector<Point>& points);
host::Body pointsAt(const std::vector<Point>& points);

/// One field of each entity of a type, in the file's order.
template <class Field>
std::vector<Field> each(const WrittenFile& file, int type, Field WrittenEntity::*field)
{
    std::vector<Field> values;
    for (const WrittenEntity& entity : file.ofType(type))
        values.push_back(entity.*field);
    return values;
}
/// The same for an integer parameter.
Ints each(const WrittenFile& file, int type, std::size_t parameter);

inline Point pointAt(const WrittenEntity& entity, std::size_t parameter)
{
    return {entity.real(parameter), entity.real(parameter + 1), entity.real(parameter + 2)};
}

} // namespace importing
