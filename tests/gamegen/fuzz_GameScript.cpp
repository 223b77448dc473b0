// The game script reader under inputs grown from the .gqs fixtures: no input may fault it, and
// every script it accepts must come back as the same game after it has been written out again.
#include "FuzzSupport.h"
#include "core/Ansi.h"
#include "gamegen/GameScript.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FileResult<Game> game = ReadGameScript(FromAnsi(fuzz::Bytes(data, size)));
    if (!game)
        return 0;
    const FileResult<Game> again = ReadGameScript(GameScriptText(*game));
    fuzz::Require(again && *again == *game, "a game script as written reads back as the same game");
    return 0;
}
