/*
 * Ties one placement of an assembly definition to the instance entity it was read from or will be
 * written to. Reading turns the entity into a matrix and a name, then fetches the definition from
 * a map keyed by subfigure, so that instances of one subfigure share one definition. The tag owns
 * its definition and registers itself there, while the way back is a plain reference. Later moves
 * and unit changes go to the stored placement first and then to the entity.
 */
#include "document/IGES_AssemblyTag.h"

#include "document/IGES_DocumentTag.h"
#include "entities/iges_subfiginst_408.h"
#include "entities/iges_xform_124.h"
#include "file/Diagnostics.h"
#include "geometry/GeometryUtil.h"

#include <algorithm>
#include <array>

namespace {

VEXAMorph3D matrixOf(const iges_subfiginst_408Handle& instance)
{
    VEXAMorph3D matrix;
    return entityMorph(instance, matrix) ? matrix : VEXAMorph3D();
}

/// IGES allows a matrix only to turn and mirror, and whatever else it does is taken out of it.
bool dropsScale(const VEXAMorph3D& given, const VEXAMorph3D& taken)
{
    // Compared column by column as a distance. An axis of length 1.001 against 1 differs by 0.001
    // and passes as rounding, while 1.02 differs by 0.02 and is reported.
    constexpr double kCoarsestRounding = 1e-2;
    return std::ranges::any_of(std::array{0, 1, 2}, [&](int axis) {
        return given.affine().GetColumn(axis).DistanceTo(taken.affine().GetColumn(axis)) > kCoarsestRounding;
    });
}

VEXAMorph3D placementAsRead(const iges_subfiginst_408Handle& instance)
{
    if (!instance)
        return {};
    // The rightmost factor acts first: scale, then matrix, then shift, so the matrix does not turn
    // the translation. With scale 2, a quarter turn about z and translation (10, 0, 0), the point
    // (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and at last (10, 2, 0).
    return VEXAMorph3D::shift(instance->translation())
        .multiply(matrixOf(instance))
        .multiply(VEXAMorph3D::scaling(instance->S()));
}

VEXAMorph3D placementAsWritten(const iges_subfiginst_408Handle& instance)
{
    if (!instance)
        return {};
    // Here the matrix acts last and turns the translation too. With a quarter turn about z, a
    // translation of (10, 0, 0) puts the origin at (0, 10, 0), where placementAsRead leaves it at
    // (10, 0, 0).
    return matrixOf(instance).multiply(VEXAMorph3D({}, instance->translation(), instance->S()));
}

const char* nameOf(const iges_subfiginst_408Handle& instance)
{
    if (!instance)
        return "";
    return *instance->name() ? instance->name() : instance->GetInstName();
}

} // namespace

IGES_AssemblyTag::IGES_AssemblyTag(const iges_subfiginst_408Handle& entity,
                                   const IGES_AssemblyDefinitionHandle& parent)
    : IGES_InstanceTag(placementAsRead(entity), nameOf(entity), parent), entity_(entity)
{
    if (!entity)
        return;
    if (const iges_xform_124Handle& given = entity->get_xform()) {
        VEXAMorph3D taken;
        // Returning before place() leaves the tag without a definition, and that is how callers
        // recognise an instance that could not be used.
        if (!entityMorph(entity, taken)) {
            iges::reportLostGeometry(entity->DE_line(), "The matrix of an instance is singular.");
            return;
        }
        if (dropsScale(given->morph(), taken))
            iges::reportLostGeometry(entity->DE_line(),
                                     "The scale or shear in the matrix of an instance is ignored.");
    }
    // The origin maps to the translation, so this catches a position that has overflowed or is not
    // a number before a definition is built for it.
    if (getMorph().mapPoint({}).IsFinite())
        place(get_new_IGES_AssemblyDefinition(entity->get_subfigdef()));
    else
        iges::reportLostGeometry(entity->DE_line(), "An instance is too far away.");
}

// For an instance whose definition already exists, as when a root is prepared for writing. The
// name stays empty, and a null entity gives the default placement.
IGES_AssemblyTag::IGES_AssemblyTag(const IGES_AssemblyDefinitionHandle& definition,
                                   const iges_subfiginst_408Handle& entity,
                                   const IGES_AssemblyDefinitionHandle& parent)
    : IGES_InstanceTag(placementAsWritten(entity), {}, parent), entity_(entity)
{
    place(definition);
}

void IGES_AssemblyTag::place(const IGES_AssemblyDefinitionHandle& definition)
{
    if (!definition)
        return;
    // Two links to one definition: keptAlive_ owns it and may be dropped alone, as
    // IGES_AssemblyDefinition::addInstance does, while definition_ is the one that lookups follow.
    keptAlive_ = definition;
    definition_ = definition->anchor_.reference();
    definition->addInstance(this);
}

IGES_AssemblyDefinitionHandle
IGES_AssemblyTag::get_new_IGES_AssemblyDefinition(const iges_subfigdef_308Handle& subfigure)
{
    if (!subfigure || subfigure->count() < 1)
        return {};

    // The entry is null while the definition is being built, which cuts a cycle.
    auto& definitions = IGES_DocumentTag::_assemMap;
    // A failed insert means the subfigure was met before. A build that fails leaves its null entry
    // behind, so later instances get null at once and the loss is not reported again.
    if (!definitions.insert(subfigure, nullptr))
        return definitions[subfigure];

    IGES_AssemblyDefinitionHandle definition;
    const bool built = vexa::attempt([&] {
        subfigure->apply();
        definition = vexa::make<IGES_AssemblyDefinition>(subfigure, nullptr);
    });
    if (!built)
        iges::reportLostGeometry(subfigure->DE_line());
    if (!definition || !definition->is_Valid())
        return {};
    // Looked up afresh by key, since building nested definitions may have added entries to the map
    // in the meantime.
    return definitions[subfigure] = definition;
}

VEXAIgesAssemblyComponentDefinition* IGES_AssemblyTag::GetDefinition() const
{
    return iges::follow(definition_);
}

IGES_AssemblyDefinitionHandle IGES_AssemblyTag::getDefinition() const
{
    return iges::follow(definition_);
}

bool IGES_AssemblyTag::setParent(const IGES_AssemblyDefinitionHandle& parent)
{
    // A tag changes parents once its present parent no longer finds it among its components. Until
    // then the call is refused and nothing changes.
    if (const auto present = getParent(); present && present->find(this))
        return false;
    storeParent(parent);
    return true;
}

void IGES_AssemblyTag::apply(const VEXAMorph3D& morph)
{
    IGES_InstanceTag::apply(morph);
    scaleEntity(morph);
}

void IGES_AssemblyTag::applyUnit(const VEXAMorph3D& morph)
{
    const VEXAMorph3D& own = getMorph();
    // The translation alone is scaled. Going from inches to millimetres, (2, 0, 0) becomes (50.8,
    // 0, 0) and a scale factor of 1 stays 1, whereas apply() would leave 25.4 in the placement as
    // a scale.
    storeMorph(VEXAMorph3D(own.affine(), own.translation() * morph.scaleFactor(), own.scaleFactor()));
    scaleEntity(morph);
}

void IGES_AssemblyTag::scaleEntity(const VEXAMorph3D& morph)
{
    if (entity_)
        entity_->applyUnit(iges_xform_124(morph));
}

void IGES_AssemblyTag::transmitColortoDefnition()
{
    const auto definition = getDefinition();
    // Colour number 0 means that no colour is assigned, so the subfigure keeps its own.
    if (!entity_ || entity_->color() == 0 || !definition || !definition->getSubFigDef())
        return;

    // The subfigure is shared, so the colour reaches the other instances of this definition as
    // well, and the last instance to pass one on decides.
    iges_subfigdef_308& subfigure = *definition->getSubFigDef();
    if (entity_->color() == iges::kColorByDefinition)
        subfigure.setColorEnt(entity_->get_colorEnt());
    else
        subfigure.set_color(entity_->color());
    subfigure.propogateColor();
}

void IGES_AssemblyTag::unHook()
{
    IGES_InstanceTag::unHook();
    entity_.reset();
    definition_.reset();
    // This may release the last handle to the definition, which is why
    // IGES_AssemblyDefinition::unHook holds one to itself while it calls here.
    keptAlive_.reset();
}
