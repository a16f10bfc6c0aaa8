# Builds one test locale: cmake -DSOURCE=de_DE -DOUT=<folder>/de_DE.UTF-8 -P BuildTestLocale.cmake.
# A locale that cannot be built here is left out (whoever uses it checks that it loads).
execute_process(COMMAND localedef -i ${SOURCE} -f UTF-8 ${OUT} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(STATUS "The test locale ${SOURCE}.UTF-8 cannot be built here (localedef: ${result})")
endif()
