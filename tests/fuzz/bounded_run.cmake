# One bounded fuzz run: a fresh copy of the seed corpus (libFuzzer adds
# what it finds to its first corpus directory, which must never be the
# source tree), a fixed seed so that a failure in CI replays the same way,
# and any crashing input kept beside the copy.
#   cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DRUNS=N -P bounded_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/artifacts)
file(COPY ${SEEDS}/ DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -artifact_prefix=${WORK}/artifacts/ -print_final_stats=1
          ${WORK}/corpus
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}); the input is in ${WORK}/artifacts")
endif()
