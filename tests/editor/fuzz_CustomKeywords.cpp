// The reader of the custom keywords file under files grown from a small one: the file's keywords
// join the colouring list, which then colours the file's own bytes as code. Nothing may fault.
#include "FuzzSupport.h"
#include "core/Ansi.h"
#include "core/Globals.h"
#include "editor/KeywordTables.h"
#include "editor/VuvarLexer.h"

#include <vector>

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    DataFolder = fuzz::RunFolder().path();
    BuildKeywordLists();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString fixedKeywords = LexerKeywords;
    LexerKeywords = fixedKeywords;
    fuzz::InputFile(kKeywordsFile, data, size);
    LoadCustomKeywords();
    const KeywordSet keywords(ToAnsi(LexerKeywords).toStdString());
    std::vector<char> styles(size);
    StyleVuvarText(reinterpret_cast<const char*>(data), qsizetype(size), keywords, styles.data());
    return 0;
}
