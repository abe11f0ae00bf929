# Runs the benchmark program BENCH twice: as it is, when it must end with 0, and with a
# wrong answer planted in every check (BREVANTA_BENCH_PLANT_WRONG_ANSWER), when it must
# end with 1 and name each benchmark that failed.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${BENCH} --benchmark_min_time=0.001 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run with right answers ended with ${rc}:\n${out}\n${err}")
endif()
set(ENV{BREVANTA_BENCH_PLANT_WRONG_ANSWER} 1)
execute_process(COMMAND ${BENCH} --benchmark_min_time=0.001 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the run with a planted wrong answer ended with ${rc}:\n${out}\n${err}")
endif()
if(NOT err MATCHES "2 benchmark\\(s\\) failed" OR NOT err MATCHES "BM_ReadFivePageResult: lines read: 216 where 215")
  message(FATAL_ERROR "the failed run does not name its failures:\n${out}\n${err}")
endif()
