#include "playwindow/roomfile.h"
