// A unit of a tree whose files include each other in a circle.
#include "fcs/Beta.h"

#include "fcs/Alpha.h"
