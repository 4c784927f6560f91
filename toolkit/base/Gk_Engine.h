#pragma once

#include "toolkit/base/Export.h"
#include "toolkit/base/VEXAResult.h"

#include <string>
#include <utility>

/// Names a component of the toolkit, with the result of setting it up.
struct Gk_Marker {
    std::string name;
    VEXAResult result;
};

/// A translator as the toolkit knows it: something that has a name, and is started and stopped.
class VEXA_TOOLKIT_API Gk_Engine {
public:
    explicit Gk_Engine(Gk_Marker marker) : marker_(std::move(marker)) {}
    virtual ~Gk_Engine() = default;

    virtual void setAmbient(bool ambient) = 0;
    virtual void startEngine() = 0;
    virtual void stopEngine() = 0;
    [[nodiscard]] const std::string& shortName() const { return marker_.name; }

private:
    Gk_Marker marker_;
};
