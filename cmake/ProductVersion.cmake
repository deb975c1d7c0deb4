# The product's version: the project's version, and the commit when built from a git
# checkout. Written at every build (only when it changed, so nothing rebuilds for nothing)
# into ProductVersion.h, which the programs and their Windows resource scripts include.
set(PRODUCT_VERSION_DIR ${CMAKE_BINARY_DIR}/product-version)
find_package(Git QUIET)
add_custom_target(product_version_header
    BYPRODUCTS ${PRODUCT_VERSION_DIR}/ProductVersion.h
    COMMAND ${CMAKE_COMMAND}
        -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DOUTPUT=${PRODUCT_VERSION_DIR}/ProductVersion.h
        -DMAJOR=${PROJECT_VERSION_MAJOR}
        -DMINOR=${PROJECT_VERSION_MINOR}
        -DPATCH=${PROJECT_VERSION_PATCH}
        -DGIT=${GIT_EXECUTABLE}
        -P ${CMAKE_CURRENT_LIST_DIR}/WriteProductVersion.cmake
    VERBATIM)
add_library(product_version INTERFACE)
target_include_directories(product_version INTERFACE ${PRODUCT_VERSION_DIR})
add_dependencies(product_version product_version_header)
