# Warnings are errors in every target of the project. GCC 12's -Wrestrict reports overlaps inside
# std::string that cannot happen (more of them under the sanitizers), so it is left out (clang has
# no such warning).
function(kestrovane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Wimplicit-fallthrough -Werror
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# One static target for a folder of src/: every .cpp below it (dialogs/, readers/ and headers/
# included), and the .ui files of resources/ that its dialogs name.
function(kestrovane_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON
                                           AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/resources)
  kestrovane_warnings(${name})
endfunction()
