/*
 * Prints one fixed greeting line to standard output, nothing more.
 */
#include <cstdio>

#include <kestrovane/kestrovane.h>

void KestroVaneHelloWorld() {
    std::fputs("KestroVane: Hello World!\n", stdout);
}
