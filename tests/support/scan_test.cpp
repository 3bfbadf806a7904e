#include "support/scan.h"

#include <gtest/gtest.h>
