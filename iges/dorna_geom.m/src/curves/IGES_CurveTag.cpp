/*
 * Turns an IGES curve entity into a toolkit curve and answers geometric queries by passing them on
 * to it. The entity's type picks the conversion that fills curve_, and the conversions of lines,
 * arcs and offsets set domain_ on the way, so domain_ must be read after them. Once curve_ is set
 * the entity is not converted again. Moving and reversing first make sure that the toolkit curve
 * is not shared, so that other holders keep theirs unchanged.
 */
#include "geometry/IGES_CurveTag.h"

#include "PrivateInterfaces/SweptGeometry.h"
#include "PrivateInterfaces/TagConversion.h"
#include "entities/iges_conicarc_104.h"
#include "entities/iges_offsetcrv_130.h"
#include "file/IGES_Def.h"
#include "file/iges_entity_factory.h"
#include "file/iges_units.h"
#include "geometry/GeometryUtil.h"
#include "toolkit/base/DownCast.h"
#include "toolkit/geometry/Curves.h"
#include "toolkit/geometry/SplineUtil.h"

using iges::EntityType;

namespace {

template <class Definition>
VEXABaseCurve3DHandle curveOf(Definition definition)
{
    // A conversion reports failure by an undefined definition; the null handle made of it is what
    // fixCurvedegeneracy tests before it replaces its curve.
    if (!definition.isDefined())
        return {};
    return vexa::make<vexa::DefinedCurve<Definition>>(std::move(definition));
}

VEXABaseCurve3DHandle curveOf(VEXABSplineDef3D spline)
{
    return curveOf(VEXABSCurveDef3D(std::move(spline)));
}

/// The rounded coefficients of a turned parabola may describe an enormous ellipse, round which the arc
/// would run the long way; so there the form number decides. No form makes an ellipse of what is a
/// parabola to the last digits.
bool isEllipse(const iges_conicarc_104& conic)
{
    constexpr int parabolaForm = 3;
    // Both sides are quadratic in the coefficients, so a common factor or sign changes nothing.
    // With A = 1, B = 0, C = 1e-5 the left side is 4e-5: under form 3 that is less than about
    // 1e-4, so no ellipse; under another form it exceeds about 1e-14, so an ellipse.
    const double rounding = conic.form() == parabolaForm ? 1e-4 : 1e-14;
    const double* k = conic.getCoeff();
    const double A = k[0], B = k[1], C = k[2];
    return 4 * A * C > B * B + rounding * (A + C) * (A + C);
}

} // namespace

bool iges::isGeneralConic(const iges_conicarc_104& conic)
{
    return !isEllipse(conic);
}

namespace {

/// The offset of a line is a line, and that of a circle a circle.
VEXACurveType::Enum offsetKind(const iges_curveHandle& offset)
{
    const iges_curveHandle& base = iges::entityAs<iges_offsetcrv_130>(offset)->get_base_curve();
    // An offset without a base curve counts as Null and so falls to the spline case.
    switch (base ? base->entity_id() : EntityType::Null) {
    case EntityType::Line: return VEXACurveType::Line;
    case EntityType::CircularArc: return VEXACurveType::Ellipse;
    default: return VEXACurveType::BSpline;
    }
}

/// 1e-5 mm in the file's unit; where that is not known, as if it were metres.
double coincidenceTolerance()
{
    const int unit = IGES_Def::unit_id;
    const bool known = unit >= IGES_Def::Inch && unit <= IGES_Def::Microinch && unit != IGES_Def::UnitByName;
    return 1e-5 / get_ScaleFactor_From_IGESUnit(known ? unit : IGES_Def::Metre);
}

} // namespace

// The type is set last because SetGkCurveType prefers what the finished curve says of itself and
// asks the entity only when the conversion left no curve. The unnamed flag has no effect.
IGES_CurveTag::IGES_CurveTag(iges_curveHandle curve, bool, bool makeG1) : entity_(std::move(curve))
{
    noteAttributes();
    makeGkCurve(makeG1);
    SetGkCurveType();
}

IGES_CurveTag::IGES_CurveTag(VEXACurve3DHandle curve, const Gk_Domain& domain)
    : curve_(std::move(curve)), domain_(domain)
{
    SetGkCurveType();
}

void IGES_CurveTag::noteAttributes()
{
    if (!entity_)
        return;
    // The DE is stored plus one, as 0 stands for "no note"; both stored numbers must stay below
    // this limit to fit in kNoteBits bits.
    constexpr std::uint64_t kNoteLimit = std::uint64_t{1} << kNoteBits;
    iges_curve& entity = *entity_;
    // What "plain" takes in must be all that the attribute exporter would otherwise read of the entity:
    // it answers a plain edge with fixed values (plainEdgeAttributes there).
    const bool plain = entity.color() == 0 && !entity.get_colorEnt() && entity.level() == 0 &&
                       entity.line_font() == 0 && entity.line_weight() == 0 && entity.hidden() == 0 &&
                       *entity.name() == '\0' && isCurveType(entity.entity_id());
    const int de = entity.DE_line();
    // Past the limit the count no longer fits the note, and no note is taken again.
    const std::uint64_t changes = iges::changesToNotedAttributes();
    // The negative test cannot be dropped: a DE of -1 plus one wraps to 0, which would pass the
    // limit.
    if (!plain || de < 0 || de + std::uint64_t{1} >= kNoteLimit || changes >= kNoteLimit)
        return;
    entity.noteAttributes();
    plainEntityDE_ = static_cast<std::uint32_t>(de + 1);
    noteTakenAt_ = static_cast<std::uint32_t>(changes);
}

std::optional<int> IGES_CurveTag::plainEntityDE() const
{
    // The change count is not kept per entity, so a change to one noted entity outdates the notes
    // of the others too. An empty answer means that the entity must be read, not that its
    // attributes are special.
    if (plainEntityDE_ == 0 || noteTakenAt_ != iges::changesToNotedAttributes())
        return std::nullopt;
    return static_cast<int>(plainEntityDE_) - 1;
}

IGES_CurveTag* IGES_CurveTag::getTagPointer(const VEXASequenceBaseCurveHandle& handle)
{
    return vexa::downCast<IGES_CurveTag>(handle.get());
}

VEXABSplineDef3D IGES_CurveTag::bsplineOf(const iges_curveHandle& curve)
{
    // Filling entity_ directly skips the constructor, so no attributes are noted and nothing is
    // converted yet. A null curve reaches the default case and ends as an undefined spline.
    IGES_CurveTag tag;
    tag.entity_ = curve;
    // A line or an arc is its definition alone: the toolkit curve would only wrap it in an identity map,
    // which turns the domain's -0 into 0 and no more. Trimming curves are mostly these, and the toolkit
    // curve would be made only to be dropped.
    switch (tag.igesTypeId()) {
    case Line: {
        // getLine also sets tag.domain_, so it must run before the next line reads it.
        const VEXALineDef3D line = tag.getLine();
        return line.bspline(tag.domain_.mapped(Gk_LinMap()));
    }
    case CircularArc: {
        const VEXAEllipseDef3D circle = tag.getEllipse();
        return circle.bspline(tag.domain_.mapped(Gk_LinMap()));
    }
    default: tag.makeGkCurve(false); return tag.bspline(tag.domain_);
    }
}

IGES_CurveTag::CurveType IGES_CurveTag::igesTypeId() const
{
    switch (entity_ ? entity_->entity_id() : EntityType::Null) {
    case EntityType::Line: return Line;
    case EntityType::CircularArc: return CircularArc;
    case EntityType::ConicArc:
        return isEllipse(*iges::entityAs<iges_conicarc_104>(entity_)) ? EllipticArc : GeneralConic;
    case EntityType::ParametricSplineCurve: return ParametricSpline;
    case EntityType::BSplineCurve: return BSpline;
    case EntityType::OffsetCurve: return OffsetCurve;
    case EntityType::CopiousData: return CopiousData;
    default: return OtherCurve;
    }
}

void IGES_CurveTag::SetGkCurveType()
{
    // A finished curve outranks the entity. Without one, the type is what the conversion would
    // have given, and copious data or an unknown entity leaves type_ as it was.
    if (curve_) {
        type_ = curve_->GetVEXACurveType();
        return;
    }
    switch (igesTypeId()) {
    case Line: type_ = VEXACurveType::Line; break;
    case CircularArc:
    case EllipticArc: type_ = VEXACurveType::Ellipse; break;
    case GeneralConic:
    case ParametricSpline:
    case BSpline: type_ = VEXACurveType::BSpline; break;
    case OffsetCurve: type_ = offsetKind(entity_); break;
    case CopiousData:
    case OtherCurve: break;
    }
}

const VEXACurve3DHandle& IGES_CurveTag::makeGkCurve(bool makeG1)
{
    // Repeated calls return the first curve, so a later makeG1 has no effect. While curve_ is
    // null, each call with an entity tries the conversion anew.
    if (!entity_ || curve_)
        return curve_;
    // Most edges lie on lines and arcs, whose curve and its adapter live and die together: one
    // allocation serves both.
    switch (igesTypeId()) {
    case Line: curve_ = vexa::DefinedCurve<VEXALineDef3D>::adapted(getLine()); break;
    case CircularArc: curve_ = vexa::DefinedCurve<VEXAEllipseDef3D>::adapted(getEllipse()); break;
    default: curve_ = VEXACurve3D::Create(convertEntity(makeG1));
    }
    return curve_;
}

VEXABaseCurve3DHandle IGES_CurveTag::convertEntity(bool makeG1)
{
    switch (igesTypeId()) {
    case Line: return curveOf(getLine());
    case CircularArc: return curveOf(getEllipse());
    case EllipticArc: return curveOf(getConicEllipse());
    case GeneralConic: return curveOf(getConicGeneral());
    case ParametricSpline: return curveOf(getParSpline(makeG1));
    case BSpline: return curveOf(getBSpline());
    case OffsetCurve:
        // The same test sets type_ in SetGkCurveType; both must keep agreeing, or the tag would
        // announce another kind of curve than it holds.
        switch (offsetKind(entity_)) {
        case VEXACurveType::Line: return curveOf(getOffsetLine());
        case VEXACurveType::Ellipse: return curveOf(getOffsetArc());
        default: return curveOf(getOffsetSpline());
        }
    case CopiousData: return convertCopiousData();
    case OtherCurve: break;
    }
    VEXA_UNREACHABLE();
    return {};
}

VEXABaseCurve3DHandle IGES_CurveTag::convertCopiousData()
{
    const IGES_CurveTag polyline(copiousToBSpline(entity_));
    if (!polyline.curve_)
        return {};
    // The temporary tag's range must be taken over along with its curve, since the spline's
    // parameters are meaningful only with it.
    domain_ = polyline.domain_;
    return polyline.curve_->getBase();
}

VEXAPoint3D IGES_CurveTag::eval(double t, VEXACurveDerivatives3D* derivatives) const
{
    return curve_ ? curve_->eval(t, derivatives) : VEXAPoint3D();
}

std::optional<VEXAPoint3D> IGES_CurveTag::evaluate(double t) const
{
    VEXA_ASSERT(curve_);
    return curve_ ? std::optional(curve_->eval(t)) : std::nullopt;
}

double IGES_CurveTag::invert(const VEXAPoint3D& point, VEXACurveDerivatives3D* derivatives) const
{
    VEXA_ASSERT(curve_);
    return curve_ ? curve_->invert(point, derivatives) : 0;
}

Gk_Domain IGES_CurveTag::principalRange() const
{
    return curve_ ? curve_->principalRange() : Gk_Domain();
}

VEXABSplineDef3D IGES_CurveTag::bspline(const Gk_Domain& range) const
{
    return curve_ ? curve_->bspline(range) : VEXABSplineDef3D();
}

double IGES_CurveTag::length(const Gk_Domain& range) const
{
    // This is the straight distance between the end points, not the length along a bend: a half
    // circle of radius 1 gives 2. Without a curve the answer is -1.
    return curve_ && range.isContained(domain_) ? eval(range.start()).DistanceTo(eval(range.end())) : -1;
}

VEXAResult IGES_CurveTag::GetBoundingBox(const Gk_Domain& range, VEXABox3D& box) const
{
    return curve_ ? curve_->GetBoundingBox(range, box) : VEXAResult::Failure;
}

bool IGES_CurveTag::GetParamScale(double& scale) const
{
    return curve_ && curve_->GetParamScale(scale);
}

bool IGES_CurveTag::isClosed() const
{
    // The whole toolkit curve is asked, not the part within domain_, so a short arc answers as its
    // full circle does.
    return curve_ && curve_->isPeriodic();
}

const VEXABSplineDef3D* IGES_CurveTag::baseSpline() const
{
    // The result points into the definition that curve_ holds and lasts no longer than that. It is
    // the spline beneath the curve's map, so its points are not yet moved by it.
    const auto* definition = curve_ ? vexa::definitionOf<VEXABSCurveDef3D>(*curve_) : nullptr;
    return definition && definition->isDefined() ? &definition->getData() : nullptr;
}

bool IGES_CurveTag::ensureClosed(double, double& gap)
{
    // A gap of -1 means "not measured", as for a line, which still returns true. A spline fails
    // only when its end control points lie apart and its ends are not clamped, for then those
    // points need not be the curve's ends.
    gap = -1;
    if (const VEXABSplineDef3D* spline = baseSpline()) {
        const std::span<const VEXAWeightPoint3D> points = spline->controlPoints();
        const double distance = points.front().GetCoords().DistanceTo(points.back().GetCoords());
        if (distance > Gk_Def::FuzzPos && !spline->isClampedEnds())
            return false;
        gap = distance;
    } else if (curve_ && (type_ == VEXACurveType::Ellipse || type_ == VEXACurveType::GeneralEllipse)) {
        // The gap is measured before the range is widened to a full turn. On a unit circle over
        // [1, 3] it is 2 sin 1, about 1.68, while the range becomes [1, 1 + 2 pi].
        gap = eval(domain_.low()).DistanceTo(eval(domain_.high()));
        if (!Gk_Func::equal(gap, 0))
            domain_ = {domain_.low(), domain_.low() + Gk_Def::TwoPi};
    }
    return true;
}

void IGES_CurveTag::fixCurvedegeneracy()
{
    // This points into the present curve, so the corrected spline must be complete before curve_
    // is replaced.
    const VEXABSplineDef3D* spline = baseSpline();
    if (!spline)
        return;
    // The domain stays, so a reversed curve must stay reversed.
    if (auto corrected =
            curveOf(Gk_SplineUtil::correctCrvCoincidentVertices(*spline, coincidenceTolerance())))
        curve_ = VEXACurve3D::Create(std::move(corrected), curve_->geometry().map);
}

VEXACurve3D& IGES_CurveTag::ownCurve()
{
    // The new adapter takes over the same base and map, so only the adapter is duplicated. The
    // callers have checked that curve_ is not null.
    if (curve_->IsShared())
        curve_ = VEXACurve3D::Create(curve_->getBase(), curve_->getMap());
    return *curve_;
}

void IGES_CurveTag::apply(const VEXAMorph3D& morph)
{
    if (curve_)
        ownCurve().apply(morph);
    iges::moveWhileWriting(entity_.get(), morph);
}

void IGES_CurveTag::reverse()
{
    if (!curve_)
        return;
    ownCurve().negate();
    // Curve and range must turn together: what lay at t now lies at -t, so [2, 5] becomes [-5,
    // -2].
    domain_ = domain_.negated();
}

void IGES_CurveTag::traverse(VEXACurveCallback3D* callback) const
{
    if (curve_)
        curve_->traverse(callback);
}

void IGES_CurveTag::dump(VEXAStreamFormatter& out) const
{
    if (curve_)
        curve_->dump(out);
}

VEXASequenceBaseCurveHandle IGES_CurveTag::copy() const
{
    VEXA_UNREACHABLE();
    return {};
}

double IGES_CurveTag::period() const
{
    VEXA_UNREACHABLE();
    return 0;
}
