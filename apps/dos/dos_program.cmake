# Building DOS .COM programs with the system's GNU toolchain: g++ generates
# 16-bit real-mode code for a 386, GNU ld links it with zinthos.ld into a
# flat image at offset 100h, objcopy writes the .COM file.
#
# The DOS build has its own compile line, whatever the host build's type
# or flags: it must not inherit host-only options (debug levels,
# sanitizers, coverage) that make no sense in a bare 16-bit program.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(ZINTHOS_DOS_CXX "${CMAKE_CXX_COMPILER}")
else()
  find_program(ZINTHOS_DOS_CXX NAMES g++ REQUIRED)
endif()
find_program(ZINTHOS_DOS_LD NAMES ld.bfd ld REQUIRED)
find_program(ZINTHOS_DOS_OBJCOPY NAMES objcopy REQUIRED)
execute_process(COMMAND "${ZINTHOS_DOS_CXX}" -print-file-name=include
  OUTPUT_VARIABLE ZINTHOS_DOS_COMPILER_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)

set(ZINTHOS_DOS_LINKER_SCRIPT "${CMAKE_SOURCE_DIR}/apps/dos/zinthos.ld")

# Real mode on a 386, nothing from the hosted library. Beyond the bare
# minimum, for size: -Oz; arguments and small structures in registers;
# 4-byte stack alignment (nothing needs more); data aligned only as the
# ABI asks; a function called once stays a call (its body inlined at
# the one place costs more than the call in 16-bit code with operand-size
# prefixes); a section per function and object, so that the link keeps
# only what is called.
set(ZINTHOS_DOS_CXX_FLAGS
  -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic
  -fno-asynchronous-unwind-tables -nostdlib -Oz
  -std=c++20 -Wall -Wextra
  -nostdinc -isystem "${ZINTHOS_DOS_COMPILER_INCLUDE}"
  -mgeneral-regs-only -fno-stack-protector -fomit-frame-pointer
  -mregparm=3 -freg-struct-return -mpreferred-stack-boundary=2 -malign-data=abi
  -fno-inline-functions-called-once -ffunction-sections -fdata-sections
  -DZINTHOS_ON_DOS -I "${CMAKE_SOURCE_DIR}/src")

# zinthos_dos_objects(<variable> <source>...): compiles each source (paths
# relative to the current source directory, or absolute) for DOS and sets
# <variable> to the object files.
function(zinthos_dos_objects variable)
  set(objects)
  foreach(source IN LISTS ARGN)
    get_filename_component(source "${source}" ABSOLUTE)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
    set(object "${CMAKE_CURRENT_BINARY_DIR}/dos-objects/${relative}.o")
    get_filename_component(object_dir "${object}" DIRECTORY)
    add_custom_command(
      OUTPUT "${object}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${object_dir}"
      COMMAND "${ZINTHOS_DOS_CXX}" ${ZINTHOS_DOS_CXX_FLAGS} -MD -MF "${object}.d"
              -c "${source}" -o "${object}"
      DEPENDS "${source}"
      DEPFILE "${object}.d"
      COMMENT "Compiling ${relative} for DOS"
      VERBATIM)
    list(APPEND objects "${object}")
  endforeach()
  set(${variable} "${objects}" PARENT_SCOPE)
endfunction()

# zinthos_dos_program(<target> <file> OBJECTS <object>... [ADVERT <advert file>]
#                     [LINK_OPTIONS <option>...] [DEPENDS <target>...]): links
# <file> (e.g. ZINTHOS.COM) in the current binary directory, with a map file
# next to it, and reports its size. The linker script fails the link past
# the 57,088 bytes below the program's BSS and stack. A program that plays
# the show gets its advert as a sysop's does, from zinthos-advert com: the
# link gives <file>.linked, with no advert, and the command writes <file>.
function(zinthos_dos_program target file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "ADVERT" "OBJECTS;LINK_OPTIONS;DEPENDS")
  set(com "${CMAKE_CURRENT_BINARY_DIR}/${file}")
  set(elf "${com}.elf")
  if(arg_ADVERT)
    set(linked "${com}.linked")
    set(with_advert
      COMMAND zinthos-advert com "${arg_ADVERT}" --program "${linked}" -o "${com}" --force)
    set(advert_depends zinthos-advert "${arg_ADVERT}")
  else()
    set(linked "${com}")
    set(with_advert)
    set(advert_depends)
  endif()
  add_custom_command(
    OUTPUT "${com}"
    COMMAND "${ZINTHOS_DOS_LD}" -m elf_i386 -T "${ZINTHOS_DOS_LINKER_SCRIPT}"
            --gc-sections --orphan-handling=error --no-warn-rwx-segments -Map "${com}.map"
            ${arg_LINK_OPTIONS} -o "${elf}" ${arg_OBJECTS}
    COMMAND "${ZINTHOS_DOS_OBJCOPY}" -O binary "${elf}" "${linked}"
    ${with_advert}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${com} -P "${CMAKE_SOURCE_DIR}/apps/dos/report_size.cmake"
    DEPENDS ${arg_OBJECTS} "${ZINTHOS_DOS_LINKER_SCRIPT}" ${advert_depends}
    COMMENT "Linking ${file}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${com}")
  if(arg_DEPENDS)
    add_dependencies(${target} ${arg_DEPENDS})
  endif()
endfunction()
