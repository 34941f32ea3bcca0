/*
 * Holds the command prefix, normal at start, and the port event mask.
 */
#include "tool/unit_state.h"

uint8_t CmdPrefix = NormalPrefix;
uint32_t CommEventMask = 0;
