#pragma once

#include "entities/iges_shell_514.h"
#include "toolkit/base/VEXAHashMap.h"

#include <vector>

class iges_msbo_186;
using iges_msbo_186Handle = VEXAHandle<iges_msbo_186>;

/// One void of a solid.
struct iges_186_shell {
    iges_shell_514Handle shell; ///< Null when the pointer named no shell.
    int orientation = 0;
};

/// A manifold solid: an outer shell and any number of voids.
///
/// apply(matrix) bakes the solid's own matrix first. It leaves the solid with edge and vertex lists
/// of its own, so other solids that shared them stay where they are.
class VEXAIGES_API iges_msbo_186 final
    : public iges::EntityOf<iges_msbo_186, iges_entity, iges::EntityType::ManifoldSolid> {
public:
    /// Invalid until it has a shell.
    iges_msbo_186() = default;
    /// Invalid without a valid outer shell. Passes its colour on to that shell's faces.
    iges_msbo_186(int de, iges_scan& scan);

    /// Writes nothing when the outer shell cannot be written.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;
    /// Shares the shells, and is invalid until SetShell is called on it.
    [[nodiscard]] iges_entityHandle copy() const override;

    void SetShell(iges_shell_514Handle shell);
    void SetOrientation(int orientation) { orientation_ = orientation; }
    void AddVoidShell(iges_shell_514Handle shell, int orientation);

    [[nodiscard]] const iges_shell_514Handle& GetShell() const { return shell_; }
    [[nodiscard]] int GetFaceShellOrientation() const { return orientation_; }
    [[nodiscard]] int GetNoOfVoidShells() const { return static_cast<int>(voids_.size()); }
    /// These count from 0, and give null or 1 out of range.
    [[nodiscard]] iges_shell_514Handle GetVoidShell(int index) const;
    [[nodiscard]] int GetFaceVoidShellOrientation(int index) const;

    /// Adds to the solid's edges every edge of every list that the outer shell refers to.
    void GetUniqueEdges();
    /// Adds to the solid's vertices those of its edges.
    void GetUniqueVertices();
    /// Adds this point object to the solid's vertices, unless it is among them.
    void SetVertex(const iges_genpoint3Handle& point);
    /// The edges and vertices gathered so far, in the order met. Indices count from 0; null out of
    /// range. Moving the solid replaces them by those that its outer shell names.
    [[nodiscard]] int GetNoOfEdges() const { return static_cast<int>(edges_.size()); }
    [[nodiscard]] iges_504_edgeHandle GetEdge(int index) const;
    [[nodiscard]] int GetNoOfVertices() const { return static_cast<int>(vertices_.size()); }
    [[nodiscard]] iges_genpoint3Handle GetVertex(int index) const;

    /// Gives the solid's colour to the faces of the outer shell that have none, or to all of them
    /// under the option IGES_OptionDoc::OverrideFaceColorWithBodyColor.
    void propogateColor();

private:
    void place(iges::Placement& placement) override;
    void bake_matrix() override { apply_own_matrix(); }

    iges_shell_514Handle shell_;
    int orientation_ = 0;
    std::vector<iges_186_shell> voids_;
    VEXAHashList<iges_504_edgeHandle> edges_;
    VEXAHashList<iges_genpoint3Handle> vertices_;
};
