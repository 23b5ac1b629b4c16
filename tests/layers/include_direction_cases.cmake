# Runs include_direction.cmake on a tree of one file for each case below and fails when its verdict is not the
# case's: every include that goes up a layer, or across to a neighbour, is refused, and the same folders' includes
# that go down pass.
# Run as: cmake -DCHECK=<include_direction.cmake> -DWORK_DIR=<scratch folder> -P include_direction_cases.cmake

# verdict | the file | the line it holds
set(cases
  "refused|platform/os/x11/key_choice.cpp|#include \"platform/form.h\""
  "refused|platform/ini/ini_lines.cpp|#include \"platform/application.h\""
  "refused|platform/ini/ini_file.cpp|#include \"platform/os/x11/x11_alt_entry.h\""
  "refused|platform/os/file_io.cpp|#include \"platform/ini/ini_file.h\""
  "refused|platform/os/display.cpp|#include \"platform/text/code_pages.h\""
  "refused|platform/text/code_pages.cpp|#include \"platform/os/file_io.h\""
  "refused|platform/form.cpp|#include \"platform/ini/ini_file.h\""
  "refused|platform/form.cpp|#include \"platform/os/x11/x11_alt_entry.h\""
  "refused|platform/form.cpp|#include \"alt_keypad/alt_entry.h\""
  "refused|platform/form.cpp|#include \"form1/form1.h\""
  "refused|alt_keypad/alt_entry.cpp|#include \"platform/form.h\""
  "refused|alt_keypad/alt_entry.cpp|#include \"platform/os/x11/key_choice.h\""
  "refused|platform/qt/form_view.cpp|#include \"platform/win32/form_view.h\""
  "refused|platform/qt/form_view.cpp|#include \"platform/ini/ini_file.h\""
  "refused|platform/headless/headless_peers.cpp|#include \"form1/form1.h\""
  "refused|form1/form1.h|#include \"chart/chart_rows.h\""
  "refused|form1/form1.h|#include \"platform/qt/qt_backend.h\""
  "refused|chart/chart_rows.cpp|#include \"shell/program_main.h\""
  "refused|settings/settings_save.cpp|#include \"platform/os/x11/x11_alt_entry.h\""
  "refused|settings/settings_save.cpp|#include \"input_methods/ibus/alt_code_engine.h\""
  "refused|shell/program_main.cpp|#include \"input_methods/ibus/alt_code_engine.h\""
  "refused|input_methods/ibus/main.cpp|#include \"platform/form.h\""
  "refused|input_methods/ibus/main.cpp|#include \"input_methods/fcitx5/alt_code_module.h\""
  "refused|platform/gtk/gtk_backend.cpp|#include \"platform/form.h\""
  "refused|platform/form.cpp|#include <QWidget>"
  "refused|platform/os/file_io.cpp|#include <windows.h>"
  "refused|platform/qt/qt_backend.cpp|#include <X11/Xlib.h>"
  "refused|chart/chart_rows.cpp|#include <unistd.h>"
  "refused|input_methods/ibus/main.cpp|#include <unistd.h>"
  "passes|platform/ini/ini_file.cpp|#include \"platform/os/file_io.h\""
  "passes|platform/os/x11/grabbed_keys.h|#include \"alt_keypad/alt_entry.h\""
  "passes|alt_keypad/alt_code.cpp|#include \"platform/text/code_pages.h\""
  "passes|platform/display_text.cpp|#include \"platform/text/code_pages.h\""
  "passes|platform/qt/qt_backend.cpp|#include \"platform/os/x11/x11_alt_entry.h\""
  "passes|platform/qt/form_view.cpp|#include \"platform/form.h\""
  "passes|settings/settings_save.cpp|#include \"platform/ini/ini_file.h\""
  "passes|chart/chart_rows.cpp|#include \"options/language_texts.h\""
  "passes|shell/program_main.cpp|#include \"platform/qt/qt_backend.h\""
  "passes|input_methods/fcitx5/alt_code_module.cpp|#include \"alt_keypad/entry_key.h\""
  "passes|platform/os/file_io_win32.cpp|#include <windows.h>"
  "passes|platform/os/x11/x11_keyboard.cpp|#include <X11/Xlib.h>"
  "passes|platform/os/x11/keyboard_watchdog.cpp|#include <unistd.h>")

set(wrong "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 verdict)
  list(GET fields 1 file)
  list(GET fields 2 line)
  math(EXPR index "${index} + 1")
  set(tree ${WORK_DIR}/case_${index})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE told)
  if(result EQUAL 0)
    set(found passes)
  elseif(told MATCHES "  ${file}: ")
    set(found refused)
  else()
    set(found "refused without naming the file: ${told}")
  endif()
  if(NOT found STREQUAL verdict)
    string(APPEND wrong "  ${file}: ${line}: ${found}, should be ${verdict}\n")
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()

if(wrong)
  message(FATAL_ERROR "The include check's verdicts:\n${wrong}")
endif()
