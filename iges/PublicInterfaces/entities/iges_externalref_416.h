#pragma once

#include "entities/iges_entity.h"
#include "toolkit/base/VEXADynamicArray.h"
#include "toolkit/base/VEXAString.h"

class VEXAFilePath;
class iges_externalref_416;
using iges_externalref_416Handle = VEXAHandle<iges_externalref_416>;

/// A reference to the whole of another IGES file (form 1).
class VEXAIGES_API iges_externalref_416 final
    : public iges::EntityOf<iges_externalref_416, iges_entity, iges::EntityType::ExternalReference> {
public:
    iges_externalref_416() = default;
    /// Reads the file that is named, wherever it lies: first by that name as it stands, then
    /// relative to the file in hand. Invalid when this gives no entity. Only regular files are
    /// opened, and none that is being read already.
    iges_externalref_416(int de, iges_scan& scan);

    /// Writes the name, not the entities.
    int write_to_iges_file(FILE* directory, FILE* parameters) override;

    /// Empty for a reference of a file to itself.
    [[nodiscard]] const char* getFilename() const { return file_name_.c_str(); }
    void setFileName(const char* name) { file_name_ = name ? name : ""; }
    /// The last path that was tried.
    [[nodiscard]] VEXAString GetActualStoragePath() const { return storage_path_; }
    /// What reading the other file gave. Their DE numbers are that file's.
    [[nodiscard]] const VEXADynamicArray<iges_entityHandle>& getEntitylist() const { return entities_; }
    /// Counts from 0. Null out of range.
    [[nodiscard]] iges_entityHandle getEntity(int index) const;

private:
    /// Null when the file was read; otherwise why it was not.
    [[nodiscard]] const char* read_named_file(const VEXAFilePath& outer);

    Gk_String file_name_;
    VEXAString storage_path_;
    VEXADynamicArray<iges_entityHandle> entities_;
};
