#pragma once

class VEXAQ7System {
public:
    /// Whether the toolkit runs inside the integrated platform. This build stands alone.
    [[nodiscard]] static bool IsActivated() { return false; }
};
