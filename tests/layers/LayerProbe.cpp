// A source compiled as one library of the core is: a header it may see, then one it may not.
#include VEMBRA_PROBE_ALLOWED
#include VEMBRA_PROBE_FORBIDDEN
