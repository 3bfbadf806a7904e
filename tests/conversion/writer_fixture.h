#pragma once

// A conversion that writes its environment file and error file into a folder of its own, which is
// also the current folder while a test runs (macro files go there).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "platform/output_file.h"
#include "support/app.h"

namespace kestrovane::testing {

class WriterTest : public ::testing::Test {
  protected:
    WriterTest() : previousFolder_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.path());
        c.out.OutputFile = OutputFile::Open(EnvironmentPath());
        c.errors.ErrorOutputFile = OutputFile::Open(ErrorPath());
        // Most tests look at records alone: the header counts as written and the question of
        // mapping unrecognised shapes as answered Yes.
        c.out.CurrentGerberFormat.written = 1;
        c.emit.MapQuestionAsked = 1;
        c.emit.MapUnrecognized = 1;
        c.out.ApertureFilePath = "C:\\JOB\\ART.APR";
    }
    ~WriterTest() override { std::filesystem::current_path(previousFolder_); }

    std::string EnvironmentPath() const { return (dir.path() / "__wtmp__.env").string(); }
    std::string ErrorPath() const { return (dir.path() / "errors.err").string(); }

    // What the environment file holds so far, its CR LF line ends read as '\n'.
    std::string Written() { return Lines(c.out.OutputFile, EnvironmentPath()); }
    // The error blocks written so far.
    std::string Errors() { return Lines(c.errors.ErrorOutputFile, ErrorPath()); }
    // A file of the folder, CR LF read as '\n'.
    std::string FileText(const std::filesystem::path& relative) const {
        return WithoutCr(TempFolder::Read(dir.path() / relative));
    }

    // The aperture of the next record.
    Aperture& Set(std::uint32_t dcode, double x, double y = 0, double z = 0, const char* word = "") {
        Aperture& a = c.out.CurrentAperture;
        a.dcode = dcode;
        a.x = x;
        a.y = y;
        a.z = z;
        std::strncpy(a.shapeWord, word, sizeof a.shapeWord - 1);
        a.shapeWord[sizeof a.shapeWord - 1] = '\0';
        return a;
    }
    void SetLine(std::string_view line) {
        const std::size_t n = std::min(line.size(), sizeof c.input.InputLine - 1);
        std::memcpy(c.input.InputLine, line.data(), n);
        c.input.InputLine[n] = '\0';
    }

    static std::string WithoutCr(std::string text) {
        std::erase(text, '\r');
        return text;
    }

    TempFolder dir;
    CKestrovaneApp app;
    Conversion c{app};

  private:
    static std::string Lines(std::unique_ptr<OutputFile>& file, const std::string& path) {
        if (file)
            file->Flush();
        return WithoutCr(TempFolder::Read(path));
    }

    std::filesystem::path previousFolder_;
};

}  // namespace kestrovane::testing
