#include <memory>

#include <kestrovane/kestrovane.h>

#include "exports/module.h"
#include "identify/cutter_hpgl.h"

bool OutputCutterHPGLFile(const char* gerberPath, const char* hpglPath, int flashMode) {
    if (gerberPath == nullptr || hpglPath == nullptr)
        return false;
    kestrovane::Conversion& c = kestrovane::Module().conversion;
    std::unique_ptr<kestrovane::OutputFile> out;
    try {
        return kestrovane::OutputCutterHpgl(c, out, gerberPath, hpglPath, flashMode);
    } catch (...) {
        // No exception leaves the library; the files are closed as after any run.
        out.reset();
        c.input.InputFile.reset();
        return false;
    }
}
