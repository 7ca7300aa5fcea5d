#include "ClMkTest.h"
