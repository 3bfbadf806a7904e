#include "identify/job_files.h"

#include <algorithm>
#include <set>
#include <string>

#include "identify/import_settings.h"
#include "services/dot_net_wrapper.h"
#include "support/paths.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {}  // namespace

void ApplyGerberJobFile(IMPORT_SCAN_CONTEXT& context, std::size_t jobIndex) {
    std::vector<CFileInfo>& results = context.m_results;
    if (results.size() < 2 || jobIndex >= results.size())
        return;
    const DotNetWrapper::GbrJob job = DotNetWrapper::GetGbrJob(results[jobIndex].m_fileName);
    std::set<std::string> listed;
    for (const std::string& file : job.files)
        listed.insert(UpperCased(FileNamePart(std::string_view(file))));
    bool allListed = true;
    for (std::size_t i = 0; i < results.size() && allListed; ++i) {
        if (i != jobIndex && listed.count(UpperCased(results[i].m_fileName)) == 0)
            allListed = false;
    }
    if (allListed) {
        CFileInfo jobRecord = std::move(results[jobIndex]);
        results.clear();
        results.push_back(std::move(jobRecord));
    } else {
        results.erase(results.begin() + static_cast<std::ptrdiff_t>(jobIndex));
    }
}

}  // namespace kestrovane
