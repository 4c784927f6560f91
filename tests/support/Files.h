#pragma once

#include <string>
#include <string_view>

/// A fresh folder that is removed, with all in it, at the end of the scope.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The path of a name in the folder.
    [[nodiscard]] std::string path(std::string_view name = "") const;
    /// Writes a file, making the folders in its name, and gives its path.
    std::string write(std::string_view name, std::string_view content) const;

private:
    std::string folder_;
};

/// The bytes of a file; none when it is missing.
std::string contentOf(const std::string& path);
bool fileExists(const std::string& path);
