/*
 * Runs the steps in order against the given file system, adding a failure line for each failed
 * step and recording for each step whether a move placed its copy. DeleteIfMoved steps read that
 * record, so they act only on moves listed before them.
 */
#include "installer/FileSteps.h"

namespace qm {

FileStepReport RunFileSteps(const std::vector<FileStep>& steps, FileSystem& files)
{
    FileStepReport report;
    // Whether an earlier step's copy of `source` stands at its target.
    const auto moved = [&](const std::string& source) {
        // Placed gains one entry per finished step, so entry i belongs to steps[i].
        for (std::size_t i = 0; i < report.Placed.size(); ++i)
            if (report.Placed[i] && steps[i].Source == source)
                return true;
        return false;
    };
    for (const auto& step : steps) {
        bool placed = false;
        switch (step.Kind) {
        case FileStepKind::MoveUnlessPresent:
            if (files.Exists(step.Target))
                break;
            [[fallthrough]];
        case FileStepKind::Move:
            // A plain Move replaces an existing target. MoveUnlessPresent gets here only when the
            // target is absent, so it copies without replacing.
            placed = files.Copy(step.Source, step.Target, step.Kind == FileStepKind::Move);
            // Source is deleted only after a successful copy; a failed delete is ignored, and
            // Placed stays true.
            if (!placed)
                report.Failures.push_back("Could not copy " + step.Source + " to " + step.Target);
            else
                static_cast<void>(files.Delete(step.Source));
            break;
        case FileStepKind::Delete:
            if (!files.Delete(step.Source))
                report.Failures.push_back("Could not delete " + step.Source);
            break;
        case FileStepKind::DeleteIfMoved:
            if (!moved(step.Source))
                break;
            [[fallthrough]];
        case FileStepKind::DeleteIfPresent:
            if (files.Exists(step.Source))
                static_cast<void>(files.Delete(step.Source));
            break;
        case FileStepKind::RemoveFolder:
            files.RemoveFolder(step.Source);
            break;
        case FileStepKind::LeaveAlone:
            report.Failures.push_back("Left in place: " + step.Source);
            break;
        }
        report.Placed.push_back(placed);
    }
    return report;
}

} // namespace qm
