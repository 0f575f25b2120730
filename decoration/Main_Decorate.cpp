#include "decoration/Main_Decorate.h"

int Main_Decorate::sub_value = 0;
int Main_Decorate::grid_value = 0;
