/*
 * Turns a format string and its arguments into one log entry by three calls in order: message,
 * place, level.
 */
#pragma once
// Log entries of the logic manager's units, all reported as "Source/Logic/Logic".
#include "qvrlog/Log.h"

// The do-while makes it one statement, so it can stand unbraced before an else.
#define LOGIC_LOG(level, ...)                                        \
  do {                                                               \
    ::qvrcore::InitError(__VA_ARGS__);                               \
    ::qvrcore::ErrorAddFileAndLine("Source/Logic/Logic", __LINE__);  \
    ::qvrcore::AddDebug##level();                                    \
  } while (0)
#define LOGIC_ERROR(...) LOGIC_LOG(Error, __VA_ARGS__)
#define LOGIC_WARNING(...) LOGIC_LOG(Warning, __VA_ARGS__)
#define LOGIC_INFO(...) LOGIC_LOG(Info, __VA_ARGS__)
