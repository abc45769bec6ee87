/*
 * Defines the global pointer to the occupied rooms window, initially null.
 */
#include "reports/TCurrent_Situation.h"

TCurrent_Situation* TCurrent_Situation_Window = nullptr;
