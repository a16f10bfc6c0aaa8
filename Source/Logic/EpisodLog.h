#pragma once
// Log entries of the episode's units, all reported as "Source/Logic/BaseEpisod".
#include "qvrlog/Log.h"

#define EPISOD_LOG(level, ...)                                           \
  do {                                                                   \
    ::qvrcore::InitError(__VA_ARGS__);                                   \
    ::qvrcore::ErrorAddFileAndLine("Source/Logic/BaseEpisod", __LINE__); \
    ::qvrcore::AddDebug##level();                                        \
  } while (0)
#define EPISOD_ERROR(...) EPISOD_LOG(Error, __VA_ARGS__)
