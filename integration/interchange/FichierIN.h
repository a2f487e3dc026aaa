// The interchange file's line reader and writer live in the foundation library, so that the entry engine,
// which sits below this library, writes its export through the same writer.
#pragma once

#include "foundation/FichierIN.h"
