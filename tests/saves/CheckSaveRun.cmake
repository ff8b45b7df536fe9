# Runs the game (COMMAND, "|"-separated), expects exit code 0, then reads the save file SAVE
# (the JSON of IV_GAME_DATA.dat) and checks it:
#   EXPECT          "member=value" pairs separated by "&", a member written as its path in the
#                   record with "." between the parts ("user_prefs_data.NICK",
#                   "scenarios.0.quests.1.attempts");
#   GUID_FILE       a file for the player's USER_GUID, which must be a GUID in its 36-character
#                   form; GUID_CHECK says what to do with it: "record" writes it there, "same"
#                   and "different" compare it with the one recorded;
#   UNCHANGED       when ON, the save file must hold the same bytes after the run as before.
string(REPLACE "|" ";" command "${COMMAND}")
set(before "")
if(UNCHANGED AND EXISTS "${SAVE}")
  file(READ "${SAVE}" before)
endif()
execute_process(COMMAND ${command}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(shown "command: ${command}\nexit code: ${code}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT "${code}" STREQUAL "0")
  message(FATAL_ERROR "expected exit code 0\n${shown}")
endif()
if(NOT EXISTS "${SAVE}")
  message(FATAL_ERROR "the run left no save file ${SAVE}\n${shown}")
endif()
file(READ "${SAVE}" save)
if(UNCHANGED AND NOT "${save}" STREQUAL "${before}")
  message(FATAL_ERROR "the run changed the save file ${SAVE}\nbefore:\n${before}\nafter:\n${save}")
endif()

if(DEFINED EXPECT AND NOT "${EXPECT}" STREQUAL "")
  string(REPLACE "&" ";" pairs "${EXPECT}")
  foreach(pair IN LISTS pairs)
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} member)
    math(EXPR valueAt "${at} + 1")
    string(SUBSTRING "${pair}" ${valueAt} -1 expected)
    string(REPLACE "." ";" path "${member}")
    string(JSON seen ERROR_VARIABLE problem GET "${save}" ${path})
    if(problem)
      message(FATAL_ERROR "the save has no ${member}: ${problem}\n${save}")
    endif()
    if(NOT "${seen}" STREQUAL "${expected}")
      message(FATAL_ERROR "the save's ${member} is \"${seen}\", expected \"${expected}\"\n${save}")
    endif()
  endforeach()
endif()

if(DEFINED GUID_FILE)
  string(JSON guid GET "${save}" user_prefs_data USER_GUID)
  set(hex "[0-9a-f]")
  if(NOT guid MATCHES "^${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}$")
    message(FATAL_ERROR "the save's USER_GUID \"${guid}\" is no GUID in its 36-character form")
  endif()
  if(GUID_CHECK STREQUAL "record")
    file(WRITE "${GUID_FILE}" "${guid}")
  else()
    file(READ "${GUID_FILE}" recorded)
    if(GUID_CHECK STREQUAL "same" AND NOT guid STREQUAL recorded)
      message(FATAL_ERROR "the player's USER_GUID changed from ${recorded} to ${guid}")
    elseif(GUID_CHECK STREQUAL "different" AND guid STREQUAL recorded)
      message(FATAL_ERROR "a first start in another data folder has the same USER_GUID ${guid}")
    endif()
  endif()
endif()
