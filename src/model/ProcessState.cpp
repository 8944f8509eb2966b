/*
 * Defines the published globals; both structs start at their member defaults.
 */
#include "model/ProcessState.h"

PublishedSettings g_published;
Metrics g_metrics;
int g_firstX = 0;
sGrup* g_activeGroup = nullptr;
