#pragma once

#include "file/Export.h"
#include "toolkit/base/VEXADynamicArray.h"

#include <optional>
#include <string>

/// The Global section of a file, with its Start text. A new record has every number 0 and every
/// text null. Setters copy their text; a getter's text lives until that field is set again.
class VEXAIGES_API VEXAIgesHeaderInfo {
public:
    VEXAIgesHeaderInfo() = default;
    /// The group types are not copied: a copy has none, and an assignment keeps the target's.
    VEXAIgesHeaderInfo(const VEXAIgesHeaderInfo& other) : fields_(other.fields_) {}
    VEXAIgesHeaderInfo& operator=(const VEXAIgesHeaderInfo& other)
    {
        fields_ = other.fields_;
        return *this;
    }

    const char* GetProductId() const { return textOf(fields_.productId); }
    const char* GetFileName() const { return textOf(fields_.fileName); }
    const char* GetSendingSystem() const { return textOf(fields_.sendingSystem); }
    const char* GetPreprocessorVersion() const { return textOf(fields_.preprocessorVersion); }
    const char* GetReceivingSystem() const { return textOf(fields_.receivingSystem); }
    const char* GetUnitString() const { return textOf(fields_.unitName); }
    const char* GetCreateTime() const { return textOf(fields_.createTime); }
    const char* GetAuthor() const { return textOf(fields_.author); }
    const char* GetAuthorOrganisation() const { return textOf(fields_.organisation); }
    const char* GetStartSectionString() const { return textOf(fields_.startSection); }
    /// "Part", "Assembly", "Part+Assembly" or "Undetermined"; see `api_iges_read_header_and_type`.
    const char* GetDocumentType() const { return textOf(fields_.documentType); }

    void SetProductId(const char* text) { SetStringData(text, fields_.productId); }
    void SetFileName(const char* text) { SetStringData(text, fields_.fileName); }
    void SetSendingSystem(const char* text) { SetStringData(text, fields_.sendingSystem); }
    void SetPreprocessorVersion(const char* text) { SetStringData(text, fields_.preprocessorVersion); }
    void SetReceivingSystem(const char* text) { SetStringData(text, fields_.receivingSystem); }
    void SetUnitString(const char* text) { SetStringData(text, fields_.unitName); }
    void SetCreateTime(const char* text) { SetStringData(text, fields_.createTime); }
    void SetAuthor(const char* text) { SetStringData(text, fields_.author); }
    void SetAuthorOrganisation(const char* text) { SetStringData(text, fields_.organisation); }
    void SetStartSectionString(const char* text) { SetStringData(text, fields_.startSection); }
    void SetDocumentType(const char* text) { SetStringData(text, fields_.documentType); }

    int GetSpecVersion() const { return fields_.versionFlag; }
    /// The units flag as the file gives it; see also `iges::effectiveUnitsFlag`.
    int GetUnitId() const { return fields_.unitsFlag; }
    double GetModelScale() const { return fields_.modelScale; }
    double GetMaxCoord() const { return fields_.maxCoordinate; }
    double GetResolution() const { return fields_.resolution; }
    /// The number of line weight gradations, and the width of the heaviest line.
    int GetLineWeight() const { return fields_.lineWeight; }
    double GetLineWidth() const { return fields_.lineWidth; }

    void SetSpecVersion(int flag) { fields_.versionFlag = flag; }
    void SetUnitId(int flag) { fields_.unitsFlag = flag; }
    void SetModelScale(double scale) { fields_.modelScale = scale; }
    void SetMaxCoord(double coordinate) { fields_.maxCoordinate = coordinate; }
    void SetResolution(double resolution) { fields_.resolution = resolution; }
    void SetLineWeight(int gradations) { fields_.lineWeight = gradations; }
    void SetLineWidth(double width) { fields_.lineWidth = width; }

    /// The type numbers of the grouping entities that the file holds.
    VEXADynamicArray<int> GetGroupTypesArray() const { return groupTypes_; }
    void SetGroupTypes(const VEXADynamicArray<int>& types) { groupTypes_ = types; }

private:
    using Text = std::optional<std::string>;

    static const char* textOf(const Text& field) { return field ? field->c_str() : nullptr; }
    /// Copies first: `text` may be the field's own.
    static void SetStringData(const char* text, Text& field) { field = text ? Text(text) : Text(); }

    struct Fields {
        int versionFlag = 0;
        int unitsFlag = 0;
        int lineWeight = 0;
        double modelScale = 0.0;
        double maxCoordinate = 0.0;
        double resolution = 0.0;
        double lineWidth = 0.0;
        Text productId, fileName, sendingSystem, preprocessorVersion, receivingSystem, unitName;
        Text createTime, author, organisation, startSection, documentType;
    };

    Fields fields_;
    VEXADynamicArray<int> groupTypes_;
};

/// Gives the fields of the Global section the values that a file is read with when it omits them.
VEXAIGES_API void iges_set_header_defaults(VEXAIgesHeaderInfo& header);

namespace iges {

/// The process-wide record from which the Start and Global sections of every file are written.
VEXAIGES_API VEXAIgesHeaderInfo& writeHeader();

} // namespace iges
