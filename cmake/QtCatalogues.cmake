# Qt's own catalogues (standard buttons and the like) for a program deployed
# with its own Qt: those of the host's Qt of the same version, since the files
# do not depend on the platform (Debian's qt6-translations-l10n).
set(TARVIK_QT_CATALOGUE_DIR /usr/share/qt6/translations CACHE PATH "Where the host's Qt keeps its catalogues")
file(GLOB TARVIK_QT_CATALOGUES ${TARVIK_QT_CATALOGUE_DIR}/qtbase_*.qm)
if(NOT TARVIK_QT_CATALOGUES)
  message(FATAL_ERROR "No Qt catalogues in ${TARVIK_QT_CATALOGUE_DIR} (scripts/setup installs them)")
endif()

# Copies the catalogues into dir after target is built.
function(tarvik_windows_translations target dir)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TARVIK_QT_CATALOGUES} ${dir} VERBATIM)
endfunction()
