# Makes the folders the install puts its files in, at install time, before
# anything is installed:
#   KORVATH_INSTALL_FOLDERS  the destinations, each relative to the prefix or
#                            absolute
#
# Every folder that does not exist yet is made readable and enterable by all
# (0755), whatever the umask of whoever installs. CMake makes the missing
# folders of a destination itself, but under that umask, and
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS does not change that: an
# administrator's 027 would keep every other player out of the game's folders.
# (The folders file(INSTALL) copies, those of the data folder, it gives 0755
# itself.) A destination is taken as CMake's own install rules take it: a
# relative one is in the prefix, an absolute one is not, and DESTDIR goes in
# front of both.
if(NOT DEFINED KORVATH_INSTALL_FOLDERS)
  message(FATAL_ERROR "installfolders.cmake needs KORVATH_INSTALL_FOLDERS")
endif()
foreach(destination IN LISTS KORVATH_INSTALL_FOLDERS)
  cmake_path(ABSOLUTE_PATH destination BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
  set(folder "$ENV{DESTDIR}${destination}")
  cmake_path(NORMAL_PATH folder)
  set(missing "")
  while(NOT EXISTS "${folder}" AND NOT folder STREQUAL "")
    list(PREPEND missing "${folder}")
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
  foreach(folder IN LISTS missing)
    file(MAKE_DIRECTORY "${folder}")
    file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
endforeach()
