# fincalc_host_option(<option> <what> <missing>)
#
# Declares the cache option <option> (AUTO, ON or OFF) for the host <what>
# and sets <option>_BUILD in the caller's scope to whether it is built.
# <missing> lists what the host needs and this build lacks, empty when
# nothing is missing. AUTO builds the host when nothing is missing and says
# what is otherwise; ON stops the configuration when something is missing;
# OFF leaves the host out.
function(fincalc_host_option option what missing)
  set(${option} AUTO CACHE STRING "Build ${what} (AUTO, ON or OFF)")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
  string(REPLACE ";" ", " missing_text "${missing}")
  set(build FALSE)
  if(${option} STREQUAL "OFF")
    message(STATUS "fincalc: ${what} is not built (${option}=OFF)")
  elseif(missing_text)
    if(${option} STREQUAL "ON")
      message(FATAL_ERROR "${option} is ON, but ${what} needs ${missing_text}")
    endif()
    message(STATUS "fincalc: ${what} is not built; it needs ${missing_text}")
  else()
    set(build TRUE)
  endif()
  set(${option}_BUILD ${build} PARENT_SCOPE)
endfunction()
