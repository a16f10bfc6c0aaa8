# Assembles the sample game folder: cmake -DCOMMITTED=<sample/> -DGENERATED=<generated/>
# -DGAME=<game folder> -P AssembleSample.cmake. The folder is made anew each time, so a file
# removed from sample/ leaves it too; the generated files are laid over the committed ones.
file(REMOVE_RECURSE "${GAME}")
file(MAKE_DIRECTORY "${GAME}")
file(COPY "${COMMITTED}/" DESTINATION "${GAME}")
if(EXISTS "${GENERATED}")
  file(COPY "${GENERATED}/" DESTINATION "${GAME}")
endif()
