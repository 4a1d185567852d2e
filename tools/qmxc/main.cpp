/*
 * Hands every argument after the program name, with standard output and error, to qmxc::Run; its
 * result is the exit code.
 */
#include "qmxc.h"

int main(int argc, char** argv) {
    return qmxc::Run(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
