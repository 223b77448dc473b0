#pragma once
// A file system in memory for the installer programs' steps: files by full path with a content,
// paths that refuse to be written or deleted, and a log of what was copied and removed.
#include "installer/FileSteps.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm::test {

struct FakeFileSystem : FileSystem {
    std::map<std::string, std::string> files;  // path -> content
    std::set<std::string> locked;              // paths that can be neither written nor deleted
    std::vector<std::string> log;

    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    bool Copy(const std::string& source, const std::string& target, bool replace) override
    {
        if (!files.count(source) || locked.count(target) || (!replace && files.count(target)))
            return false;
        files[target] = files[source];
        log.push_back("copy " + source + " > " + target);
        return true;
    }
    bool Delete(const std::string& path) override
    {
        if (locked.count(path) || !files.erase(path))
            return false;
        log.push_back("delete " + path);
        return true;
    }
    bool RemoveFolder(const std::string& path) override
    {
        for (const auto& [file, content] : files)
            if (file.rfind(path + "\\", 0) == 0)
                return false;
        log.push_back("rmdir " + path);
        return true;
    }

    // The paths of the files under `folder`, without the folder.
    std::set<std::string> In(const std::string& folder) const
    {
        std::set<std::string> names;
        for (const auto& [file, content] : files)
            if (file.rfind(folder + "\\", 0) == 0)
                names.insert(file.substr(folder.size() + 1));
        return names;
    }
};

} // namespace qm::test
