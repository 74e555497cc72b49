#pragma once
// The program's entry: parses the command line and runs the chosen loop.
namespace ff {
int RunApp(int argc, char** argv);
}
