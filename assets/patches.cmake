# patches.dat: the instruments of the two tunes, taken from Debian's freepats, beside the game in the
# ready-to-run folder, where the library's DIGMID player finds it with no configuration.
set(PATCHSET_CONFIG /etc/timidity/freepats.cfg CACHE FILEPATH "timidity-style index of the GUS patch set the music plays on")

add_custom_command(
  OUTPUT ${RUN_DIR}/patches.dat
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/patches/mkpatches.sh ${RUN_DIR}/patches.dat ${PATCHSET_CONFIG}
          ${tunes_dir}/title.mid ${tunes_dir}/credits.mid
  DEPENDS ${tunes_dir}/title.mid ${tunes_dir}/credits.mid ${PROJECT_SOURCE_DIR}/tools/patches/mkpatches.sh
          ${PATCHSET_CONFIG}
  COMMENT "Building patches.dat"
  VERBATIM)
add_custom_target(patches ALL DEPENDS ${RUN_DIR}/patches.dat)
# The tunes come out of the data-file build; ordering the two targets keeps them from both running it.
add_dependencies(patches datafile)
