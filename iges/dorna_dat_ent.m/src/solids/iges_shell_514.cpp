/*
 * Reads, writes and moves a shell, a list of faces with an orientation each. Reading is strict:
 * one face that can't be created, or fewer faces than the record announces, refuses the whole
 * shell. Links are read and the entry is marked as read only for a shell that passed.
 */
#include "entities/iges_shell_514.h"

#include "OrientedList.h"
#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/Placement.h"
#include "RecordText.h"
#include "file/iges_entity_factory.h"
#include "file/iges_file_writer.h"
#include "file/iges_scan.h"

namespace {

// Both text writers of a face use go through here, so they give the same pair of pointer and
// orientation.
std::string textOf(const iges_514_data& use)
{
    return iges::recordText({iges::writtenPointer(use.face), use.orientation});
}

} // namespace

void iges_514_data::apply(const iges_xform_124& matrix)
{
    // This placement serves one face only, so nothing is shared with the faces moved before it.
    // iges_shell_514::place uses one placement for all its faces.
    iges::Placement(matrix).move(face);
}

void iges_514_data::write_face_data(FILE* directory, FILE* parameters) const
{
    if (face)
        face->write_to_iges_file(directory, parameters);
}

void iges_514_data::write_to_iges_file(char*& cursor) const
{
    iges_pd_printf(&cursor, "%s", textOf(*this).c_str());
}

void iges_514_data::write_to_iges_file(FILE* file) const
{
    std::fputs(textOf(*this).c_str(), file);
}

iges_shell_514::iges_shell_514(int de, iges_scan& scan, bool keepLoose) : EntityOf(de, scan)
{
    // addFace sets the shell valid with each face, so the verdict on the whole record must be set
    // after the last of them.
    setValidity(read_parameters(scan, [&](iges_pd_record& in) {
        const auto uses = iges::ParameterList::countedAt(in, 1, 2);
        if (in.getInt(0) != kType)
            return false;
        faces_.reserve(uses.count());
        for (const int at : uses) {
            iges_face_510Handle face = iges::read_as<iges_face_510>(in.getInt(at), scan, false);
            if (!face)
                return false;
            addFace(std::move(face), in.getInt(at + 1));
        }
        // If the record announces 6 faces and its list yields 4, then 4 >= 6 is false and the
        // shell is refused.
        return face_count_ >= in.getInt(1);
    }));
    if (!is_Valid())
        return;
    read_links(scan);
    // Only an independent shell that is not hidden, and whose caller asked for it, stays unmarked.
    const bool mayBeLoose = keepLoose && independent() && hidden() != 1;
    if (!mayBeLoose)
        scan.markRead(de);
}

int iges_shell_514::write_to_iges_file(FILE* directory, FILE* parameters)
{
    return write_entity(directory, parameters, [this](iges::ParameterWriter& out) {
        if (iges::writeOriented(out, faces_, &iges_514_data::face) == 0)
            out.fail();
    });
}

void iges_shell_514::addFace(iges_face_510Handle face, int orientation)
{
    faces_.push_back({std::move(face), orientation});
    ++face_count_;
    setValidity(true);
}

void iges_shell_514::place(iges::Placement& placement)
{
    for (iges_514_data& use : faces_)
        placement.move(use.face);
}
