# find_package(VEXAIges) gives the target VEXAIges::VEXAIges, which brings VEXAIges::VEXAToolkit along.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
include(${CMAKE_CURRENT_LIST_DIR}/VEXAIgesTargets.cmake)
