# Renders every score of tools/musicgen/scores again (MUSICGEN) into OUT and compares the
# result with the clip the repository holds: a score changed without its clip rendered again
# (or a generator change that alters the sound) fails here, naming the clip.
set(clips
  "menu_bckgr_loop|content/sound/Menu/menu_bckgr_loop.ogg"
  "start_quest_music|content/sound/Quests/start_quest_music.ogg"
  "page_slip|content/sound/Quests/page_slip.ogg"
  "award_sound|content/sound/Award/award_sound.ogg")
foreach(genre horror adventure fantasy historical drama fantastic other)
  list(APPEND clips "${genre}|backend/music/genres/${genre}.ogg")
endforeach()
file(MAKE_DIRECTORY "${OUT}")
foreach(clip IN LISTS clips)
  string(REPLACE "|" ";" pair "${clip}")
  list(GET pair 0 score)
  list(GET pair 1 committed)
  execute_process(COMMAND "${MUSICGEN}" "${SOURCE}/tools/musicgen/scores/${score}.score"
      "${OUT}/${score}.ogg"
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "musicgen failed on ${score}.score: ${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${score}.ogg"
      "${SOURCE}/${committed}" RESULT_VARIABLE differ)
  if(NOT differ STREQUAL "0")
    message(FATAL_ERROR "${committed} is not what ${score}.score renders to: "
      "run bash tools/musicgen/render.sh")
  endif()
endforeach()
