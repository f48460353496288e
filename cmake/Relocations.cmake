# The program is position-independent, so the loader patches every pointer in its tables
# (virtual tables, property lists, string tables) at start. Packed relative relocations
# describe those patches in a few kilobytes instead of 24 bytes each (~170 KB otherwise, all
# read and kept mapped at start). Linkers or C libraries without them keep the plain form.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" KELVORAN_HAS_PACKED_RELOCS)
if(KELVORAN_HAS_PACKED_RELOCS)
  add_link_options("-Wl,-z,pack-relative-relocs")
endif()
