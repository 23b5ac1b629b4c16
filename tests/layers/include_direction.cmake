# Fails when a file includes a folder that its own folder's row below does not name: a folder sees its own files and
# the folders below it on the map (docs/architecture.md), never one above, and a folder the map does not name fails
# whatever it includes. Also fails on a Qt header outside the Qt backend, a Windows header outside the Win32 backend
# and the files named *_win32, an X11 header outside the X11 services, and a POSIX system header outside the
# operating system services and the backends. Nothing outside an input method includes it.
# Run as: cmake -DSOURCE_DIR=<src> -P include_direction.cmake

# Each folder, from the bottom of the map up, and what it may include besides itself.
set(layer "platform/|platform/text/|platform/os/|platform/ini/")
set(places
  "platform/text/ :"
  "platform/os/ :"
  "alt_keypad/ : platform/text/"
  "platform/ini/ : platform/os/"
  "platform/os/x11/ : alt_keypad/|platform/text/|platform/os/"
  "platform/ : platform/text/|platform/os/"
  "platform/(qt|win32|headless)/ : platform/|platform/text/|platform/os/|platform/os/x11/"
  "form1/ : ${layer}"
  "(chart|options|settings)/ : ${layer}|form1/|chart/|options/|settings/"
  "shell/ : .*"
  "input_methods/(ibus|fcitx5)/ : alt_keypad/|platform/text/")
set(windows_headers "windows|windowsx|commctrl|uxtheme|shlobj|shellapi|winuser|winbase|winreg|knownfolders|aclapi|sddl")
set(posix_headers "unistd|fcntl|dirent|sys/[a-z_]+|signal|pwd|grp|poll|pthread|dlfcn|termios")

# allowed_includes(<folder> <out>): the pattern of the folders that a file of <folder> may include, or "" for a
# folder the map does not name.
function(allowed_includes folder out)
  foreach(row IN LISTS places)
    string(REGEX MATCH "^([^ ]+) :(.*)$" row "${row}")
    set(place "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" below)
    if(folder MATCHES "^(${place})$")
      if(below STREQUAL "")
        set(${out} "${folder}" PARENT_SCOPE)
      else()
        set(${out} "${folder}|${below}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  get_filename_component(folder "${source}" DIRECTORY)
  string(APPEND folder "/")
  allowed_includes("${folder}" allowed)
  if(allowed STREQUAL "")
    string(APPEND faults "  ${source}: a folder that the map does not name\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include [\"<]")
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include \"([^\"]*/)[^/\"]*\"")
      set(included "${CMAKE_MATCH_1}")
      # The input methods are programs of their own: nothing else includes them, the shell neither.
      if(NOT included MATCHES "^(${allowed})$" OR
          (included MATCHES "^input_methods/" AND NOT included STREQUAL folder))
        string(APPEND faults "  ${source}: ${line}\n")
      endif()
    elseif(line MATCHES "^#include <Q" AND NOT folder STREQUAL "platform/qt/")
      string(APPEND faults "  ${source}: ${line}\n")
    elseif(line MATCHES "^#include <(${windows_headers})\\.h>" AND NOT source MATCHES "^platform/win32/|_win32\\.(h|cpp)$")
      string(APPEND faults "  ${source}: ${line}\n")
    elseif(line MATCHES "^#include <(X11|xcb)/" AND NOT folder STREQUAL "platform/os/x11/")
      string(APPEND faults "  ${source}: ${line}\n")
    elseif(line MATCHES "^#include <(${posix_headers})\\.h>" AND
        NOT folder MATCHES "^platform/(os|os/x11|qt|headless|win32)/$")
      string(APPEND faults "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers (docs/architecture.md):\n${faults}")
endif()
