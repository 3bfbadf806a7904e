#include "support/scan.h"
