#pragma once
// The file work of the installer programs as a list of steps, run against a file system. Every step
// whose failure counts as an error is noted with a line naming it.
#include <string>
#include <vector>

namespace qm {

enum class FileStepKind {
    Move,              // copy Source over Target, then delete Source; only a failed copy is an error
    MoveUnlessPresent, // the same, but a Target that exists already is kept and Source stays
    Delete,            // delete Source; a missing file is a failure too
    DeleteIfPresent,   // delete Source when it exists; failing is no error
    DeleteIfMoved,     // delete Source when an earlier step's copy of it stands at its target; failing is no error
    RemoveFolder,      // remove the folder Source when it is empty; failing is no error
    LeaveAlone,        // Source is not removed because it lies outside what the step list may touch
};

struct FileStep {
    FileStepKind Kind;
    std::string Source;
    std::string Target = {};
};

// What the steps work on; the installer programs pass the platform's file functions.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Copy(const std::string& source, const std::string& target, bool replace) = 0;
    virtual bool Delete(const std::string& path) = 0;
    virtual bool RemoveFolder(const std::string& path) = 0;
};

struct FileStepReport {
    std::vector<std::string> Failures;  // one line per failed step, in step order
    std::vector<bool> Placed;           // per step: a move whose copy now stands at its target
};

[[nodiscard]] FileStepReport RunFileSteps(const std::vector<FileStep>& steps, FileSystem& files);

} // namespace qm
