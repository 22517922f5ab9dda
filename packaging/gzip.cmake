# cmake -DIN=FILE -DOUT=FILE.gz -P gzip.cmake
# Compresses as Debian's packaging tools do: best compression, and neither the file's name
# nor its time in the header (-n), so that the same sources give the same package.
execute_process(COMMAND gzip -9 -n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip ${IN}: ${_result}")
endif()
