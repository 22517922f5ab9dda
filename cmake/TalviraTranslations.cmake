# Translations of the teachers' tools through Qt Linguist. The source texts in the code are
# English; <name>_ru.ts holds the Russian, built into the target's resources as
# :/i18n/<name>_ru.qm, where installTranslations() (src/i18n) finds it by the desktop's locale.
#
#   talvira_add_translations(TARGET <target> NAME <name> TS <name>_ru.ts SOURCES <files...>)
#
# adds <name>_lupdate, which refreshes the .ts from the sources, and the test i18n_<name>, which
# fails while an entry is unfinished or its source text is gone from the code, so a Russian
# teacher never sees an English text.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(_talvira_translations_check ${CMAKE_CURRENT_LIST_DIR}/TalviraTranslationsCheck.cmake)

function(talvira_add_translations)
  cmake_parse_arguments(arg "" "TARGET;NAME;TS" "SOURCES" ${ARGN})
  if(NOT arg_TARGET OR NOT arg_NAME OR NOT arg_TS OR NOT arg_SOURCES)
    message(FATAL_ERROR "talvira_add_translations needs TARGET, NAME, TS and SOURCES")
  endif()
  get_filename_component(_ts ${arg_TS} ABSOLUTE)
  get_filename_component(_ts_name ${_ts} NAME_WLE)
  if(NOT _ts_name MATCHES "^${arg_NAME}_[a-z][a-z]$")
    message(FATAL_ERROR "${arg_TS}: a translation of ${arg_NAME} is named ${arg_NAME}_<language>.ts")
  endif()
  set(_sources)
  foreach(_source IN LISTS arg_SOURCES)
    get_filename_component(_absolute ${_source} ABSOLUTE)
    list(APPEND _sources ${_absolute})
  endforeach()

  qt_add_lupdate(${arg_TARGET} TS_FILES ${_ts} SOURCES ${_sources} OPTIONS -no-obsolete -locations none)
  if(NOT arg_NAME STREQUAL arg_TARGET)
    add_custom_target(${arg_NAME}_lupdate DEPENDS ${arg_TARGET}_lupdate)
  endif()
  qt_add_lrelease(${arg_TARGET} TS_FILES ${_ts} QM_FILES_OUTPUT_VARIABLE _qm_files)
  qt_add_resources(${arg_TARGET} ${arg_TARGET}_translations PREFIX /i18n
                   BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${_qm_files})

  add_test(NAME i18n_${arg_NAME}
           COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DTS=${_ts}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/i18n-check-${arg_NAME}
                   "-DSOURCES=${_sources}" -P ${_talvira_translations_check})
  set_tests_properties(i18n_${arg_NAME} PROPERTIES LABELS quick)
endfunction()
