# The module's subsystems (src/<name>), which of them each may use, and the header folders through
# which targets see them.
#
# A subsystem's headers are included as "<name>/x.h". Each subsystem has a folder of its own in
# the build tree holding only a link to src/<name>, and a target gets that folder only by linking
# the subsystem's library: a source that includes a header of a subsystem its library does not
# link fails to build.

# Which subsystem may use which (directly or through one it uses); platform libraries are
# linked by each subsystem as it needs them. Keep docs/architecture.md and README.md's Layout
# section in step.
set(SORVEL_MAY_USE_resources)
set(SORVEL_MAY_USE_host)
set(SORVEL_MAY_USE_drawkit host)
set(SORVEL_MAY_USE_settings host resources)
set(SORVEL_MAY_USE_model host)
set(SORVEL_MAY_USE_results host)
set(SORVEL_MAY_USE_design model results settings drawkit host resources)
set(SORVEL_MAY_USE_annotation design ${SORVEL_MAY_USE_design})
set(SORVEL_MAY_USE_detail annotation ${SORVEL_MAY_USE_annotation})
set(SORVEL_MAY_USE_plan detail ${SORVEL_MAY_USE_detail})
set(SORVEL_MAY_USE_plugin plan ${SORVEL_MAY_USE_plan})

# Every subsystem, from the bottom up; each is a folder of src/ with its own CMakeLists.txt.
set(SORVEL_SUBSYSTEMS
    resources host drawkit settings model results design annotation detail plan plugin)

set(SORVEL_HEADER_VIEWS ${CMAKE_BINARY_DIR}/subsystem-headers)
foreach(name ${SORVEL_SUBSYSTEMS})
    file(MAKE_DIRECTORY ${SORVEL_HEADER_VIEWS}/${name})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${SORVEL_HEADER_VIEWS}/${name}/${name}
         SYMBOLIC)
endforeach()

# sorvel_subsystem(NAME [SOURCES file...] [PACKAGES folder...] [USES subsystem...])
# The library sorvel_NAME: an object library of the sources and of its packages' sources, or a
# header-only library without either. It sees its own headers and those of the subsystems it
# USES, which must be ones it may use. A package is a folder of src/NAME whose CMakeLists.txt
# lists its sources with sorvel_package(); packages of one subsystem may use one another, and
# their headers are included as "NAME/folder/x.h".
function(sorvel_subsystem name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PACKAGES;USES")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "sorvel_subsystem(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT name IN_LIST SORVEL_SUBSYSTEMS)
        message(FATAL_ERROR "sorvel_subsystem(${name}): not one of SORVEL_SUBSYSTEMS")
    endif()
    foreach(used ${arg_USES})
        if(NOT used IN_LIST SORVEL_MAY_USE_${name})
            message(FATAL_ERROR "Subsystem ${name} may not use ${used} "
                                "(may use: ${SORVEL_MAY_USE_${name}}); see cmake/Subsystems.cmake")
        endif()
    endforeach()
    list(TRANSFORM arg_USES PREPEND sorvel_)
    if(arg_SOURCES OR arg_PACKAGES)
        add_library(sorvel_${name} OBJECT ${arg_SOURCES})
        target_include_directories(sorvel_${name} PUBLIC ${SORVEL_HEADER_VIEWS}/${name})
        target_link_libraries(sorvel_${name} PUBLIC ${arg_USES} PRIVATE sorvel_options)
        set(SORVEL_PACKAGE_OF ${name})
        foreach(package ${arg_PACKAGES})
            add_subdirectory(${package})
        endforeach()
    else()
        add_library(sorvel_${name} INTERFACE)
        target_include_directories(sorvel_${name} INTERFACE ${SORVEL_HEADER_VIEWS}/${name})
        target_link_libraries(sorvel_${name} INTERFACE ${arg_USES})
    endif()
endfunction()

# sorvel_package(SOURCES file...)
# In a package's CMakeLists.txt: its sources, added to the library of the subsystem it is in.
function(sorvel_package)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SOURCES")
    if(arg_UNPARSED_ARGUMENTS OR NOT SORVEL_PACKAGE_OF)
        message(FATAL_ERROR "sorvel_package: SOURCES only, in a package of a subsystem")
    endif()
    if(arg_SOURCES)
        target_sources(sorvel_${SORVEL_PACKAGE_OF} PRIVATE ${arg_SOURCES})
    endif()
endfunction()
