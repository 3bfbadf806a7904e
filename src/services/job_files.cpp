#include "services/job_files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/input_stream.h"
#include "platform/native_path.h"

namespace kestrovane::Morrowlet {

namespace {

// A job file lists a few dozen files; one this large is something else.
constexpr std::uint64_t LargestJobFile = std::uint64_t{16} << 20;

using nlohmann::json;

// The whole file, or nothing when it cannot be read or is larger than a job file gets.
bool ReadWholeFile(const std::string& path, std::string& text) {
    const std::unique_ptr<InputStream> stream = InputStream::Open(NativePath(path));
    if (!stream || stream->Size() > LargestJobFile)
        return false;
    text.reserve(static_cast<std::size_t>(stream->Size()));
    for (int byte = stream->Get(); byte >= 0; byte = stream->Get())
        text += static_cast<char>(byte);
    return !stream->Failed();
}

// A size of the board: a positive number, else 0 (not stated).
double SizeValue(const json& size, const char* axis) {
    const auto it = size.find(axis);
    if (it == size.end() || !it->is_number())
        return 0;
    const double value = it->get<double>();
    return std::isfinite(value) && value > 0 ? value : 0;
}

// A path that a line of the text can carry, and that a file name could be.
bool IsListablePath(const std::string& path) {
    return !path.empty() && path.find_first_of(std::string("\r\n\"\0", 4)) == std::string::npos;
}

}  // namespace

std::string GbrJob::GetGbrJobText(const std::string& path) {
    try {
        std::string content;
        if (path.empty() || !ReadWholeFile(path, content))
            return {};
        const json job = json::parse(content, nullptr, false);
        if (job.is_discarded() || !job.is_object())
            return {};
        double width = 0;
        double height = 0;
        const auto general = job.find("GeneralSpecs");
        if (general != job.end() && general->is_object()) {
            const auto size = general->find("Size");
            if (size != general->end() && size->is_object()) {
                width = SizeValue(*size, "X");
                height = SizeValue(*size, "Y");
            }
        }
        std::string text = fmt::format("{} {}", width, height);
        const auto files = job.find("FilesAttributes");
        if (files != job.end() && files->is_array()) {
            for (const json& file : *files) {
                if (!file.is_object())
                    continue;
                const auto name = file.find("Path");
                if (name == file.end() || !name->is_string())
                    continue;
                const std::string& layer = name->get_ref<const std::string&>();
                if (IsListablePath(layer))
                    text.append("\n").append(layer);
            }
        }
        return text;
    } catch (...) {
        return {};
    }
}

}  // namespace kestrovane::Morrowlet
