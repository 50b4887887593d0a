# Writes a C++ source that holds a file's bytes as the body of a function:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DHEADER=name.h -DFUNCTION=Name -P embed_file.cmake
# The bytes are written as numbers, so that the file's text needs no
# quoting and comes back byte for byte.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
"// Written by embed_file.cmake from ${INPUT}; not to be edited.
#include \"${HEADER}\"

namespace advert {

namespace {
const unsigned char kBytes[${size} + 1] = {
    ${bytes}
    0};
}  // namespace

std::string_view ${FUNCTION}() { return {reinterpret_cast<const char*>(kBytes), ${size}}; }

}  // namespace advert
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
