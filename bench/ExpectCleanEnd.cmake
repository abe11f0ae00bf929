# Runs the benchmark program BENCH on the benchmarks FILTER names, with no X display: it
# must end with 0 (a program whose benchmarks logged a user in ends as the program ends),
# show the benchmark that needs a display (SKIPPED) as skipped, not as an error, and,
# with a wrong answer planted in every check, end with 1.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{DISPLAY} "")
execute_process(COMMAND ${BENCH} --benchmark_filter=${FILTER} --benchmark_min_time=0.001
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run ended with ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "${SKIPPED}[^ ]* +skipped: no display")
  message(FATAL_ERROR "${SKIPPED} is not shown as skipped:\n${out}\n${err}")
endif()
set(ENV{BREVANTA_BENCH_PLANT_WRONG_ANSWER} 1)
execute_process(COMMAND ${BENCH} --benchmark_filter=${FILTER} --benchmark_min_time=0.001
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the run with a planted wrong answer ended with ${rc}:\n${out}\n${err}")
endif()
