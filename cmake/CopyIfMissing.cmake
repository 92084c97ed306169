# cmake -DFROM=a -DTO=b -P CopyIfMissing.cmake: copies a to b unless b exists.
if(NOT EXISTS "${TO}")
  file(COPY_FILE "${FROM}" "${TO}")
  message(STATUS "Made ${TO} from the default word list")
endif()
