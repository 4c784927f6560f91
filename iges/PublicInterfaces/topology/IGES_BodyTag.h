#pragma once

#include "entities/iges_entity.h"
#include "entities/iges_genpoint.h"
#include "toolkit/base/VEXABox.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAMorph.h"
#include "topology/Handles.h"
#include "topology/VEXAIgesAssemblyComponentDefinition.h"

#include <memory>
#include <span>

class IGES_BodyVertexMap;
class VEXAStreamFormatter;

namespace iges {
class BodyPart;
struct VertexReference;
} // namespace iges

/// One body of a file, with up to three parts: solid, sheet and wire. See Handles.h for ownership.
///
/// A body first gathers entities, then builds their topology once (Preprocess), and is released at
/// last (Postprocess, or its destructor). A query of a part that is missing answers 0, null or nothing.
class VEXAIGES_API IGES_BodyTag final : public VEXAIgesAssemblyComponentDefinition {
public:
    enum IgesType { Solid = 0, Sheet = 1, Wire = 2, None = 3 };

    /// The text of the warning that a solid has become loose faces.
    static constexpr const char* kUnstitchingWarning = "Unstitching faces of solid body due to bad topology";
    /// Fires that warning about the solid that its file, or the source being written, numbers `number`
    /// (a DE number as read); about no solid in particular when `number` is not positive.
    static void warnOfUnstitching(int number);

    IGES_BodyTag();
    /// The solid of a group's child is never unstitched.
    IGES_BodyTag(const iges_entityHandle& entity, bool groupChild);
    explicit IGES_BodyTag(const VEXADynamicArray<iges_entityHandle>& entities);
    ~IGES_BodyTag() override;

    /// \name Gathering
    /// \{
    /// A 186 goes to the solid part; a surface, 143, 144 or 510 to the sheet part; a curve, 142 or 116
    /// to the wire part. Anything else is ignored.
    void setData(const iges_entityHandle& entity);
    void addEnt(const iges_entityHandle& entity) { setData(entity); }
    /// Gathers a free surface into the sheet part. It is built once, however often it is listed.
    void addSheetBody(const iges_entityHandle& entity);
    /// Hands a finished face over to the sheet part.
    void addFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity);
    /// Builds the face of a 510 now and adds it so; or reports the entity and answers false.
    bool addFaceFromEntity(const iges_entityHandle& entity, bool sense);
    /// Lets the sheet part share the shells of the other body's solid, which must be built.
    void addTopolFaceasTrim(const IGES_BodyTagHandle& other);
    /// \}

    /// \name Building and releasing
    /// \{
    /// Builds the topology, once; what fails is reported and left out. A body with a solid builds only
    /// its first 186, and presents the faces as a sheet when they do not close. The answer tells nothing
    /// of success: it is true after a sheet element or a healed wire, and on every later call.
    bool Preprocess();
    /// Releases the topology and drops the parts, for good. Answers true.
    bool Postprocess();
    /// Unhooks every tag and nulls the elements; the parts stay.
    void release();
    /// Lists the faces in one new shell of the sheet part.
    void ProcessBadTopology(const VEXADynamicArray<IGES_FaceTagHandle>& faces);
    /// Moves every tag once; a part without topology hands the morph to its elements instead. While a
    /// file is written, the entities behind the tags move too.
    void apply(const VEXAMorph3D& morph);
    /// The same for several bodies at once, which then go on sharing what they shared.
    static void apply(std::span<const IGES_BodyTagHandle> bodies, const VEXAMorph3D& morph);
    /// \}

    /// \name Kind
    /// \{
    [[nodiscard]] TypeEnm getType() const override { return BodyType; }
    /// The first part present.
    [[nodiscard]] IgesType getIgesEntType() const;
    /// Whether the first part present has no element, or there is no part.
    [[nodiscard]] bool isEmpty() const;
    /// The number by which warnings name the solid: the DE number of its first 186, or, for one being
    /// written, which has none yet, what the source calls it (setSourceNumber); 0 when neither is known.
    [[nodiscard]] int solidNumber() const;
    void setSourceNumber(int number) { sourceNumber_ = number; }
    /// A solid that has not been unstitched.
    [[nodiscard]] bool IsTopologyBody() const;
    [[nodiscard]] bool IsSheetBody() const { return sheet_.IsValid(); }
    /// A wire part is the one or the other, by whether it holds a dot vertex.
    [[nodiscard]] bool IsWireBody() const { return wire_ && !IsVertexBody(); }
    [[nodiscard]] bool IsVertexBody() const { return getNumberOfDotVertices() > 0; }
    [[nodiscard]] bool isTopolBad() const;
    [[nodiscard]] IGES_BodyTag* fetchTplgy() { return IsTopologyBody() ? this : nullptr; }
    [[nodiscard]] IGES_BodyTag* fetchTrim() { return IsSheetBody() ? this : nullptr; }
    [[nodiscard]] IGES_BodyTag* fetchWire() { return IsWireBody() ? this : nullptr; }
    [[nodiscard]] const Iges_SolidBodyHandle& solidPart() const { return solid_; }
    [[nodiscard]] const Iges_SheetBodyHandle& sheetPart() const { return sheet_; }
    [[nodiscard]] const Iges_WireBodyHandle& wirePart() const { return wire_; }
    /// \}

    /// \name Entities
    /// \{
    /// The first element of the first part present. An unstitched solid does not count here, but does
    /// for its attributes.
    [[nodiscard]] iges_entityHandle getIGESEntity() const override;
    [[nodiscard]] iges_entityHandle getIGESEntityForAttribsQuery() const override;
    /// Onto the first 186, and every element of the sheet and the wire.
    void setAttribs(const iges_entity_attribs& attributes) override;
    /// The elements of the first part present.
    [[nodiscard]] VEXADynamicArray<iges_entityHandle> getElements() const;
    [[nodiscard]] VEXADynamicArray<iges_entityHandle> getEnt() const { return getElements(); }
    /// The number of elements of all parts.
    [[nodiscard]] int getNumEnt() const;
    /// Of the first 186; else of the sheet's face `index`; else of wire edge `index`, counted from 1.
    [[nodiscard]] iges_ent_infoHandle getIGESInfo(int index) const;
    /// \}

    /// \name The solid part
    /// \{
    [[nodiscard]] int getNumberOfLumps() const;
    [[nodiscard]] IGES_LumpTagHandle getLumpAt(int index) const;
    [[nodiscard]] int getNumberOfFaces() const;
    [[nodiscard]] IGES_FaceTagHandle getFaceAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_FaceTagHandle>& getFaces() const;
    [[nodiscard]] const VEXADynamicArray<IGES_EdgeTagHandle>& getEdges() const;
    /// Widens the box by the vertices of the solid's edges, and by nothing else. Always succeeds.
    VEXAResult GetBoundingBox(VEXABox3D& box) const;
    /// A new IGES_NativeEnvelope, which must not outlive the body.
    [[nodiscard]] Gk_EnvelopeHandle getEnvelope() const;
    /// \}

    /// The edges of a sound solid, else those of the sheet part.
    [[nodiscard]] int getNumberOfEdges() const;
    [[nodiscard]] IGES_EdgeTagHandle getEdgeAt(int index) const;

    /// \name The sheet part
    /// \{
    [[nodiscard]] int GetNumberOfShellsFromBody() const;
    [[nodiscard]] IGES_ShellTagHandle GetShellFromBodyAt(int index) const;
    [[nodiscard]] int getNumberOfTrimFaces() const;
    [[nodiscard]] IGES_FaceTagHandle getTrimFaceAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_FaceTagHandle>& getTrimFaces() const;
    /// \}

    /// \name The wire part
    /// \{
    [[nodiscard]] int getNumberOfWireEdges() const;
    [[nodiscard]] IGES_EdgeTagHandle getWireEdgeAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_EdgeTagHandle>& getWireEdges() const;
    [[nodiscard]] int getNumberOfDotVertices() const;
    [[nodiscard]] IGES_VertexTagHandle getDotVertexAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_VertexTagHandle>& getDotVertices() const;
    /// The distinct end vertices of the wire edges.
    [[nodiscard]] int GetNumberOfWireVertices() const;
    [[nodiscard]] IGES_VertexTag* GetWireVertexAt(int index) const;
    /// \}

    /// \name The vertex map
    /// Through it the edges share vertices: by position, within 1e-6 in each coordinate, or by point
    /// object. It lasts for a whole solid, for one face of a sheet, and for one element of a wire.
    /// \{
    void AddVertexToMap(const iges_genpoint3& position, const IGES_VertexTagHandle& vertex);
    void AddVertexToMap(const iges_genpoint3Handle& point, const IGES_VertexTagHandle& vertex);
    [[nodiscard]] IGES_VertexTagHandle GetVertexFromMap(const iges_genpoint3& position) const;
    [[nodiscard]] IGES_VertexTagHandle GetVertexFromMap(const iges_genpoint3Handle& point) const;
    /// The entry of a position or a point object, made null where there was none: one search serves
    /// both the look-up and the insertion. Fill it at once; a later insertion may move it.
    [[nodiscard]] IGES_VertexTagHandle& VertexEntryInMap(const VEXAPoint3D& position);
    [[nodiscard]] IGES_VertexTagHandle& VertexEntryInMap(const iges_genpoint3Handle& point);
    /// The entry of an entry of a vertex list, whose point is `point`. Null where that point goes by
    /// object: where others than its list hold it, or where the list is far longer than the faces of the
    /// scope need. A point that goes by entry is not found by object. The entry stays in place, and holds
    /// no reference: the vertex that it names must be held, by its edges or by ParkVertex.
    [[nodiscard]] IGES_VertexTag** VertexEntryInMap(const iges::VertexReference& entry,
                                                    const iges_genpoint3& point);
    /// Keeps a vertex that an edge leaves until the vertex map goes, since the map may still name it.
    void ParkVertex(const IGES_VertexTagHandle& vertex);
    void ClearVertexMap();
    /// \}

    /// \name Without effect.
    /// \{
    [[nodiscard]] IGES_BodyTagHandle Copy() const { return {}; }
    [[nodiscard]] IGES_BodyTagHandle copy() const { return {}; }
    [[nodiscard]] IGES_VertexTagHandle getPointVertex() const { return {}; }
    void doRepair() {}
    void dump(VEXAStreamFormatter&) const {}
    /// \}

private:
    /// Solid, sheet and wire; null where missing.
    [[nodiscard]] std::array<iges::BodyPart*, 3> parts() const;
    [[nodiscard]] iges_entityHandle firstElement(bool ofSolid) const;
    IGES_BodyVertexMap& ensureVertexMap();
    /// release(), for a body that lets its parts go after.
    void releaseForGood();
    void buildSolid();
    [[nodiscard]] const VEXADynamicArray<IGES_EdgeTagHandle>& presentedEdges() const;

    std::unique_ptr<IGES_BodyVertexMap> vertexMap_;
    Iges_SolidBodyHandle solid_;
    Iges_SheetBodyHandle sheet_;
    Iges_WireBodyHandle wire_;
    int sourceNumber_ = 0;
    bool preprocessed_ = false;
};
