# Runs one fuzz target for MIROV_FUZZ_SECONDS (20 by default). New inputs go to the
# working corpus WORK/corpus, never to the checked-in seeds; a finding fails the run and
# leaves its input in WORK/.
if(DEFINED ENV{MIROV_FUZZ_SECONDS})
  set(seconds $ENV{MIROV_FUZZ_SECONDS})
else()
  set(seconds 20)
endif()
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${seconds} -timeout=10 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input that did it is in ${WORK}/")
endif()
