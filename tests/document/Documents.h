#pragma once

#include "document/IGES_DocumentTag.h"
#include "support/Files.h"
#include "support/LibraryTest.h"
#include "support/Shapes.h"

using Points = std::vector<VEXAPoint3D>;

/// Documents are tested with markers: lines and square faces that start at a known point, and
/// solids, whose box does.
class DocumentTest : public LibraryTest {
protected:
    static IGES_DocumentTagHandle newReader() { return vexa::make<IGES_DocumentTag>(true, false); }
    static IGES_DocumentTagHandle newWriter() { return vexa::make<IGES_DocumentTag>(false, true); }

    /// A reader on a file with this text, which has not been loaded yet.
    IGES_DocumentTagHandle open(const std::string& text);
    /// The same, loaded. The test fails unless that succeeds.
    IGES_DocumentTagHandle load(const std::string& text);
    /// Post-processes and saves. The test fails unless that gives a well-formed file.
    std::string save(IGES_DocumentTag& writer);

    ScratchFolder folder;

private:
    int files_ = 0;
};

/// A body for writing that holds a line from each of the points.
IGES_BodyTagHandle wireFrom(const Points& starts);

/// Where the markers of the document's loose bodies and of its assemblies stand, in that order.
Points placedMarkers(const IGES_DocumentTag& document);

/// Matches these points, in any order.
testing::Matcher<const Points&> AreAt(const Points& points);
