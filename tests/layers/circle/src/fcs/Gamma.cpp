// A unit that includes a circle without lying on it.
#include "fcs/Alpha.h"
