/*
 * Provides the helpers with which the document tests write, load and save files and reduce a
 * document to a list of points. Loose bodies and nested assemblies are walked with the placement
 * gathered on the way down, and each marker found adds one point in the coordinates of the whole
 * document. The tests then compare that list with the expected points through a matcher that
 * ignores order.
 */
#include "document/Documents.h"

#include "entities/iges_line_110.h"
#include "entities/iges_xform_124.h"
#include "geometry/IGES_SurfaceTag.h"
#include "support/Matchers.h"
#include "support/WellFormed.h"
#include "topology/IGES_BodyTag.h"
#include "topology/IGES_FaceTag.h"

namespace {

void collectMarkers(IGES_BodyTag& body, const VEXAMorph3D& placement, Points& markers)
{
    for (const auto& entity : body.getEnt()) {
        // Other entities of the body are passed over. A line's own matrix is multiplied on the
        // right, so it acts before the placement of the instance that holds the body.
        if (const auto line = vexa::handle_cast<iges_line_110>(entity)) {
            const VEXAMorph3D own = line->get_xform() ? line->get_xform()->morph() : VEXAMorph3D();
            markers.push_back(placement.multiply(own).mapPoint(line->getStartPoint().coordinates()));
        }
    }
    if (body.IsTopologyBody()) {
        body.Preprocess();
        VEXABox3D box;
        EXPECT_EQ(body.GetBoundingBox(box), VEXAResult::Success);
        // The corner is taken in the body's own coordinates and moved afterwards, so a turned
        // solid gives its moved corner and not the minimum of the turned box.
        markers.push_back(placement.mapPoint(box.minimum()));
    } else if (body.IsSheetBody()) {
        body.Preprocess();
        // Parameter (0, 0) is the corner where the square starts. Unlike for lines, no matrix is
        // applied here, so the evaluated point must already include the face's own.
        for (const auto& face : body.getTrimFaces())
            markers.push_back(placement.mapPoint(face->getSurface()->eval({0, 0}, nullptr)));
    }
}

void collectMarkers(const IGES_AssemblyDefinition& assembly, const VEXAMorph3D& placement, Points& markers)
{
    for (int i = 0; i < assembly.GetNumberOfComponents(); ++i) {
        const auto instance = assembly.GetComponentAt(i);
        // The outer placement stays on the left, so the innermost instance acts first. A
        // definition placed twice is walked twice and gives its markers once for each placing.
        const VEXAMorph3D morph = placement.multiply(instance->getMorph());
        if (const auto* nested = dynamic_cast<const IGES_AssemblyDefinition*>(instance->GetDefinition())) {
            collectMarkers(*nested, morph, markers);
        } else if (const auto* part = dynamic_cast<const IGES_PartDefinition*>(instance->GetDefinition())) {
            for (const auto& body : part->GetPartDefinitions())
                collectMarkers(*body, morph, markers);
        }
    }
}

} // namespace

IGES_DocumentTagHandle DocumentTest::open(const std::string& text)
{
    auto reader = newReader();
    reader->SetFileHandle(
        vexa::make<VEXAFile>(VEXAFilePath(folder.write(std::to_string(++files_) + ".igs", text))));
    return reader;
}

IGES_DocumentTagHandle DocumentTest::load(const std::string& text)
{
    auto reader = open(text);
    EXPECT_EQ(reader->preProcess().code(), VEXAResult::Success);
    return reader;
}

std::string DocumentTest::save(IGES_DocumentTag& writer)
{
    // Each save in a test goes to this same path, so the returned text is what callers should
    // keep.
    const std::string path = folder.path("out.igs");
    writer.SetFileHandle(vexa::make<VEXAFile>(VEXAFilePath(path)));
    EXPECT_EQ(writer.DoPostProcess().code(), VEXAResult::Success);
    EXPECT_EQ(writer.DoSave().code(), VEXAResult::Success);
    const std::string text = contentOf(path);
    EXPECT_TRUE(isWellFormed(text));
    return text;
}

IGES_BodyTagHandle wireFrom(const Points& starts)
{
    auto body = vexa::make<IGES_BodyTag>();
    // Only the start serves as a marker. The end, 100 further along z, just gives the line a
    // length.
    for (const VEXAPoint3D& start : starts)
        body->addEnt(
            vexa::make<iges_line_110>(iges_genpoint3(start), iges_genpoint3(start + VEXAPoint3D(0, 0, 100))));
    return body;
}

// Groups are not walked, since what they list is already found among the bodies and assemblies;
// walking them too would count it twice.
Points placedMarkers(const IGES_DocumentTag& document)
{
    Points markers;
    for (const auto& body : document.getSolids())
        collectMarkers(*body, {}, markers);
    for (const auto& assembly : document.GetAssemblies())
        collectMarkers(*assembly, {}, markers);
    return markers;
}

testing::Matcher<const Points&> AreAt(const Points& points)
{
    std::vector<testing::Matcher<VEXAPoint3D>> each;
    for (const VEXAPoint3D& point : points)
        each.push_back(IsNear(point));
    // The number of points has to agree as well, so a marker that was placed twice does not match
    // a single expected point.
    return testing::UnorderedElementsAreArray(each);
}
