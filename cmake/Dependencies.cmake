# Every dependency comes from Debian 12 packages (see tools/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(OpenGL REQUIRED)
find_package(PNG REQUIRED)

# Recast/Detour ship headers and libraries without a CMake package on Debian.
find_path(RECAST_INCLUDE_DIR DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE
  ${RECAST_DetourCrowd_LIBRARY} ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

if(FISTFALL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FISTFALL_BENCH)
  find_package(benchmark REQUIRED)
endif()
