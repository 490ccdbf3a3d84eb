// A unit of a tree whose files include each other in a circle.
#include "fcs/Alpha.h"

#include "fcs/Beta.h"
