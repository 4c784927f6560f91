#pragma once

#include "toolkit/base/FunctionRef.h"
#include "toolkit/base/ObjectAllocator.h"
#include "topology/BodyPart.h"

/// The faces of a body that bound no solid. Each has a shell of its own, except those that came from
/// a solid.
class VEXAIGES_API Iges_SheetBody final : public iges::BodyPart {
public:
    /// Most sheets have one shell, and a file may have very many sheets.
    using Shells = vexa::PooledVector<IGES_ShellTagHandle>;

    explicit Iges_SheetBody(IGES_BodyTag* owner) : BodyPart(owner) {}
    Iges_SheetBody(const iges_entityHandle& element, IGES_BodyTag* owner) : BodyPart(element, owner) {}

    /// Both gather a surface or face entity, and build nothing.
    void addFace(const iges_entityHandle& entity) { elements_.push_back(entity); }
    void addBaseElement(const iges_entityHandle& entity) { addFace(entity); }

    /// Builds the faces of every element that has none yet, splitting the surfaces that need it. An
    /// element that fails is reported and left out.
    void createFaces();
    /// Builds one face, or reports the entity and answers false.
    bool createFace(const iges_entityHandle& entity);
    /// Takes over a finished face. The entity becomes an element only when it is a 510.
    void addFreeSurfaceFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity);
    /// Shares the shells of the other body's solid. Releasing either body unhooks them.
    void addMSBOFace(const IGES_BodyTagHandle& other);
    /// Lists the faces of an unsound solid in one new shell. They keep their link to the solid's.
    void ProcessBadTopol(const VEXADynamicArray<IGES_FaceTagHandle>& faces);

    /// True once a finished face or a piece of a split surface was added.
    [[nodiscard]] bool IsFreeSrf() const { return freeSurface_; }
    void setFreeSurfId(bool freeSurface) { freeSurface_ = freeSurface; }

    [[nodiscard]] const Shells& getShells() const { return shells_; }
    [[nodiscard]] IGES_ShellTagHandle GetShellFromBodyAt(int index) const;
    /// The distinct faces, and edges, of all shells in order. Listed on first use and kept.
    [[nodiscard]] const VEXADynamicArray<IGES_FaceTagHandle>& getTrimFaces() const;
    [[nodiscard]] const VEXADynamicArray<IGES_EdgeTagHandle>& getEdges() const;

    void move(iges::TagMover& mover) override;
    void unHook();
    /// Unhooks, and lets go of each shell as IGES_ShellTag::dismantle does of its faces, so that a face
    /// that nobody else holds dies while it is still in the cache. For an owner that lets the sheet go
    /// for good, and that nobody else reads through; a sheet that shares another body's shells is
    /// unhooked only.
    void dismantle();

private:
    /// The elements that have no face, each once.
    void forEachElementWithoutFaces(vexa::FunctionRef<void(const iges_entityHandle&)> visit) const;
    void createFacesOf(const iges_entityHandle& entity);
    void addShell(IGES_ShellTagHandle shell);

    Shells shells_;
    mutable VEXADynamicArray<IGES_FaceTagHandle> faces_;
    mutable VEXADynamicArray<IGES_EdgeTagHandle> edges_;
    /// The bodies whose shells are shared, kept alive because a dying body unhooks its shells.
    VEXADynamicArray<IGES_BodyTagHandle> lenders_;
    bool freeSurface_ = false;
};
