#pragma once

#include "document/IGES_InstanceTag.h"

class iges_subfigdef_308;
class iges_subfiginst_408;
using iges_subfigdef_308Handle = VEXAHandle<iges_subfigdef_308>;
using iges_subfiginst_408Handle = VEXAHandle<iges_subfiginst_408>;

/// An instance of an assembly definition; in a file, a subfigure instance 408.
class VEXAIGES_API IGES_AssemblyTag final : public IGES_InstanceTag {
public:
    /// Reads a 408, and builds the definition of its 308 unless that has been built already. The
    /// 408's X, Y, Z are added after its matrix, unrotated. The name is the 408's label, or else its
    /// name property. A 408 with a singular matrix is reported as lost, and gets no definition.
    IGES_AssemblyTag(const iges_subfiginst_408Handle& entity, const IGES_AssemblyDefinitionHandle& parent);

    /// Places `definition` as the 408 says, whose matrix acts after its X, Y, Z and S; at the identity
    /// without a 408.
    IGES_AssemblyTag(const IGES_AssemblyDefinitionHandle& definition, const iges_subfiginst_408Handle& entity,
                     const IGES_AssemblyDefinitionHandle& parent);

    [[nodiscard]] bool IsPartInstance() const override { return false; }
    [[nodiscard]] VEXAIgesAssemblyComponentDefinition* GetDefinition() const override;
    [[nodiscard]] IGES_AssemblyDefinitionHandle getDefinition() const;
    [[nodiscard]] const iges_subfiginst_408Handle& getSubFigInst() const { return entity_; }

    /// False, and no change, while the present parent still lists this instance.
    bool setParent(const IGES_AssemblyDefinitionHandle& parent);

    /// The 408 follows only the morph's scale.
    void apply(const VEXAMorph3D& morph) override;

    /// Multiplies the translation, here and in the 408, by the morph's scale.
    void applyUnit(const VEXAMorph3D& morph);

    /// Gives the 408's colour, when it has one, to its 308 and on to the members that have none.
    void transmitColortoDefnition();

    void unHook() override;

private:
    friend class IGES_AssemblyDefinition;

    /// The one definition of a 308. Null when it holds nothing usable, and for the instance that
    /// would make it contain itself.
    static IGES_AssemblyDefinitionHandle
    get_new_IGES_AssemblyDefinition(const iges_subfigdef_308Handle& subfigure);

    void place(const IGES_AssemblyDefinitionHandle& definition);
    void scaleEntity(const VEXAMorph3D& morph);

    iges_subfiginst_408Handle entity_;
    iges::BackReference<IGES_AssemblyDefinition> definition_;
    /// Null in the one instance that its definition owns; see IGES_AssemblyDefinition::addInstance.
    IGES_AssemblyDefinitionHandle keptAlive_;
    iges::Anchor<IGES_AssemblyTag> anchor_{this};
};

using IGES_AssemblyTagHandle = VEXAHandle<IGES_AssemblyTag>;
