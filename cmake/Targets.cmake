# Sets `variable` to every source file below the given folders.
function(vexa_find_sources variable)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Most of a source file's compile time goes into other people's headers. A compiler cache does better
# without precompiled ones.
if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()
set(vexa_standard_headers
    <algorithm> <array> <atomic> <cmath> <functional> <map> <memory> <mutex> <optional> <span> <string> <vector>)

# A versioned shared library whose calls to itself do not go through the dynamic linker.
function(vexa_add_shared_library name)
    add_library(${name} SHARED ${ARGN})
    add_library(VEXAIges::${name} ALIAS ${name})
    set(exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
    set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
        LINK_DEPENDS ${exports})
    target_compile_features(${name} PUBLIC cxx_std_20)
    set_target_properties(${name} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ${VEXA_OPTIMIZE_ACROSS_SOURCES})
    target_precompile_headers(${name} PRIVATE ${vexa_standard_headers})
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions
        LINKER:--version-script=${exports})
    # Clang leaves a sanitizer's runtime to the executable.
    if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
endfunction()

# When it optimises, g++ 12 can take the heap buffer of a std::string of known length for the string's
# own small one, and warns of an overrun that is none.
function(vexa_excuse_string_bounds source)
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        set_source_files_properties(${source} PROPERTIES
            COMPILE_OPTIONS "-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread")
    endif()
endfunction()
