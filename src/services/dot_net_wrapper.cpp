/*
 * Turns the line-based job text into a record: line one gives the board size, the others become
 * layer paths.
 */
#include "services/dot_net_wrapper.h"

#include "services/job_files.h"
#include "support/paths.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane::DotNetWrapper {

GbrJob GetGbrJob(const std::string& path) {
    GbrJob job;
    const std::string text = Morrowlet::GbrJob::GetGbrJobText(path);
    if (text.empty())
        return job;
    const std::vector<std::string> pieces = StringUtil::Split(text, '\n');
    // A job without layers, such as "100 80" alone, loses its size here too.
    if (pieces.size() < 2)
        return job;
    Scan(pieces[0], "%lf %lf", job.width, job.height);
    for (std::size_t i = 1; i < pieces.size(); ++i)
        job.files.push_back(full_path_name_based_on_model(pieces[i], path.c_str()));
    return job;
}

}  // namespace kestrovane::DotNetWrapper
