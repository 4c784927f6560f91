#pragma once

#include "entities/iges_curve.h"
#include "entities/iges_generalnote_212.h"
#include "entities/iges_leader_214.h"

#include <array>
#include <vector>

// The dimensions, labels, symbols and hatched areas. Each is valid, and a root, when its record
// opens. A part is null when its pointer names no entity of the right type. Notes and leaders are
// read anew for each holder; curves are shared through the scan's cache.

namespace iges {

/// Annotation that is put together from other entities.
class VEXAIGES_API CompoundAnnotation : public AnnotationEntity {
protected:
    using AnnotationEntity::AnnotationEntity;

    void read_parts(iges_scan& scan, vexa::FunctionRef<void(const iges_pd_record&)> parse);
    /// Leaves a clone nothing of the base: no directory entry, matrix, colour or validity.
    void keep_only_parts();
};

/// Annotation whose first parameter points to a note.
class VEXAIGES_API NotedAnnotation : public CompoundAnnotation {
public:
    /// The pointer as read.
    [[nodiscard]] int DeNote() const { return note_de_; }
    [[nodiscard]] const iges_generalnote_212Handle& getGenNote() const { return note_; }

protected:
    using CompoundAnnotation::CompoundAnnotation;

    /// Reads the note, then lets `parse` read the rest.
    void read_note_and(iges_scan& scan, vexa::FunctionRef<void(const iges_pd_record&)> parse);

private:
    int note_de_ = 0;
    iges_generalnote_212Handle note_;
};

class VEXAIGES_API TwoLeaderDimension : public NotedAnnotation {
public:
    [[nodiscard]] const iges_leader_214Handle& firstLeader() const { return leaders_[0]; }
    [[nodiscard]] const iges_leader_214Handle& secondLeader() const { return leaders_[1]; }

protected:
    using NotedAnnotation::NotedAnnotation;

    std::array<iges_leader_214Handle, 2> leaders_;
};

class VEXAIGES_API TwoWitnessDimension : public TwoLeaderDimension {
public:
    [[nodiscard]] const iges_curveHandle& firstWitness() const { return witnesses_[0]; }
    [[nodiscard]] const iges_curveHandle& secondWitness() const { return witnesses_[1]; }

protected:
    using TwoLeaderDimension::TwoLeaderDimension;

    std::array<iges_curveHandle, 2> witnesses_;
};

class VEXAIGES_API ArcDimension : public TwoLeaderDimension {
public:
    /// The centre of the arc.
    [[nodiscard]] double X() const { return center_.x(); }
    [[nodiscard]] double Y() const { return center_.y(); }

protected:
    using TwoLeaderDimension::TwoLeaderDimension;

    VEXAPoint2D center_;
};

class VEXAIGES_API LeaderListAnnotation : public NotedAnnotation {
public:
    [[nodiscard]] int leaderCount() const { return static_cast<int>(leaders_.size()); }
    /// Counts from 0. Null out of range.
    [[nodiscard]] iges_leader_214Handle getLeader(int index) const;

protected:
    using NotedAnnotation::NotedAnnotation;

    /// Reads the list whose length stands at `index`.
    void read_leaders(const iges_pd_record& in, int index, iges_scan& scan);

private:
    std::vector<iges_leader_214Handle> leaders_;
};

template <class Derived, class Base, EntityType::Number type>
class VEXAIGES_API CompoundOf : public EntityOf<Derived, Base, type> {
public:
    /// Shares the parts and copies the values; all else is as in a default entity.
    [[nodiscard]] VEXAHandle<Derived> make_copy() const
    {
        VEXAHandle<Derived> result = this->twin();
        result->keep_only_parts();
        return result;
    }

protected:
    CompoundOf() = default;
    CompoundOf(int de, iges_scan& scan) : EntityOf<Derived, Base, type>(de, scan) {}
};

} // namespace iges

class VEXAIGES_API iges_angulardim_202 final
    : public iges::CompoundOf<iges_angulardim_202, iges::TwoWitnessDimension,
                              iges::EntityType::AngularDimension> {
public:
    iges_angulardim_202() = default;
    iges_angulardim_202(int de, iges_scan& scan);

    /// The vertex of the angle.
    [[nodiscard]] double X() const { return vertex_.x(); }
    [[nodiscard]] double Y() const { return vertex_.y(); }
    /// Of the leader arcs.
    [[nodiscard]] double Radius() const { return radius_; }

private:
    VEXAPoint2D vertex_;
    double radius_ = 0.0;
};

class VEXAIGES_API iges_curvedim_204 final
    : public iges::CompoundOf<iges_curvedim_204, iges::TwoWitnessDimension,
                              iges::EntityType::CurveDimension> {
public:
    iges_curvedim_204() = default;
    iges_curvedim_204(int de, iges_scan& scan);

    [[nodiscard]] const iges_curveHandle& getFirstCurve() const { return curves_[0]; }
    [[nodiscard]] const iges_curveHandle& getSecondCurve() const { return curves_[1]; }

private:
    std::array<iges_curveHandle, 2> curves_;
};

class VEXAIGES_API iges_diameterdim_206 final
    : public iges::CompoundOf<iges_diameterdim_206, iges::ArcDimension, iges::EntityType::DiameterDimension> {
public:
    iges_diameterdim_206() = default;
    iges_diameterdim_206(int de, iges_scan& scan);
};

class VEXAIGES_API iges_generallabel_210 final
    : public iges::CompoundOf<iges_generallabel_210, iges::LeaderListAnnotation,
                              iges::EntityType::GeneralLabel> {
public:
    iges_generallabel_210() = default;
    iges_generallabel_210(int de, iges_scan& scan);

    [[nodiscard]] iges_leader_214Handle operator[](int index) const { return getLeader(index); }
};

class VEXAIGES_API iges_lineardim_216 final
    : public iges::CompoundOf<iges_lineardim_216, iges::TwoWitnessDimension,
                              iges::EntityType::LinearDimension> {
public:
    iges_lineardim_216() = default;
    iges_lineardim_216(int de, iges_scan& scan);
};

class VEXAIGES_API iges_oordinatedim_218 final
    : public iges::CompoundOf<iges_oordinatedim_218, iges::NotedAnnotation,
                              iges::EntityType::OrdinateDimension> {
public:
    iges_oordinatedim_218() = default;
    /// Reads one leader or witness line, whatever the form.
    iges_oordinatedim_218(int de, iges_scan& scan);

    [[nodiscard]] const iges_entityHandle& getLeaderOrWitness() const { return leader_or_witness_; }

private:
    iges_entityHandle leader_or_witness_;
};

class VEXAIGES_API iges_pointdim_220 final
    : public iges::CompoundOf<iges_pointdim_220, iges::NotedAnnotation, iges::EntityType::PointDimension> {
public:
    iges_pointdim_220() = default;
    iges_pointdim_220(int de, iges_scan& scan);

    [[nodiscard]] const iges_leader_214Handle& getLeader() const { return leader_; }
    /// The curve that encloses the note.
    [[nodiscard]] const iges_curveHandle& getCurve() const { return curve_; }

private:
    iges_leader_214Handle leader_;
    iges_curveHandle curve_;
};

class VEXAIGES_API iges_radiusdim_222 final
    : public iges::CompoundOf<iges_radiusdim_222, iges::ArcDimension, iges::EntityType::RadiusDimension> {
public:
    iges_radiusdim_222() = default;
    /// Only form 1 has a second leader.
    iges_radiusdim_222(int de, iges_scan& scan);

    [[nodiscard]] const iges_leader_214Handle& getFirstLeader() const { return firstLeader(); }
    [[nodiscard]] const iges_leader_214Handle& getSecondLeader() const { return secondLeader(); }
};

class VEXAIGES_API iges_generalsymbol_228 final
    : public iges::CompoundOf<iges_generalsymbol_228, iges::LeaderListAnnotation,
                              iges::EntityType::GeneralSymbol> {
public:
    iges_generalsymbol_228() = default;
    iges_generalsymbol_228(int de, iges_scan& scan);

    /// The count in the file. What could not be read is left out, so the last indices can give null.
    [[nodiscard]] int geomCount() const { return geometry_count_; }
    /// Counts from 0. Null out of range.
    [[nodiscard]] iges_entityHandle getGeometry(int index) const;

private:
    int geometry_count_ = 0;
    std::vector<iges_entityHandle> geometry_;
};

/// A hatched area. It has no note.
class VEXAIGES_API iges_sectionarea_230 final
    : public iges::CompoundOf<iges_sectionarea_230, iges::CompoundAnnotation,
                              iges::EntityType::SectionedArea> {
public:
    iges_sectionarea_230() = default;
    iges_sectionarea_230(int de, iges_scan& scan);

    [[nodiscard]] const iges_curveHandle& exteriorCrv() const { return exterior_; }
    [[nodiscard]] int getPatternCode() const { return pattern_; }
    /// A point that one line of the pattern passes through.
    [[nodiscard]] double x() const { return point_.x(); }
    [[nodiscard]] double y() const { return point_.y(); }
    [[nodiscard]] double z() const { return point_.z(); }
    /// Between the lines of the pattern.
    [[nodiscard]] double distance() const { return distance_; }
    /// In radians.
    [[nodiscard]] double sectionAngle() const { return angle_; }
    [[nodiscard]] int numIslandsCrvs() const { return static_cast<int>(islands_.size()); }
    /// Counts from 0. Null out of range.
    [[nodiscard]] iges_curveHandle getIsland(int index) const;

private:
    iges_curveHandle exterior_;
    int pattern_ = 0;
    VEXAPoint3D point_;
    double distance_ = 0.0;
    double angle_ = 0.0;
    std::vector<iges_curveHandle> islands_;
};

using iges_angulardim_202Handle = VEXAHandle<iges_angulardim_202>;
using iges_curvedim_204Handle = VEXAHandle<iges_curvedim_204>;
using iges_diameterdim_206Handle = VEXAHandle<iges_diameterdim_206>;
using iges_generallabel_210Handle = VEXAHandle<iges_generallabel_210>;
using iges_lineardim_216Handle = VEXAHandle<iges_lineardim_216>;
using iges_oordinatedim_218Handle = VEXAHandle<iges_oordinatedim_218>;
using iges_pointdim_220Handle = VEXAHandle<iges_pointdim_220>;
using iges_radiusdim_222Handle = VEXAHandle<iges_radiusdim_222>;
using iges_generalsymbol_228Handle = VEXAHandle<iges_generalsymbol_228>;
using iges_sectionarea_230Handle = VEXAHandle<iges_sectionarea_230>;
