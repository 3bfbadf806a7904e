// Asks one Yes/No question through the library's message box and prints the answer on standard
// output. The window tests run it with a DISPLAY that nobody answers: it must neither abort nor
// wait, and must answer No.

#include <cstdio>

#include "platform/message_box.h"

int main() {
    const bool yes = kestrovane::AskYesNo("Overwrite the environment file?", "Overwrite");
    std::printf("answer: %s\n", yes ? "Yes" : "No");
    return 0;
}
