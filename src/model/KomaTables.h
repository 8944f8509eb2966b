// The tables of the accidental logic, indexed [system][symbol code].
#pragma once

#include <array>

#include "model/Codes.h"

using SystemRow = std::array<int, 10>;

// Koma value (tenths) that an accidental of each symbol code gets when created.
extern const std::array<SystemRow, SYSTEM_COUNT> KomaTable;
// Code a is chosen for a system when T[a + 1] <= k < T[a].
extern const std::array<std::array<int, 11>, SYSTEM_COUNT> KomaThresholds;
// A code chosen earlier stays while MIN <= k <= MAX.
extern const std::array<SystemRow, SYSTEM_COUNT> KomaMin;
extern const std::array<SystemRow, SYSTEM_COUNT> KomaMax;
