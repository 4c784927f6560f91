#pragma once

#include "support/Reading.h"
#include "support/StandardGeometry.h"
#include "support/WellFormed.h"

/// The faces and solids of a written file as the IGES standard defines them, found without the library's
/// topology or geometry. Coordinates are those of the file: no instance is placed.
class WrittenShapes {
public:
    struct Piece {
        iges_curveHandle curve;
        bool forward = true;

        [[nodiscard]] VEXAPoint3D at(double fraction) const;
    };
    struct Boundary {
        std::vector<Piece> model; ///< Empty when the file has only the other kind.
        std::vector<Piece> parametric;
    };
    struct Face {
        int de = 0;
        int surface = 0;
        bool agrees = true; ///< The flag in its shell 514.
        std::vector<Boundary> boundaries;
    };

    explicit WrittenShapes(const std::string& text);

    /// The members of a composite curve, or any other curve alone.
    [[nodiscard]] std::vector<Piece> piecesOf(int curve);
    /// The point of a face's surface that is nearest to one on or near it, and the surface's normal there.
    [[nodiscard]] std::pair<VEXAPoint3D, VEXAPoint3D> footOn(const Face& face, const VEXAPoint3D& point);
    [[nodiscard]] iges_surfaceHandle surfaceOf(const Face& face)
    {
        return scanned_.read<iges_surface>(face.surface);
    }

    /// What breaks the standard's rules: status flags, open loops, a 2D curve that leaves its surface or
    /// its 3D curve, loops that run the wrong way, shells whose edges do not pair off. Distances may be off
    /// by `slack` times the size of their face.
    [[nodiscard]] std::vector<std::string> faults(double slack);

    const WrittenFile file;
    std::vector<Face> faces; ///< Each 143, 144 and 510.

private:
    void addTrimmed(const WrittenEntity& trimmed);
    void addBounded(const WrittenEntity& bounded);
    void addShell(const WrittenEntity& shell);
    void checkFace(const Face& face, double slack);
    void checkParametric(const Face& face, const Boundary& boundary, double tolerance, double slack);
    const WrittenEntity& child(int de);
    void require(bool holds, int de, const char* rule);

    ScannedFile scanned_;
    std::vector<std::string> faults_;
};
