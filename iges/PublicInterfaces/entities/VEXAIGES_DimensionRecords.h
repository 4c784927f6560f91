#pragma once

#include "entities/VEXAIGES_NoteRecords.h"

// The records of dimensions. A getter gives null for a part that the dimension does not have.

namespace iges {

using NotePart = OwnedPart<VEXAIGES_GeneralNoteEnt>;
using LeaderPart = OwnedPart<VEXAIGES_LeaderEnt>;
using WitnessPart = OwnedPart<VEXAIGES_WitnessLineEnt>;

// The fields stand in the order of the constructors' parameters.

struct VEXAIGES_API AngularDimensionValues {
    double vertex_x = 0.0;
    double vertex_y = 0.0;
    double radius = -1.0;
    NotePart note;
    WitnessPart first_witness, second_witness;
    LeaderPart first_leader, second_leader;
    bool operator==(const AngularDimensionValues&) const = default;
};

struct VEXAIGES_API CurveDimensionValues {
    WideText first_curve, second_curve;
    NotePart note;
    LeaderPart first_leader, second_leader;
    WitnessPart first_witness, second_witness;
    bool operator==(const CurveDimensionValues&) const = default;
};

struct VEXAIGES_API ArcDimensionValues {
    double center_x = -1.0;
    double center_y = -1.0;
    NotePart note;
    LeaderPart first_leader, second_leader;
    bool operator==(const ArcDimensionValues&) const = default;
};

struct VEXAIGES_API LinearDimensionValues {
    NotePart note;
    LeaderPart first_leader, second_leader;
    WitnessPart first_witness, second_witness;
    bool operator==(const LinearDimensionValues&) const = default;
};

struct VEXAIGES_API OrdinateDimensionValues {
    NotePart note;
    LeaderPart leader;
    WitnessPart witness;
    bool operator==(const OrdinateDimensionValues&) const = default;
};

struct VEXAIGES_API PointDimensionValues {
    NotePart note;
    LeaderPart leader;
    WideText curve;
    bool operator==(const PointDimensionValues&) const = default;
};

/// A dimension with a note and two leaders.
template <class Values, class... Parameters>
class VEXAIGES_API TwoLeaderRecord : public AnnotationRecord<Values, Parameters...> {
public:
    using AnnotationRecord<Values, Parameters...>::AnnotationRecord;

    VEXAIGES_GeneralNoteEnt* getGenNote() const { return this->values_.note.get(); }
    VEXAIGES_LeaderEnt* getFirstLeader() const { return this->values_.first_leader.get(); }
    VEXAIGES_LeaderEnt* getSecondLeader() const { return this->values_.second_leader.get(); }
};

/// A dimension with a note, two leaders and two witness lines.
template <class Values, class... Parameters>
class VEXAIGES_API TwoWitnessRecord : public TwoLeaderRecord<Values, Parameters...> {
public:
    using TwoLeaderRecord<Values, Parameters...>::TwoLeaderRecord;

    VEXAIGES_WitnessLineEnt* getFirstWitness() const { return this->values_.first_witness.get(); }
    VEXAIGES_WitnessLineEnt* getSecondWitness() const { return this->values_.second_witness.get(); }
};

/// The dimension of an arc. Built from the common values, the centre's x and y, the note and the
/// two leaders.
class VEXAIGES_API ArcDimensionRecord
    : public TwoLeaderRecord<ArcDimensionValues, double, double, VEXAIGES_GeneralNoteEnt*,
                             VEXAIGES_LeaderEnt*, VEXAIGES_LeaderEnt*> {
public:
    using TwoLeaderRecord::TwoLeaderRecord;

    double getArcCenterX() const { return values_.center_x; }
    double getArcCenterY() const { return values_.center_y; }
};

} // namespace iges

/// An angular dimension 202. Built from the common values, the vertex's x and y, the radius of the
/// leader arcs, the note, the two witness lines and the two leaders.
class VEXAIGES_API VEXAIGES_AngularDimensionEnt
    : public iges::TwoWitnessRecord<iges::AngularDimensionValues, double, double, double,
                                    VEXAIGES_GeneralNoteEnt*, VEXAIGES_WitnessLineEnt*,
                                    VEXAIGES_WitnessLineEnt*, VEXAIGES_LeaderEnt*, VEXAIGES_LeaderEnt*> {
public:
    using TwoWitnessRecord::TwoWitnessRecord;

    double getVertexXcoord() const { return values_.vertex_x; }
    double getVertexYcoord() const { return values_.vertex_y; }
    double getRadius() const { return values_.radius; }
};

/// A curve dimension 204, which the reader never delivers. Built from the common values, the two
/// curves' parameter texts, the note, the two leaders and the two witness lines.
class VEXAIGES_API VEXAIGES_CurveDimensionEnt
    : public iges::TwoWitnessRecord<iges::CurveDimensionValues, const char*, const char*,
                                    VEXAIGES_GeneralNoteEnt*, VEXAIGES_LeaderEnt*, VEXAIGES_LeaderEnt*,
                                    VEXAIGES_WitnessLineEnt*, VEXAIGES_WitnessLineEnt*> {
public:
    using TwoWitnessRecord::TwoWitnessRecord;

    const unsigned short* getFirstCurve() const { return values_.first_curve.data(); }
    const unsigned short* getSecondCurve() const { return values_.second_curve.data(); }
};

/// A diameter dimension 206.
class VEXAIGES_API VEXAIGES_DiameterDimensionEnt : public iges::ArcDimensionRecord {
public:
    using ArcDimensionRecord::ArcDimensionRecord;
};

/// A radius dimension 222.
class VEXAIGES_API VEXAIGES_RadiusDimensionEnt : public iges::ArcDimensionRecord {
public:
    using ArcDimensionRecord::ArcDimensionRecord;
};

/// A linear dimension 216. Built from the common values, the note, the two leaders and the two
/// witness lines.
class VEXAIGES_API VEXAIGES_LinearDimensionEnt
    : public iges::TwoWitnessRecord<iges::LinearDimensionValues, VEXAIGES_GeneralNoteEnt*,
                                    VEXAIGES_LeaderEnt*, VEXAIGES_LeaderEnt*, VEXAIGES_WitnessLineEnt*,
                                    VEXAIGES_WitnessLineEnt*> {
public:
    using TwoWitnessRecord::TwoWitnessRecord;
};

/// An ordinate dimension 218, which has a leader or a witness line. Built from the common values,
/// the note, the leader and the witness line.
class VEXAIGES_API VEXAIGES_OrdinateDimensionEnt
    : public iges::AnnotationRecord<iges::OrdinateDimensionValues, VEXAIGES_GeneralNoteEnt*,
                                    VEXAIGES_LeaderEnt*, VEXAIGES_WitnessLineEnt*> {
public:
    using AnnotationRecord::AnnotationRecord;

    VEXAIGES_GeneralNoteEnt* getGenNote() const { return values_.note.get(); }
    VEXAIGES_LeaderEnt* getLeader() const { return values_.leader.get(); }
    VEXAIGES_WitnessLineEnt* getWitness() const { return values_.witness.get(); }
};

/// A point dimension 220. Built from the common values, the note, the leader and the curve's text.
class VEXAIGES_API VEXAIGES_PointDimensionEnt
    : public iges::AnnotationRecord<iges::PointDimensionValues, VEXAIGES_GeneralNoteEnt*, VEXAIGES_LeaderEnt*,
                                    const char*> {
public:
    using AnnotationRecord::AnnotationRecord;

    VEXAIGES_GeneralNoteEnt* getGenNote() const { return values_.note.get(); }
    VEXAIGES_LeaderEnt* getLeader() const { return values_.leader.get(); }
    /// The parameter data of the enclosing curve as the file has them, from the type number on,
    /// each parameter followed by the file's parameter delimiter.
    const unsigned short* getCurve() const { return values_.curve.data(); }
};
