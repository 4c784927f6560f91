#pragma once

/// The translator's own paths in the VEXAInternalOptionManager, beside those of VEXAOptionName.
namespace iges::option_path {

constexpr const char* kWriteFaces = "/Dorna/Import/Mode/Solid/Trim";
constexpr const char* kWriteWires = "/Dorna/Import/Mode/Solid/Wire";
constexpr const char* kWriteSplines = "/Dorna/Write/Splines";

} // namespace iges::option_path
