#pragma once

#include "entities/iges_face_510.h"

#include <vector>

class iges_shell_514;
using iges_shell_514Handle = VEXAHandle<iges_shell_514>;

/// One use of a face by a shell.
struct VEXAIGES_API iges_514_data {
    iges_face_510Handle face;
    int orientation = 0; ///< 1 when the face's normal is its surface's.

    void apply(const iges_xform_124& matrix);
    void write_face_data(FILE* directory, FILE* parameters) const;
    /// The record's two parameters, each after a comma, into the output buffer or a stream.
    void write_to_iges_file(char*& cursor) const;
    void write_to_iges_file(FILE* file) const;
};

/// A set of oriented faces: the skin of a solid or of a void in it.
class VEXAIGES_API iges_shell_514 final
    : public iges::EntityOf<iges_shell_514, iges_entity, iges::EntityType::Shell> {
public:
    /// Invalid until it has a face.
    iges_shell_514() { set_form(1); }
    /// Invalid when a pointer names no face; a face that is invalid is kept. With `keepLoose` an
    /// independent, visible shell is not marked read, so that it is found if no solid claims it.
    iges_shell_514(int de, iges_scan& scan, bool keepLoose = true);

    /// Lists the faces that can be written, and writes nothing when there is none.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    void addFace(iges_face_510Handle face, int orientation);
    /// Sets the count of faces and nothing else.
    void initialize(int count) { face_count_ = count; }

    [[nodiscard]] const std::vector<iges_514_data>& faces() const { return faces_; }
    [[nodiscard]] int no_of_faces() const { return face_count_; }
    /// These count from 0, and give null or -1 out of range.
    [[nodiscard]] iges_face_510Handle get_face(int index) const
    {
        return has(index) ? faces_[index].face : nullptr;
    }
    [[nodiscard]] iges_face_510Handle operator[](int index) const { return get_face(index); }
    [[nodiscard]] int get_orientation_flag(int index) const
    {
        return has(index) ? faces_[index].orientation : -1;
    }

private:
    void place(iges::Placement& placement) override;
    [[nodiscard]] bool has(int index) const
    {
        return index >= 0 && index < face_count_ && index < static_cast<int>(faces_.size());
    }

    std::vector<iges_514_data> faces_;
    int face_count_ = 0;
};
