# Installs the game's data folder, at install time:
#   KORVATH_STAGE_DIR         the staged game folder of the build
#   KORVATH_GAME_SOURCE       the sample game's sources (game/)
#   KORVATH_DATA_DESTINATION  the data folder, relative to the prefix or
#                             absolute
#   KORVATH_BUILD_MARK        the name of the build's mark in its staged folder
#
# Everything of the staged folder but the binary and the build's mark (an
# installed program is no build's), and but what play leaves there. The files the game writes (the working room files, the save slots'
# folder and the save table) come from the sources instead: a staged folder
# that has been played in holds a player's progress, not the game's start.
# What play leaves behind is not installed at all: the inventory lists, and
# everything the writers and the start-up sweep name as their own (the
# temporary and kept files of a write, "<name>.tmp-<tag>" and
# "<name>.old-<tag>", the journal of a batch, and the lock file an earlier
# release kept), which a staged folder that a crash stopped still holds.
foreach(var KORVATH_STAGE_DIR KORVATH_GAME_SOURCE KORVATH_DATA_DESTINATION KORVATH_BUILD_MARK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "installdata.cmake needs ${var}")
  endif()
endforeach()
# An absolute data folder is where it says, as CMake's own install rules take
# it: not in the prefix, and with DESTDIR in front, which file(INSTALL) puts
# there.
set(data "${KORVATH_DATA_DESTINATION}")
cmake_path(ABSOLUTE_PATH data BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")

file(INSTALL DESTINATION "${data}" TYPE DIRECTORY FILES "${KORVATH_STAGE_DIR}/"
  PATTERN "korvath" EXCLUDE
  PATTERN "${KORVATH_BUILD_MARK}" EXCLUDE
  REGEX "/levels/[^/]*\\.[dD][aA][tT]$" EXCLUDE
  PATTERN "saves" EXCLUDE
  PATTERN "saves.drr" EXCLUDE
  PATTERN "invlist.dat" EXCLUDE
  PATTERN "inv.dat" EXCLUDE
  PATTERN "*.tmp-*" EXCLUDE
  PATTERN "*.old-*" EXCLUDE
  PATTERN "korvath.journal" EXCLUDE
  PATTERN "korvath.lock" EXCLUDE)
file(INSTALL DESTINATION "${data}/levels" TYPE DIRECTORY FILES "${KORVATH_GAME_SOURCE}/levels/"
  FILES_MATCHING PATTERN "*.dat")
file(INSTALL DESTINATION "${data}" TYPE DIRECTORY FILES "${KORVATH_GAME_SOURCE}/saves"
  PATTERN ".gitkeep" EXCLUDE)
file(INSTALL DESTINATION "${data}" TYPE FILE FILES "${KORVATH_GAME_SOURCE}/saves.drr")
