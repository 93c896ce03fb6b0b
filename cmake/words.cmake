# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogs: compiled beside the media in the build tree, installed under share/locale, and
# a target (flumox-pot) that rebuilds the template from the code and merges it into each.
find_program(MSGFMT msgfmt REQUIRED)
find_program(XGETTEXT xgettext)
find_program(MSGMERGE msgmerge)

file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS FLUMOX_LANGUAGES REGEX "^[^#]")
# A language added to the list is compiled and drawn by the next build, without a new cmake run.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)
set(FLUMOX_CATALOGS)
foreach(lang ${FLUMOX_LANGUAGES})
  set(po ${PROJECT_SOURCE_DIR}/po/${lang}.po)
  set(mo ${FLUMOX_OUTPUT_DIR}/locale/${lang}/LC_MESSAGES/flumox.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FLUMOX_OUTPUT_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND FLUMOX_CATALOGS ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(flumox_catalogs ALL DEPENDS ${FLUMOX_CATALOGS})

# gettext's own rules for what a metainfo file says to the reader.
find_file(FLUMOX_METAINFO_ITS metainfo.its PATHS /usr/share/gettext/its /usr/share/gettext-0.21/its)
if(XGETTEXT AND MSGMERGE AND FLUMOX_METAINFO_ITS)
  set(merges)
  foreach(lang ${FLUMOX_LANGUAGES})
    list(APPEND merges COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching
         ${PROJECT_SOURCE_DIR}/po/${lang}.po ${PROJECT_SOURCE_DIR}/po/flumox.pot)
  endforeach()
  add_custom_target(flumox-pot
    COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --keyword=_ --keyword=N_ --keyword=WordsN:1,2
            --keyword=NN_:1,2 --add-comments=TRANSLATORS: --package-name=Flumox --msgid-bugs-address=
                    --sort-by-file --directory=${PROJECT_SOURCE_DIR} --files-from=po/POTFILES
            --output=${PROJECT_SOURCE_DIR}/po/flumox.pot
    COMMAND ${XGETTEXT} --join-existing --language=Desktop --output=po/flumox.pot desktop/flumox.desktop
    COMMAND ${XGETTEXT} --join-existing --its=${FLUMOX_METAINFO_ITS} --output=po/flumox.pot
            desktop/flumox.metainfo.xml.in
    ${merges}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
endif()
