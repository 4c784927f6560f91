/*
 * Builds the entity of a directory entry with the reader for its type, and gives the same object
 * to later users. Requests for entities, curves and surfaces look in the scan's cache first, build
 * through readAndCache when it has nothing, set the actual status and let admitUse decide whether
 * the use may stand. Matrices and colours are different: each user gets a separate object, copied
 * from a prototype once an entry proves to be shared. The type tests at the end decide which
 * entries the curve and surface requests accept.
 */
#include "file/iges_entity_factory.h"

#include "PrivateInterfaces/DirectoryFields.h"
#include "PrivateInterfaces/EntityTable.h"
#include "entities/CurveConversions.h"
#include "entities/iges_color_314.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_plane_108.h"
#include "entities/iges_xform_124.h"
#include "file/Diagnostics.h"
#include "file/iges_options.h"
#include "file/iges_pd_record.h"
#include "file/verev_MesgMgr.h"

using namespace iges;

namespace {

bool isOneOf(int type, auto... types)
{
    return ((type == types) || ...);
}

int statusOfRequest(bool child)
{
    return child ? ActualStatus::Child : ActualStatus::Root;
}

/// Builds an entry's entity, unless that would close a cycle or nest too deeply, and caches it.
template <class Read>
iges_entityHandle readAndCache(int de, iges_scan& scan, Read read)
{
    // Held while read runs, because read may come back here for the entries that this one refers
    // to. An entry that leads back to itself then meets a false guard and gets null.
    const iges_scan::ReadingGuard guard(scan, de);
    if (!guard)
        return {};
    iges_entityHandle entity = read(de, scan);
    // For copious data this may be the converted curve, so later users share the conversion and
    // not the original path.
    scan.cacheEntity(de, entity);
    return entity;
}

iges_entityHandle readByType(int de, iges_scan& scan)
{
    const int type = scan.entryType(de);
    if (const EntityReader read = readerOfType(type))
        return readAndCache(de, scan, read);
    // A matrix has its own way in, iges_read_xform_by_DE, so it is not reported as unsupported
    // here.
    if (type != EntityType::TransformationMatrix)
        verev_MesgMgr::PrintMesg(Message::UnsupportedEntity, type, de);
    return {};
}

/// Null for a path that the settings ask to convert, and that has no segment.
iges_curveHandle readCopiousAsSet(int de, iges_scan& scan)
{
    iges_curveHandle copious = iges_read_copious_by_DE(de, scan);
    // ir_copious_to_str has no effect unless ir_copious_to_many is set too. An invalid path is
    // returned unconverted, and the curve request refuses it later.
    if (!copious || !copious->is_Valid() || !iges_options::ir_copious_to_many ||
        !CopiousForm::isPath(copious->form()))
        return copious;
    return iges_options::ir_copious_to_str ? iges_copious_to_line_composite(copious)
                                           : iges_copious_to_spline_composite(copious);
}

iges_entityHandle readCurve(int de, iges_scan& scan)
{
    return scan.entryType(de) == EntityType::CopiousData ? readAndCache(de, scan, readCopiousAsSet)
                                                         : readByType(de, scan);
}

/// So that ReleaseData by one holder leaves the data to the others.
void countAnotherHolder(iges_entity& entity)
{
    if (iges_curve* curve = entity.asCurve())
        curve->incrCurInsCount();
    else if (iges_surface* surface = entity.asSurface())
        surface->incrSrfInstCount();
}

/// A matrix or colour. Each user gets its own, but one with many users is parsed only twice.
template <class T>
VEXAHandle<T> readOwnCopy(int de, iges_scan& scan, int type)
{
    if (scan.entryType(de) != type)
        return {};
    // Asked before this use is parsed, as it tells whether an earlier one was. The first use is
    // parsed and leaves no prototype, the second is parsed again and leaves one, and the third and
    // later ones are copied from it. An entry with a single user thus costs no extra copy.
    const bool isShared = scan.isMarkedRead(de);
    if (isShared) {
        if (const auto* prototype = dynamic_cast<const T*>(scan.prototype(de).get())) {
            ++iges_options::n_entities_processed;
            return vexa::make<T>(*prototype);
        }
    }
    const iges_scan::ReadingGuard guard(scan, de);
    if (!guard)
        return {};
    VEXAHandle<T> entity = vexa::make<T>(de, scan);
    if (!entity->is_Valid())
        return {};
    // The prototype must be a separate object, since the returned one belongs to its user, who may
    // change it.
    if (isShared)
        scan.prototype(de) = vexa::make<T>(*entity);
    return entity;
}

} // namespace

iges_entityHandle iges_read_entity_by_DE(int de, iges_scan& scan, bool child)
{
    if (!scan.IsValidDE(de))
        return {};
    iges_entityHandle entity = scan.IsAlreadyRead(de);
    if (entity)
        countAnotherHolder(*entity);
    else
        entity = readByType(de, scan);
    if (!entity)
        return {};
    // The status follows the latest request: an entity first read as a child becomes a root when
    // it is next asked for as one.
    entity->SetActualStatus(statusOfRequest(child));
    // Decided after the entity has been built and cached, so a refused use gives null without
    // removing the entity from the cache.
    return scan.admitUse(de) ? std::move(entity) : nullptr;
}

iges_curveHandle iges_read_curve_by_DE(int de, iges_scan& scan)
{
    if (!isCurveType(scan.entryType(de)))
        return {};
    const iges_entityHandle cached = scan.IsAlreadyRead(de);
    iges_curveHandle curve = vexa::handle_cast<iges_curve>(cached ? cached : readCurve(de, scan));
    if (!curve)
        return {};
    curve->SetActualStatus(ActualStatus::Root);
    // Unlike the entity and surface requests, this one also refuses an invalid curve. The holder
    // count is raised only after both tests, so a refused request leaves it unchanged.
    if (!curve->is_Valid() || !scan.admitUse(de))
        return {};
    if (cached)
        curve->incrCurInsCount();
    return curve;
}

iges_surfaceHandle iges_read_surface_by_DE(int de, iges_scan& scan, bool child)
{
    if (!iges_is_surface_type(scan.entryType(de))) {
        verev_MesgMgr::PrintMesg(Message::NotASurface, scan.entryType(de), de);
        return {};
    }
    const iges_entityHandle cached = scan.IsAlreadyRead(de);
    iges_surfaceHandle surface = vexa::handle_cast<iges_surface>(cached ? cached : readByType(de, scan));
    if (!surface)
        return {};
    if (cached) {
        // A cached surface may have been read for an independent use, so being taken as a child
        // must now mark it as dependent. A newly read one keeps the status that its reader gave
        // it.
        if (child)
            surface->set_iges_status(SubordinateSwitch::PhysicallyDependent);
        surface->incrSrfInstCount();
    }
    surface->SetActualStatus(statusOfRequest(child));
    return scan.admitUse(de) ? std::move(surface) : nullptr;
}

iges_surfaceHandle iges_read_plane_by_DE(int de, iges_scan& scan)
{
    if (scan.entryType(de) != EntityType::Plane)
        return {};
    const iges_entityHandle cached = scan.IsAlreadyRead(de);
    // The extra argument cannot pass through readByType, so the plane needs this reader. A plane
    // that is already cached is returned as it is, however it was read. This request neither sets
    // an actual status nor asks admitUse.
    const auto readBase = [](int at, iges_scan& in) { return vexa::make<iges_plane_108>(at, in, true); };
    return vexa::handle_cast<iges_surface>(cached ? cached : readAndCache(de, scan, readBase));
}

// Makes a new object on each call and does not cache it; readAndCache does that for curve
// requests. The form number picks the class, and an unsupported form is reported and gives null.
iges_curveHandle iges_read_copious_by_DE(int de, iges_scan& scan)
{
    if (scan.entryType(de) != EntityType::CopiousData)
        return {};
    const int form = directoryNumber(scan, de, DirectoryField::Form);
    // Tested first, so that this form gets its own class even if a wider test below would accept
    // it.
    if (form == CopiousForm::PathWithVectors)
        return vexa::make<iges_copsdata_106_form3_13>(de, scan);
    if (CopiousForm::isSpatialPath(form))
        return vexa::make<iges_copsdata_106_form12>(de, scan);
    if (CopiousForm::isPlanarPath(form))
        return vexa::make<iges_copsdata_106_form11_63>(de, scan);
    if (CopiousForm::isCentreOrSection(form))
        return vexa::make<iges_copsdata_106_form20_38>(de, scan);
    if (form == CopiousForm::WitnessLine)
        return vexa::make<iges_copsdata_106_form40>(de, scan);
    verev_MesgMgr::PrintMesg(Message::UnsupportedCopiousForm, de, form);
    return {};
}

iges_color_314Handle iges_read_color_by_DE(int de, iges_scan& scan)
{
    return readOwnCopy<iges_color_314>(de, scan, EntityType::ColorDefinition);
}

iges_xform_124Handle iges_read_xform_by_DE(int de, iges_scan& scan, int user)
{
    // Zero means that the user has no matrix, so null is no loss here. A negative number, a wrong
    // type or a failed read also gives null, but is reported against the user.
    if (de == 0)
        return {};
    iges_xform_124Handle matrix;
    if (de > 0)
        matrix = readOwnCopy<iges_xform_124>(de, scan, EntityType::TransformationMatrix);
    // What it should have placed is now in the wrong place, which the host must know. The pointer may
    // name any entry, or none, so the loss is the user's.
    if (!matrix)
        reportLostGeometry(user, "Transformation matrix " + std::to_string(de) + " could not be read.");
    return matrix;
}

int iges_get_entity_type_by_DE(int de, iges_scan& scan)
{
    // An entry takes two directory lines and is named by the first, which is odd: 8 becomes 7, and
    // 7 stays 7. Zero and negative numbers give 0.
    return de > 0 ? scan.entryType(de % 2 == 0 ? de - 1 : de) : 0;
}

int iges_get_subfigure_definition_DE(int de, iges_scan& scan)
{
    if (scan.entryType(de) != EntityType::SubfigureInstance)
        return 0;
    // Only the parameter record is read, so the number of the definition is found without building
    // the instance. Entries of other types have given 0 already.
    const iges_pd_record record(scan, directoryNumber(scan, de, DirectoryField::ParameterData),
                                directoryNumber(scan, de, DirectoryField::ParameterLineCount), de, nullptr);
    return record.getInt(1);
}

void iges_copy_entity_attributes(const iges_entityHandle& source, const iges_entityHandle& target)
{
    if (!source || !target)
        return;
    target->set_iges_status(source->getIgesStatus());
    // Both now carry the same entry number, so a replacement such as the solid made from a shell
    // still answers for the entry it came from.
    target->set_DE(source->DE_line());
    target->set_level(source->level());
    target->set_line_font(source->line_font());
    target->set_line_weight(source->line_weight());
    target->set_blank_status(source->hidden());
    target->set_entity_use(source->entity_use());
    target->setValidity(source->is_Valid());
    target->set_label(source->name());
    target->set_root(source->isa_root());
    // The matrix is now on both. solidOf therefore clears it on the shell afterwards, or it would
    // act twice.
    target->setTransform(source->get_xform());
    // A colour entity takes precedence; the plain colour number is passed on only when there is
    // none.
    if (source->get_colorEnt())
        target->setColorEnt(source->get_colorEnt());
    else
        target->set_color(source->color());
}

// Decides what iges_read_curve_by_DE accepts: a type not listed gives null there before anything
// is read.
bool isCurveType(int type)
{
    using enum EntityType::Number;
    return isOneOf(type, CircularArc, CompositeCurve, ConicArc, CopiousData, Line, ParametricSplineCurve,
                   BSplineCurve, OffsetCurve);
}

// Plane and PlaneSurface are different types: the first belongs here, the second to the analytic
// surfaces.
bool isSurfaceType(int type)
{
    using enum EntityType::Number;
    return isOneOf(type, Plane, ParametricSplineSurface, RuledSurface, SurfaceOfRevolution, TabulatedCylinder,
                   BSplineSurface, OffsetSurface);
}

bool isAnalyticSurfaceType(int type)
{
    using enum EntityType::Number;
    return isOneOf(type, PlaneSurface, CylindricalSurface, ConicalSurface, SphericalSurface, ToroidalSurface);
}

bool isFaceType(int type)
{
    // Analytic surfaces are left out: a CylindricalSurface is no face type here, though
    // iges_is_surface_type accepts it.
    return isSurfaceType(type) || type == EntityType::BoundedSurface || type == EntityType::TrimmedSurface;
}

bool iges_is_surface_type(int type)
{
    // This wider test guards iges_read_surface_by_DE. A type added to either group passes it, but
    // still needs a reader in readerOfType to be built.
    return isSurfaceType(type) || isAnalyticSurfaceType(type);
}

bool iges_is_annotation_type(int type)
{
    using enum EntityType::Number;
    return isOneOf(type, AngularDimension, DiameterDimension, GeneralLabel, GeneralNote, Leader,
                   LinearDimension, OrdinateDimension, PointDimension, RadiusDimension, GeneralSymbol,
                   SectionedArea);
}
