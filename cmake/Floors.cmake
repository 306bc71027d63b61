# The code stands on five floors, one library each; an include never goes up a floor
# (scripts/check-floors enforces it). Each floor gathers its folders' sources.
function(oranthe_floor name)
    cmake_parse_arguments(FLOOR "" "" "DIRS;LINKS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS FLOOR_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        # A floor with nothing in it yet still links, so the floors above it need not know.
        set(sources ${PROJECT_SOURCE_DIR}/cmake/empty_floor.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC oranthe_options ${FLOOR_LINKS})
endfunction()
