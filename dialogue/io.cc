#include "dialogue/io.h"
