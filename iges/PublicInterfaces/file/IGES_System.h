#pragma once

#include "file/Export.h"
#include "toolkit/base/Gk_Engine.h"
#include "toolkit/base/VEXAStreamFormatter.h"

#include <memory>

/// The engine object, through which the toolkit knows this translator.
class VEXAIGES_API IGES_System final : public Gk_Engine {
public:
    static IGES_System Instance;

    IGES_System();

    void setAmbient(bool ambient) override { ambient_ = ambient; }
    /// Every start, not only the first, gives the options their defaults again.
    void startEngine() override;
    /// The last stop releases a stream given to `adoptOutputStream`.
    void stopEngine() override;

    [[nodiscard]] bool isAmbient() const { return ambient_; }
    [[nodiscard]] int startCount() const { return startCount_; }

    /// The library's diagnostics: `getSink() << "text " << de << VEXAStreamFormatter::endl`.
    /// They are swallowed until the host installs a stream.
    static VEXAStreamFormatter& getSink();
    /// Installs a stream on the sink, and keeps it alive until the last stop.
    void adoptOutputStream(std::shared_ptr<VEXAOutputStream> stream);

private:
    int startCount_ = 0;
    bool ambient_ = false;
    std::shared_ptr<VEXAOutputStream> outputStream_;
};

extern "C" {
/// Start and stop `IGES_System::Instance`. Both return 0, but for a start that runs out of memory.
VEXAIGES_API int VEXAIgesLoader();
VEXAIGES_API int VEXAIgesUnloader();
}
