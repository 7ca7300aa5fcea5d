#include "MainMod.h"
