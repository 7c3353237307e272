# Every test program that can reach a page render gets a Qt application (offscreen), as the program
# itself always has one: the renderer measures fonts, and Qt aborts the process when fonts are asked
# for with no QGuiApplication. "Can reach" is read off the link graph: a test program whose libraries
# lead to vorel_report. Programs of the Qt front end's tests (vorel_qt_testing) make their own
# QApplication and are left alone.
#
# vorel_add_test records each test program in the global property VOREL_TEST_TARGETS;
# vorel_give_tests_their_application() runs once every target is declared.

# The targets `target` links, directly or through other targets, in `out`.
function(_vorel_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(libs "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(l IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(TARGET ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vorel_give_tests_their_application)
  get_property(tests GLOBAL PROPERTY VOREL_TEST_TARGETS)
  foreach(t IN LISTS tests)
    _vorel_link_closure(${t} closure)
    if("vorel_report" IN_LIST closure AND NOT "vorel_qt_testing" IN_LIST closure)
      target_sources(${t} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/qt_application.cpp)
    endif()
  endforeach()
endfunction()
