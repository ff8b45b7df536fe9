# Runs the game (COMMAND, "|"-separated), expects exit code 0, then reads the save file SAVE
# (the JSON of IV_GAME_DATA.dat) and checks it; without COMMAND only the files are checked
# (after a run that a driver ended itself):
#   SAVE            the save file; a name with "*" is the one file that matches it, leaving
#                   out backups (".bak") and saves set aside (".damaged"), so an account save
#                   "IV_GAME_DATA.dat_*" is found whatever its account's player id;
#   EXPECT          "member=value" pairs separated by "&", a member written as its path in the
#                   record with "." between the parts ("user_prefs_data.NICK",
#                   "scenarios.0.quests.1.attempts"); "!member" when the record must not
#                   have it ("!scenarios.0.quests.1");
#   GUID_FILE       a file for the player's USER_GUID, which must be a GUID in its 36-character
#                   form; GUID_CHECK says what to do with it: "record" writes it there, "same"
#                   and "different" compare it with the one recorded;
#   UNCHANGED       when ON, the save file must hold the same bytes after the run as before;
#   FILE_1..FILE_4  more JSON files to check (names as SAVE's), each with its EXPECT_1..
#                   EXPECT_4 pairs (the cloud copy, the local preferences);
#   SAME_AS_SAVE    a file (named as SAVE is) that must hold the very bytes of the save: the
#                   cloud copy of an account's save;
#   ABSENT          "|"-separated names (with "*" as SAVE's, backups included) of which no
#                   file may be left.

# The one file that NAME stands for; fails when there is none or more than one (with what
# the run showed, when there was a run).
function(resolve name out)
  if(NOT "${name}" MATCHES "\\*")
    set(${out} "${name}" PARENT_SCOPE)
    return()
  endif()
  file(GLOB found "${name}")
  list(FILTER found EXCLUDE REGEX "\\.(bak|damaged)$")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${name} should match one file, it matches ${count}: ${found}\n${shown}")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Checks the "member=value" and "!member" pairs of PAIRS in the JSON file FILE.
function(check_json file pairs)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "there is no file ${file} to check")
  endif()
  file(READ "${file}" json)
  string(REPLACE "&" ";" pairs "${pairs}")
  foreach(pair IN LISTS pairs)
    if(pair MATCHES "^!(.*)$")
      string(REPLACE "." ";" path "${CMAKE_MATCH_1}")
      string(JSON seen ERROR_VARIABLE problem GET "${json}" ${path})
      if(NOT problem)
        message(FATAL_ERROR "${file} has ${CMAKE_MATCH_1}, it should not: ${seen}\n${json}")
      endif()
      continue()
    endif()
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} member)
    math(EXPR valueAt "${at} + 1")
    string(SUBSTRING "${pair}" ${valueAt} -1 expected)
    string(REPLACE "." ";" path "${member}")
    string(JSON seen ERROR_VARIABLE problem GET "${json}" ${path})
    if(problem)
      message(FATAL_ERROR "${file} has no ${member}: ${problem}\n${json}")
    endif()
    if(NOT "${seen}" STREQUAL "${expected}")
      message(FATAL_ERROR "${file}: ${member} is \"${seen}\", expected \"${expected}\"\n${json}")
    endif()
  endforeach()
endfunction()

set(before "")
if(UNCHANGED AND EXISTS "${SAVE}")
  file(READ "${SAVE}" before)
endif()
set(shown "")
if(DEFINED COMMAND)
  string(REPLACE "|" ";" command "${COMMAND}")
  execute_process(COMMAND ${command}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(shown "command: ${command}\nexit code: ${code}\nstdout:\n${out}\nstderr:\n${err}")
  if(NOT "${code}" STREQUAL "0")
    message(FATAL_ERROR "expected exit code 0\n${shown}")
  endif()
endif()
resolve("${SAVE}" save_file)
if(NOT EXISTS "${save_file}")
  message(FATAL_ERROR "the run left no save file ${save_file}\n${shown}")
endif()
file(READ "${save_file}" save)
if(UNCHANGED AND NOT "${save}" STREQUAL "${before}")
  message(FATAL_ERROR "the run changed the save file ${save_file}\nbefore:\n${before}\nafter:\n${save}")
endif()

if(DEFINED EXPECT AND NOT "${EXPECT}" STREQUAL "")
  check_json("${save_file}" "${EXPECT}")
endif()

foreach(k RANGE 1 4)
  if(DEFINED FILE_${k})
    resolve("${FILE_${k}}" other)
    check_json("${other}" "${EXPECT_${k}}")
  endif()
endforeach()

if(DEFINED SAME_AS_SAVE)
  resolve("${SAME_AS_SAVE}" copy)
  if(NOT EXISTS "${copy}")
    message(FATAL_ERROR "there is no ${copy} to hold the save ${save_file}")
  endif()
  file(READ "${copy}" copied)
  if(NOT "${copied}" STREQUAL "${save}")
    message(FATAL_ERROR "${copy} does not hold the save ${save_file}\nsave:\n${save}\n${copy}:\n${copied}")
  endif()
endif()

if(DEFINED ABSENT)
  string(REPLACE "|" ";" absent "${ABSENT}")
  foreach(name IN LISTS absent)
    file(GLOB left "${name}")
    if(left)
      message(FATAL_ERROR "no file ${name} should be left, there is ${left}")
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
      message(FATAL_ERROR "the save's USER_GUID ${guid} is the one recorded; it should be another player's")
    endif()
  endif()
endif()
