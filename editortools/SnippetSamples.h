#pragma once
// The sample snippets written into a newly created snippets folder: small complete VUVAR
// programs, each opening with comment lines that say what it shows.
#include <vector>

namespace qm {

struct SnippetSample {
    const char* fileName;
    std::vector<const char*> lines;  // written one by one, each followed by CR LF
};

// The samples in the order they are written.
const std::vector<SnippetSample>& SampleSnippets();

} // namespace qm
