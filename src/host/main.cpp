// The command-line host: it stands in for the CAM viewer that loads the library. Each command fills
// a record, calls one export and prints what came back.

#include <CLI/CLI.hpp>

#include <kestrovane/kestrovane.h>

int main(int argc, char** argv) {
    CLI::App app{"Kestrovane: aperture lists and CAM files for a PCB CAM viewer"};
    app.require_subcommand(1);

    CLI::App* hello = app.add_subcommand("hello", "Call KestroVaneHelloWorld");
    hello->callback([] { KestroVaneHelloWorld(); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return 0;
}
