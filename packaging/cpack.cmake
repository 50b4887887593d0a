# One Debian package with everything, zinthos_VERSION_ARCH.deb, from the
# install rules: what `make deb` (tools/make_deb.sh) makes to try a build
# as a package. It configures a build for it (prefix /usr, Debian's game
# paths and compiler flags) and runs CPack. The packages for a
# distribution come from debian/ (dpkg-buildpackage).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zinthos)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${ZINTHOS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(ZINTHOS_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZINTHOS_HOMEPAGE}")
endif()
# The dependencies: the packages of the shared libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-running advert of a dial-up BBS on an emulated DOS VGA PC")
# The synopsis above, the extended description here.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"The advertisement of the ZINTHOS bulletin board as it played on a DOS PC
with a VGA card in 320x200 and 256 colours: a white flash fading to black,
a blue-to-red backdrop, sparkling lettering with drop shadows, framed
greetings and an exit prompt revealed letter by letter.
.
The zinthos program plays it in real time in a window or full screen, at
the monitor's 4:3 with sharp pixels, on an emulated PC; zinthos-term plays
it in a terminal, as a door of a bulletin board, or to callers over telnet
(also as the systemd units zinthos-telnet.socket and .service). The
recorder, zinthos-record, writes it out without a display as an animated
GIF, PNG frames, a screenshot, raw video, MP4, Matroska, WebM or animated
WebP. ZINTHOS.COM is the show for a real DOS PC with a 386 and a VGA
card, or for DOSBox.")
include(CPack)
