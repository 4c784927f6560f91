#include "entities/Containers.h"

#include "PrivateInterfaces/ListAccess.h"
#include "PrivateInterfaces/ReadPass.h"
#include "file/iges_abort.h"
#include "file/iges_entity_factory.h"
#include "file/iges_options.h"
#include "file/iges_scan.h"

namespace {

using iges::ParameterList;

/// Reads the entities of the list whose length stands at `index`, and gives the index after it. Notes and
/// dimensions are passed over: their own pass has read and delivered each of them already, and the factory,
/// which has no reader for them, would report them as ignored.
int readListed(const iges_pd_record& in, int index, iges_scan& scan, bool child)
{
    const auto pointers = ParameterList::countedAt(in, index);
    for (const int at : pointers)
        if (const int de = in.getInt(at); !iges_is_annotation_type(scan.entryType(de)))
            iges_read_entity_by_DE(de, scan, child);
    return pointers.after();
}

/// True for a solid that the settings ask for, but that has reached the result by no other way.
bool isStrandedSolid(int de, const iges_scan& scan)
{
    const iges_entityHandle solid = scan.IsAlreadyRead(de);
    return solid && solid->entity_id() == iges::EntityType::ManifoldSolid && !solid->independent() &&
           !solid->isInList() && iges_options::ir_read_MSBO &&
           (!solid->hidden() || iges_options::ir_read_HiddenEnt) && !iges::isMaskedOut(scan, de);
}

} // namespace

void iges::Container::read_container(iges_scan& scan, vexa::FunctionRef<void(const iges_pd_record&)> follow)
{
    const auto parse = [&](iges_pd_record& in) {
        follow(in);
        return true;
    };
    if (iges_check_abort() || !read_parameters(scan, parse))
        return;
    scan.markRead(DE_line());
    setValidity(true);
    scan.cacheEntity(DE_line(), this);
}

iges_drawing_entity_404::iges_drawing_entity_404(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_container(scan, [&](const iges_pd_record& in) {
        const auto views = ParameterList::countedAt(in, 1, 3);
        if (form() == 0)
            readListed(in, views.after(), scan, false);
    });
}

iges_solid_assembly_entity_184::iges_solid_assembly_entity_184(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_container(scan, [&](const iges_pd_record& in) {
        readListed(in, 1, scan, true);
        for (const int at : ParameterList::countedAt(in, 1))
            if (isStrandedSolid(in.getInt(at), scan))
                iges::reportLostGeometry(in.getInt(at), "The solids of a solid assembly are not converted.");
    });
}

iges_general_symbol_entity_228::iges_general_symbol_entity_228(int de, iges_scan& scan) : EntityOf(de, scan)
{
    read_container(scan, [&](const iges_pd_record& in) {
        if (form() != 0)
            return;
        const int afterGeometry = readListed(in, 2, scan, false);
        readListed(in, afterGeometry, scan, false);
    });
}
