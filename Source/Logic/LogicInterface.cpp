/*
 * Defines the three window pointers, which are null at start.
 */
#include "Logic/LogicInterface.h"

ILogicMainMenu* gLogicMainMenu = nullptr;
ILogicMap* gLogicMap = nullptr;
ILogicDnevnik* gLogicDnevnik = nullptr;
