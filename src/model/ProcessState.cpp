#include "model/ProcessState.h"

PublishedSettings g_published;
