# The project's version and release date are those of the newest entry of
# debian/changelog, so that the programs, the packages (both dpkg's and
# CPack's) and the AppStream release are of one version from one place,
# and the date that dpkg-buildpackage takes SOURCE_DATE_EPOCH from is the
# release's date too. Sets ZINTHOS_CHANGELOG_VERSION,
# ZINTHOS_RELEASE_DATE (YYYY-MM-DD) and ZINTHOS_CHANGELOG_MAINTAINER
# (who signed the entry, "NAME <ADDRESS>").
set(changelog "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
file(STRINGS "${changelog}" heading LIMIT_COUNT 1 REGEX "^[a-z0-9.+-]+ \\(")
if(NOT heading MATCHES "^[a-z0-9.+-]+ \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "${changelog}: the newest entry has no version N.N.N: ${heading}")
endif()
set(ZINTHOS_CHANGELOG_VERSION "${CMAKE_MATCH_1}")
file(STRINGS "${changelog}" trailer LIMIT_COUNT 1 REGEX "^ -- ")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${changelog}: the newest entry's date is not in the form RFC 5322 gives: ${trailer}")
endif()
set(day "${CMAKE_MATCH_1}")
set(year "${CMAKE_MATCH_3}")
list(FIND months "${CMAKE_MATCH_2}" month)
if(month LESS 0)
  message(FATAL_ERROR "${changelog}: no month ${CMAKE_MATCH_2}")
endif()
math(EXPR month "${month} + 1")
string(LENGTH "${day}" day_digits)
if(day_digits EQUAL 1)
  set(day "0${day}")
endif()
if(month LESS 10)
  set(month "0${month}")
endif()
set(ZINTHOS_RELEASE_DATE "${year}-${month}-${day}")
string(REGEX REPLACE "^ -- (.*>)  .*" "\\1" ZINTHOS_CHANGELOG_MAINTAINER "${trailer}")
