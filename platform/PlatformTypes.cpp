#include "platform/PlatformTypes.h"

void RegisterPlatformTypes() {}
