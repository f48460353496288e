# Every test executable links most of the game, so with full debug information a build folder
# holds several gigabytes, and the sanitized build more than twice that. Compressing the debug
# sections (in objects and executables alike) keeps the same symbols and line tables for
# debuggers and sanitizer reports at about a third of the size.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -gz)
set(CMAKE_REQUIRED_LINK_OPTIONS -gz)
check_cxx_source_compiles("int main() { return 0; }" KELVORAN_HAS_COMPRESSED_DEBUG)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(KELVORAN_HAS_COMPRESSED_DEBUG)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
