// The snippet reader under snippet files grown from a small one: nothing may fault it, and a
// snippet written back unchanged reads as the same snippet.
#include "FuzzSupport.h"
#include "editortools/SnippetStore.h"

using namespace qm;

QM_FUZZ_START(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::InputFile(QStringLiteral("snippet"), data, size);
    const FileResult<QString> snippet = ReadSnippet(path);
    fuzz::Require(bool(snippet), "a snippet file reads");
    fuzz::Require(bool(WriteSnippet(path, *snippet)), "a snippet writes");
    const FileResult<QString> again = ReadSnippet(path);
    fuzz::Require(again && *again == *snippet, "a snippet as written reads back the same");
    return 0;
}
