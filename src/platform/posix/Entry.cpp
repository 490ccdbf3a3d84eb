// The program's entry on POSIX: the arguments are bytes already, handed on as they are.
#include "platform/ProgramEntry.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    return vembra::ProgramMain(arguments);
}
