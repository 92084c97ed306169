# Installing Quorvel as a desktop game (FHS layout, freedesktop and AppStream
# conventions). The build tree keeps working as it is: everything here only
# adds targets and install rules. The Debian package (debian/) installs the
# same files with the programs in games/ and the data in share/games/quorvel.
include(GNUInstallDirs)

set(QUORVEL_APP_ID org.quorvel.Quorvel)
set(QUORVEL_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/quorvel
    CACHE STRING "Folder of the pictures, sounds, help and shipped words, under the prefix")
option(QUORVEL_INSTALL_LICENSE "Install LICENSE into the documentation folder" ON)

# The program finds its installed data relative to its own folder, so a prefix
# can be moved or chosen at install time.
file(RELATIVE_PATH qv_data_from_bin /root/${CMAKE_INSTALL_BINDIR} /root/${QUORVEL_DATA_SUBDIR})
target_compile_definitions(qv_core PRIVATE QUORVEL_DATA_FROM_BIN="${qv_data_from_bin}")
target_compile_definitions(quorvel PRIVATE QUORVEL_VERSION="${PROJECT_VERSION}"
                                           QUORVEL_APP_ID="${QUORVEL_APP_ID}")

# --- The player's word list in bin/ --------------------------------------------
# Made from the shipped list only when missing (the editor keeps the player's
# words in it); reset-words puts the default list back on purpose.
add_custom_target(quorvel_words ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${QUORVEL_SHIPPED_WORDS} -DTO=${QUORVEL_BIN_DIR}/Quorvel.dat
          -P ${CMAKE_CURRENT_LIST_DIR}/CopyIfMissing.cmake
  VERBATIM)
add_dependencies(quorvel_words quorvel_assets)
add_dependencies(quorvel quorvel_words)
add_custom_target(reset-words
  COMMAND ${CMAKE_COMMAND} -E copy ${QUORVEL_SHIPPED_WORDS} ${QUORVEL_BIN_DIR}/Quorvel.dat
  COMMENT "Putting the default word list back into ${QUORVEL_BIN_DIR}"
  VERBATIM)
add_dependencies(reset-words quorvel_assets)

# --- Desktop entry, metainfo, icons, man page ----------------------------------
# The desktop entry and the man page name the installed paths, which are known
# only at install time (`cmake --install --prefix` may choose another prefix):
# InstallConfigured.cmake fills them in then. The copies made here, with the
# configured prefix, are the ones the tests validate.
set(qv_desktop_dir ${CMAKE_BINARY_DIR}/desktop)
set(qv_desktop_file ${qv_desktop_dir}/${QUORVEL_APP_ID}.desktop)
set(qv_metainfo_file ${qv_desktop_dir}/${QUORVEL_APP_ID}.metainfo.xml)
set(QUORVEL_INSTALL_BINDIR ${CMAKE_INSTALL_FULL_BINDIR})
set(QUORVEL_INSTALL_DATADIR ${CMAKE_INSTALL_PREFIX}/${QUORVEL_DATA_SUBDIR})
configure_file(${CMAKE_SOURCE_DIR}/data/quorvel.desktop.in ${qv_desktop_file} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/quorvel.metainfo.xml.in ${qv_metainfo_file} @ONLY)

# qv_install_configured(<template> <destination under the prefix> <installed name>)
function(qv_install_configured template destination name)
  install(CODE "
    execute_process(
      COMMAND \"${CMAKE_COMMAND}\" \"-DTEMPLATE=${template}\"
              \"-DOUT=${qv_desktop_dir}/installed/${name}\"
              \"-DPREFIX=\${CMAKE_INSTALL_PREFIX}\" \"-DBINDIR=${CMAKE_INSTALL_BINDIR}\"
              \"-DDATADIR=${QUORVEL_DATA_SUBDIR}\" -DAPP_ID=${QUORVEL_APP_ID}
              -DVERSION=${PROJECT_VERSION}
              -P \"${CMAKE_SOURCE_DIR}/cmake/InstallConfigured.cmake\"
      RESULT_VARIABLE qv_result)
    if(NOT qv_result EQUAL 0)
      message(FATAL_ERROR \"Could not fill in ${name} for the install\")
    endif()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE
         FILES \"${qv_desktop_dir}/installed/${name}\")")
endfunction()

# The PNG sizes are rendered from the scalable icon by the game's own code.
add_executable(quorvel_icongen ${CMAKE_SOURCE_DIR}/tools/icongen/main.cpp
                               ${CMAKE_SOURCE_DIR}/src/ui/artwork.cpp)
set_target_properties(quorvel_icongen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_include_directories(quorvel_icongen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quorvel_icongen PRIVATE Qt6::Gui Qt6::Svg quorvel_warnings)
qt_add_resources(quorvel_icongen "icons" PREFIX "/icons" BASE ${CMAKE_SOURCE_DIR}/data/icons
                 FILES ${CMAKE_SOURCE_DIR}/data/icons/quorvel.svg)
set(qv_icon_dir ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/icons/icons.stamp
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:quorvel_icongen> ${qv_icon_dir} ${QUORVEL_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/icons/icons.stamp
  DEPENDS quorvel_icongen ${CMAKE_SOURCE_DIR}/data/icons/quorvel.svg
  COMMENT "Rendering the program icon for the icon theme")
add_custom_target(quorvel_icons ALL DEPENDS ${CMAKE_BINARY_DIR}/icons/icons.stamp)

# Everything an install needs, without the tests and benchmarks.
add_custom_target(quorvel_dist)
add_dependencies(quorvel_dist quorvel quorvel-words quorvel_assets quorvel_icons)

# --- Install rules ---------------------------------------------------------------
# `cmake --install` must not build the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(qv_data_files ${QUORVEL_SHIPPED_WORDS})
# Each language's list, assets/words.<language>.txt, is shipped beside the
# default one as Quorvel.<language>.dat, and the default (English) one also as
# Quorvel.en.dat; a first run copies the player's, else the English one.
file(GLOB qv_language_lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/words.*.txt)
get_filename_component(qv_shipped_dir ${QUORVEL_SHIPPED_WORDS} DIRECTORY)
get_filename_component(qv_shipped_base ${QUORVEL_SHIPPED_WORDS} NAME_WLE)
get_filename_component(qv_shipped_ext ${QUORVEL_SHIPPED_WORDS} LAST_EXT)
set(qv_shipped_languages en)
foreach(list ${qv_language_lists})
  get_filename_component(name ${list} NAME)
  string(REGEX REPLACE "^words\\.(.*)\\.txt$" "\\1" language ${name})
  list(APPEND qv_shipped_languages ${language})
endforeach()
foreach(language ${qv_shipped_languages})
  list(APPEND qv_data_files ${qv_shipped_dir}/${qv_shipped_base}.${language}${qv_shipped_ext})
endforeach()
# The help page, English and one per language (assets/Quorvelhlp.<language>.html).
file(GLOB qv_help_pages CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
     ${CMAKE_SOURCE_DIR}/assets/Quorvelhlp.*.html)
foreach(name WIN.WAV UHOH.WAV LOSE.WAV Quorvelhlp.html ${qv_help_pages})
  list(APPEND qv_data_files ${QUORVEL_BIN_DIR}/${name})
endforeach()
foreach(stage RANGE 0 10)
  if(stage EQUAL 0)
    set(base quorvel0)
    set(ext bmp)
  else()
    set(base Quorvel${stage})
    set(ext Bmp)
  endif()
  list(APPEND qv_data_files ${QUORVEL_BIN_DIR}/${base}.${ext} ${QUORVEL_BIN_DIR}/${base}@2x.${ext})
endforeach()
install(FILES ${qv_data_files} DESTINATION ${QUORVEL_DATA_SUBDIR})
qv_install_configured(${CMAKE_SOURCE_DIR}/data/quorvel.desktop.in
                      ${CMAKE_INSTALL_DATADIR}/applications ${QUORVEL_APP_ID}.desktop)
install(FILES ${qv_metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${qv_icon_dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/quorvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUORVEL_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/quorvel-symbolic.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps
        RENAME ${QUORVEL_APP_ID}-symbolic.svg)
qv_install_configured(${CMAKE_SOURCE_DIR}/data/quorvel.6 ${CMAKE_INSTALL_MANDIR}/man6 quorvel.6)
if(QUORVEL_INSTALL_LICENSE)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel)
endif()

# --- Checks run by the test suite where the tools are installed -----------------
if(BUILD_TESTING)
  find_program(QV_DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(QV_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_validates COMMAND ${QV_DESKTOP_FILE_VALIDATE} ${qv_desktop_file})
  endif()
  find_program(QV_APPSTREAMCLI appstreamcli)
  if(QV_APPSTREAMCLI)
    add_test(NAME metainfo_validates
             COMMAND ${QV_APPSTREAMCLI} validate --no-net ${qv_metainfo_file})
  endif()
  # The tests' own installed prefixes follow the layout configured here.
  target_compile_definitions(qv_testsupport PUBLIC
    QUORVEL_INSTALL_BINDIR_REL="${CMAKE_INSTALL_BINDIR}"
    QUORVEL_INSTALL_DATADIR_REL="${QUORVEL_DATA_SUBDIR}")
  # Installs into a temporary prefix, starts the installed program there and
  # takes the install away again.
  add_test(NAME install_and_start
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_and_start.sh
                   ${CMAKE_BINARY_DIR} ${QUORVEL_APP_ID} ${CMAKE_INSTALL_BINDIR}
                   ${QUORVEL_DATA_SUBDIR} ${QUORVEL_INSTALL_LICENSE})
  set_tests_properties(install_and_start PROPERTIES TIMEOUT 120)
  # The package's version is the program's own (quorvel --version).
  add_test(NAME debian_version_is_the_program_version
           COMMAND sh -c "head -n 1 '${CMAKE_SOURCE_DIR}/debian/changelog' | grep -q '^quorvel (${PROJECT_VERSION}[)-]'")
endif()
