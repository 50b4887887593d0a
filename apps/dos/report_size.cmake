# Prints the size of a DOS program after its link: cmake -DPROGRAM=<file> -P report_size.cmake
file(SIZE "${PROGRAM}" bytes)
get_filename_component(name "${PROGRAM}" NAME)
message(STATUS "${name}: ${bytes} bytes")
