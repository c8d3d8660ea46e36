cmake_minimum_required(VERSION 3.20)
# Removes from the data folder every file the content build no longer makes (its source is gone), so
# that the game never reads a stale file. Run with -DDATA=<data folder> -DMANIFEST=<list of outputs>.
file(STRINGS ${MANIFEST} keep)
file(GLOB_RECURSE present LIST_DIRECTORIES false ${DATA}/*)
foreach(file ${present})
  if(NOT file IN_LIST keep)
    message(STATUS "content: removing ${file}, its source is gone")
    file(REMOVE ${file})
  endif()
endforeach()
