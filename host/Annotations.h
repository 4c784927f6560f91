#pragma once

#include <string>
#include <vector>

namespace host {

/// A note, leader or dimension of a file.
struct Annotation {
    const char* kind; ///< "note", "linear dimension", ...
    int directoryEntry;
    std::vector<std::string> texts; ///< Those of its note, byte for byte as the file has them.
};

/// While it lives, gathers the annotation of every file that is read. One at a time.
class AnnotationCollector {
public:
    AnnotationCollector();
    ~AnnotationCollector();
    AnnotationCollector(const AnnotationCollector&) = delete;
    AnnotationCollector& operator=(const AnnotationCollector&) = delete;

    /// In the order in which they reached the callbacks.
    [[nodiscard]] const std::vector<Annotation>& annotations() const { return annotations_; }

private:
    template <class Record>
    static bool add(const char* kind, const Record& record);

    static inline AnnotationCollector* current_ = nullptr;
    std::vector<Annotation> annotations_;
};

} // namespace host
