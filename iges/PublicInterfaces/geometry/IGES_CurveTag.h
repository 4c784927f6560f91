#pragma once

#include "entities/iges_curve.h"
#include "geometry/IGES_EntityTag.h"
#include "toolkit/geometry/CurveDefinitions.h"
#include "toolkit/geometry/VEXACurve.h"
#include "toolkit/geometry/VEXASequenceBaseCurve.h"

/// One curve of model space: a toolkit curve with its domain, usually converted from an IGES entity.
///
/// The conversion happens once, in the constructor, and includes the entity's matrix. Data that
/// describe no curve leave the tag without a toolkit curve, so test `getGkCurve` first.
///
/// A tag lives on the stack, or is made with `create`. Each of its bases has a count, and only that of
/// VEXASequenceBaseCurve owns it: never keep one in an IGES_EntityTagHandle.
class VEXAIGES_API IGES_CurveTag : public IGES_EntityTag, public VEXASequenceBaseCurve {
public:
    enum CurveType {
        OtherCurve = 0,       ///< Also a composite curve 102, and a tag without an entity.
        Line = 1,             ///< 110
        CircularArc = 2,      ///< 100
        EllipticArc = 3,      ///< 104 with 4 A C > B^2, unless only by the rounding of a parabola
        GeneralConic = 4,     ///< any other 104
        ParametricSpline = 5, ///< 112
        BSpline = 6,          ///< 126
        OffsetCurve = 7,      ///< 130
        CopiousData = 8,      ///< 106
    };

    /// The entity is null or of a type that CurveType names; see iges::mergedBSpline for a 102. The
    /// first flag has no effect. `makeG1` smooths the breakpoints of a 112.
    explicit IGES_CurveTag(iges_curveHandle curve, bool = false, bool makeG1 = false);
    /// A tag without an entity.
    IGES_CurveTag(VEXACurve3DHandle curve, const Gk_Domain& domain);

    /// A counted tag, from the arguments of a constructor.
    template <class... Arguments>
    [[nodiscard]] static VEXASequenceBaseCurveHandle create(Arguments&&... arguments)
    {
        return vexa::makeAs<VEXASequenceBaseCurve, IGES_CurveTag>(std::forward<Arguments>(arguments)...);
    }
    /// Null for a handle that is empty or holds another kind of curve.
    [[nodiscard]] static IGES_CurveTag* getTagPointer(const VEXASequenceBaseCurveHandle& handle);
    /// The B-spline of the entity over its domain, as `IGES_CurveTag(curve).bspline(getDomain())` gives
    /// it; undefined where that is.
    [[nodiscard]] static VEXABSplineDef3D bsplineOf(const iges_curveHandle& curve);
    /// What getLine() gives for the entity: the line of a 110 over [0, 1], matrix included; undefined for
    /// any other entity.
    [[nodiscard]] static VEXALineDef3D lineOf(const iges_curveHandle& curve);

    [[nodiscard]] const iges_curveHandle& getCurve() const { return entity_; }
    /// The DE number of the entity, while it shows no attribute: no colour, level, line font or line
    /// weight, label or blanking. Nothing when it shows one, when there is no entity, and when any
    /// noted entity's attributes have changed since the tag was made; then ask the entity.
    [[nodiscard]] std::optional<int> plainEntityDE() const;
    [[nodiscard]] iges_entityHandle getIGESEntity() const override { return entity_; }
    [[nodiscard]] const VEXACurve3DHandle& getGkCurve() const { return curve_; }
    /// Final, so that the chains' tests, which ask for it at every joint, read it in place.
    [[nodiscard]] Gk_Domain getDomain() const final { return domain_; }
    /// False only for an ellipse without real points.
    [[nodiscard]] bool isCrvValid() const { return valid_; }
    [[nodiscard]] CurveType igesTypeId() const;
    /// The kind of the toolkit curve, or the kind that the entity would have given.
    [[nodiscard]] VEXACurveType::Enum typeId() const { return type_; }

    /// The origin without a toolkit curve.
    VEXAPoint3D eval(double t, VEXACurveDerivatives3D* derivatives = nullptr) const;
    /// This and `invert` assert that there is a toolkit curve.
    [[nodiscard]] std::optional<VEXAPoint3D> evaluate(double t) const override;
    /// The parameter of the nearest point of the whole toolkit curve, which may lie outside the domain.
    double invert(const VEXAPoint3D& point, VEXACurveDerivatives3D* derivatives = nullptr) const;
    [[nodiscard]] Gk_Domain principalRange() const;
    [[nodiscard]] VEXABSplineDef3D bspline(const Gk_Domain& range) const;
    /// The chord between the ends of the range; -1 unless the range holds the tag's domain.
    [[nodiscard]] double length(const Gk_Domain& range) const;
    /// Fails, with the box untouched, without a toolkit curve.
    virtual VEXAResult GetBoundingBox(const Gk_Domain& range, VEXABox3D& box) const;
    /// For a line, the distance covered by a unit of the parameter; false for any other curve.
    bool GetParamScale(double& scale) const;
    /// True after an odd number of reversals.
    [[nodiscard]] bool IsNegated() const { return curve_ && curve_->getMap().isNegated(); }
    /// True for a periodic B-spline, and for every arc of an ellipse however short.
    [[nodiscard]] bool isClosed() const;

    /// For the only curve of a loop. `gap` receives the distance between the ends of a B-spline or an
    /// ellipse, else -1; an open arc is widened to a full turn. False for an open B-spline that is
    /// not clamped. The tolerance has no effect.
    bool ensureClosed(double tolerance, double& gap);
    /// Merges the control points of a B-spline that are closer than 1e-5 mm in IGES_Def::unit_id.
    void fixCurvedegeneracy();
    /// Moves the curve and, while a file is written, the entity too. Like `reverse`, it leaves alone
    /// a toolkit curve that somebody else holds.
    void apply(const VEXAMorph3D& morph);
    void reverse() override;

    [[nodiscard]] Link initializeCurveSequencer() const override { return Link3D(); }
    void traverse(VEXACurveCallback3D* callback) const;
    void dump(VEXAStreamFormatter& out) const;
    /// Not supported: both assert.
    [[nodiscard]] VEXASequenceBaseCurveHandle copy() const;
    [[nodiscard]] double period() const;

    // Each builder converts the entity anew, matrix included, and sets the tag's domain to that of the
    // result. Bad data, or an entity of another CurveType, give an undefined result.

    /// From 0 at the start point to 1 at the end point.
    VEXALineDef3D getLine();
    /// The parameter is the angle from the x axis of the arc's definition plane.
    VEXAEllipseDef3D getEllipse();
    /// The parameter is the eccentric angle from the longer axis.
    VEXAEllipseDef3D getConicEllipse();
    /// An exact rational quadratic over [0, 1].
    VEXABSplineDef3D getConicGeneral();
    VEXABSplineDef3D getParSpline(bool makeG1);
    /// Clamped, without surplus knots, and periodic when it is closed.
    VEXABSplineDef3D getBSpline();
    VEXALineDef3D getOffsetLine();
    VEXAEllipseDef3D getOffsetArc();
    /// A cubic over [0, 1] through 21 points of the offset.
    VEXABSplineDef3D getOffsetSpline();

    /// Raises the multiplicity of a break, keeping the curve. False when nothing was inserted.
    static bool addKnot(VEXAPolygonWeight3D& points, Gk_Partition& knots, int breakIndex, int multiplicity);

protected:
    IGES_CurveTag() = default;

    const VEXACurve3DHandle& makeGkCurve(bool makeG1);
    void SetGkCurveType();

private:
    /// Room for a DE number, which has seven digits at most.
    static constexpr int kNoteBits = 24;

    [[nodiscard]] VEXABaseCurve3DHandle convertEntity(bool makeG1);
    [[nodiscard]] VEXABaseCurve3DHandle convertCopiousData();
    [[nodiscard]] const VEXABSplineDef3D* baseSpline() const;
    VEXACurve3D& ownCurve();
    /// Keeps what plainEntityDE answers, while the entity is at hand.
    void noteAttributes();

    // A host asks for the attributes of every edge, long after its entity was last read; the note spares
    // it a visit to the entity in the common case. Its two numbers fill the room that the bases leave
    // before entity_ and that valid_ leaves after it, so that the tag grows none.
    /// The DE number plus one of a plain entity, else 0.
    std::uint32_t plainEntityDE_ : kNoteBits = 0;
    iges_curveHandle entity_;
    VEXACurve3DHandle curve_;
    Gk_Domain domain_{0, 1};
    VEXACurveType::Enum type_ = VEXACurveType::Unknown;
    bool valid_ = true;
    /// iges::changesToNotedAttributes when the note was taken.
    std::uint32_t noteTakenAt_ : kNoteBits = 0;
};
