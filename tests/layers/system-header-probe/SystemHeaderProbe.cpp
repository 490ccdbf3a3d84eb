// A file as the system-header check must refuse it: a standard header, then a system one.
#include <string>
#include <unistd.h>
