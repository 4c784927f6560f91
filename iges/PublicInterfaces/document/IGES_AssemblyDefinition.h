#pragma once

#include "document/IGES_AssemblyTag.h"
#include "document/IGES_PartDefinition.h"
#include "toolkit/base/VEXAHashMap.h"

/// An assembly: placed parts (its placements) and placed assemblies (its sub-references). In a file,
/// a subfigure definition 308.
///
/// A definition owns its components, and they own what they place. It only knows of its own
/// instances. So a structure needs no unhooking: it dies with the last document, exporter or other
/// handle that reaches it. A definition must not be placed inside itself.
class VEXAIGES_API IGES_AssemblyDefinition final : public VEXAIgesAssemblyComponentDefinition {
public:
    /// Empty, and without a 308.
    IGES_AssemblyDefinition() = default;

    /// Reads a 308: its geometry becomes one part, in which all loose faces share one body, and its
    /// 408s become sub-references. `instance` may be null.
    IGES_AssemblyDefinition(const iges_subfigdef_308Handle& subfigure,
                            const IGES_InstanceTagHandle& instance);

    [[nodiscard]] TypeEnm getType() const override { return AssemblyDefinitionType; }
    [[nodiscard]] const iges_subfigdef_308Handle& getSubFigDef() const { return subfigure_; }

    /// The 308's own matrix; the identity without one.
    [[nodiscard]] VEXAMorph3D getMorph() const;

    // Components: the placements, then the sub-references

    [[nodiscard]] bool is_Valid() const { return GetNumberOfComponents() > 0; }
    [[nodiscard]] int GetNumberOfComponents() const;

    /// Null for an index out of range.
    [[nodiscard]] IGES_InstanceTagHandle GetComponentAt(int index) const;
    [[nodiscard]] const VEXADynamicArray<IGES_InstanceTagHandle>& GetPlacements() const
    {
        return placements_.items();
    }
    [[nodiscard]] const VEXADynamicArray<IGES_InstanceTagHandle>& GetSubReferences() const
    {
        return subReferences_.items();
    }

    /// Whether the instance is among the sub-references.
    [[nodiscard]] bool find(const IGES_InstanceTagHandle& instance) const
    {
        return subReferences_.contains(instance);
    }

    /// Null, and an instance that is there already, are ignored.
    void addPartPlacement(const IGES_InstanceTagHandle& instance);

    /// The same, for an IGES_AssemblyTag; this definition becomes its parent.
    void addSubReferences(const IGES_InstanceTagHandle& instance);

    /// Appends each definition below this one that is not in the array yet, depth first. A
    /// sub-reference without a definition gives a null handle.
    void fetchReferredCmpnts(VEXADynamicArray<IGES_AssemblyDefinitionHandle>& definitions) const;

    /// Moves every component: `morph` acts after the component's own.
    void apply(const VEXAMorph3D& morph);

    // The instances that place this definition

    /// Those that are still alive, in the order they came.
    [[nodiscard]] VEXADynamicArray<IGES_InstanceTagHandle> GetInstances() const;

    /// Takes note of an IGES_AssemblyTag, once, without keeping it alive.
    void addInstance(const IGES_InstanceTagHandle& instance);

    /// Whether no instance has a parent.
    [[nodiscard]] bool isRoot() const;

    /// The 408s of those instances that have one.
    [[nodiscard]] VEXADynamicArray<iges_entityHandle> getEnt() const;

    /// Drops the 308 and unhooks the components and the instances, which stay listed.
    void unHook();
    void release() { unHook(); }

    // Reading

    /// The roots of the file just read: one common root over all top-level instances. A file from the
    /// toolkit's own writers has a single such instance, which then gives way to its definition.
    [[nodiscard]] static VEXADynamicArray<IGES_AssemblyDefinitionHandle> prepareRootAssembliesAfterIgesRead();

    /// Below this root, replaces each instance of a definition that holds only parts by instances of
    /// those parts. A definition that is left with only parts by this stays. No entity changes.
    void removePartAssembliesForRead();

    // Writing

    /// A 308 is written only through a 408, so each root that has no instance gets one.
    static void
    prepareRootAssembliesForIgesWrite(const VEXADynamicArray<IGES_AssemblyDefinitionHandle>& roots);

    /// Makes an instance at the origin, with a new 408. The definition keeps it.
    void addInstance();

    /// Changes nothing: translations are scaled when a component is added, and parts by their own
    /// conversion, so a change of unit has nothing left to do here.
    void applyUnit(const VEXAMorph3D& /*morph*/, bool /*recursive*/) {}

    /// Only asserts that this is a root: parts are written as subfigures of their own.
    void removePartAssembliesForIgesWrite() const;

private:
    friend class IGES_AssemblyTag;
    friend class IGES_InstanceTag;
    struct Members;

    void readMember(const iges_entityHandle& member, Members& members);
    void Process402GroupEntities(const iges_entityHandle& group, Members& members);
    void dissolveInto(IGES_AssemblyDefinition& parent, const IGES_InstanceTag& instance) const;

    iges_subfigdef_308Handle subfigure_;
    VEXAHashList<IGES_InstanceTagHandle> placements_;
    VEXAHashList<IGES_InstanceTagHandle> subReferences_;
    VEXAHashList<iges::BackReference<IGES_AssemblyTag>> instances_;
    VEXADynamicArray<IGES_AssemblyTagHandle> ownInstances_;
    iges::Anchor<IGES_AssemblyDefinition> anchor_{this};
};
