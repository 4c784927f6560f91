/*
 * Builds small IGES files in memory, reads them and checks what the feature exporter says of
 * groups and views. A test fills `file` before it calls readFeatures(), which reads it and sets
 * `featureAttributes` for the calls that follow. Data is then reached step by step: an index gives
 * an identifier, and that identifier is the key to members, axes, colour or label. Both tests end
 * with requests beyond the last index, which must fail.
 */
#include "representation/Exporters.h"

#include "document/IGES_OptionDoc.h"
#include "toolkit/document/VEXADocumentFeatureExporter.h"

using testing::ElementsAre;

namespace {

class FeatureExporter : public ExporterTest {
protected:
    VEXADocumentFeatureExporter& readFeatures()
    {
        read(file);
        auto& features = *document->Acquire<VEXADocumentFeatureExporter>(VEXARepType::DocumentFeature);
        succeed(features.GetAttributeExporter(featureAttributes));
        return features;
    }

    IgesFile file;
    VEXAAttributeExporter* featureAttributes = nullptr;
};

TEST_F(FeatureExporter, AGroupsMembersAreBodiesAndFurtherGroups)
{
    const int line = addLineFrom(file, 0, 0, 0, {.color = 2, .status = kLogicallyDependent});
    const int inner = addLineFrom(file, 1, 0, 0, {.status = kLogicallyDependent});
    addGroup(file, {line, addGroup(file, {inner}, {.status = kLogicallyDependent})});

    // Starts at -1 so that the 0 below proves that the failing call still sets its output.
    int count = -1;
    EXPECT_EQ(readFeatures().GetNumberOfAssociativeGroups(count).code(), VEXAResult::Failure);
    EXPECT_EQ(count, 0);

    IGES_OptionDoc::setReadProcessor("KORA");
    auto& features = readFeatures();
    VEXAIdentifier group, body, nested, beyond;
    // The inner group is reached through its parent alone, so index 1 fails below although the
    // file has two groups.
    succeed(features.GetAssociativeGroupAt(0, group));
    succeed(features.GetNumberOfAssociativeGroupEntities(group, count));
    EXPECT_EQ(count, 2);
    succeed(features.GetAssociativeGroupEntityAt(group, 0, body));
    succeed(features.GetAssociativeGroupEntityAt(group, 1, nested));
    EXPECT_EQ(body, bodyOf(line));
    // A member that is a body bears this type as well, so IsAssociativeGroup() is what tells the
    // two kinds apart.
    EXPECT_STREQ(body.GetType(), "VEXADocumentFeatureExporter::VEXADocumentFeatureTypeAssociativeGroup");
    EXPECT_FALSE(features.IsAssociativeGroup(body));
    EXPECT_TRUE(features.IsAssociativeGroup(nested));

    std::array<double, 4> color{};
    EXPECT_EQ(featureAttributes->GetColor(body, color).code(), VEXAResult::Failure);
    EXPECT_EQ(features.GetAssociativeGroupAt(1, beyond).code(), VEXAResult::Failure);
    EXPECT_EQ(features.GetAssociativeGroupEntityAt(group, 2, beyond).code(), VEXAResult::Failure);
    EXPECT_EQ(features.GetAssociativeGroupEntityAt(body, 0, beyond).code(), VEXAResult::Failure);
}

TEST_F(FeatureExporter, AViewIsAReferenceAxisSystemGivenColumnByColumn)
{
    addLineFrom(file, 0, 0, 0);
    const int matrix = file.addQuarterTurnAboutZ(1, 2, 3);
    const int de = file.add("410,1,1,0,0,0,0,0,0;", {.matrix = matrix, .color = 5, .label = "SIDEVIEW"});
    file.add("410,2,1,0,0,0,0,0,0;");
    auto& features = readFeatures();

    VEXAIdentifier view;
    std::array<double, 12> values{};
    std::array<double, 4> color{};
    double scale = 0;
    VEXAString label, id;
    succeed(features.GetReferenceAxisSystemAt(0, view));
    succeed(features.GetReferenceAxisSystemData(view, values, scale));
    // Three axes, then the origin: the turn takes x to (0, 1, 0) and y to (-1, 0, 0). Given by
    // rows, the list would start with 0, -1, 0.
    EXPECT_THAT(values, ElementsAre(0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3));
    EXPECT_EQ(scale, 1);
    succeed(featureAttributes->GetColor(view, color) & featureAttributes->GetLabel(view, label) &
            featureAttributes->GetStringId(view, id));
    EXPECT_THAT(color, ElementsAre(1, 1, 0, -1));
    EXPECT_EQ(label, "SIDEVIEW");
    EXPECT_EQ(id, "DE:" + std::to_string(de));
    EXPECT_EQ(attributes->GetColor(view, color).code(), VEXAResult::NotAvailable);

    succeed(features.GetReferenceAxisSystemAt(1, view));
    // This view has neither matrix nor label. It is still listed, but asking for its data fails.
    EXPECT_EQ(features.GetReferenceAxisSystemData(view, values, scale).code(), VEXAResult::Failure);
    EXPECT_EQ(featureAttributes->GetLabel(view, label).code(), VEXAResult::Failure);
    EXPECT_EQ(features.GetReferenceAxisSystemAt(2, view).code(), VEXAResult::Failure);
}

} // namespace
