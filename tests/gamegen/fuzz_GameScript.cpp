// The game script reader under inputs grown from the .gqs fixtures: no input may fault it, and
// every script it accepts must come back as the same game after it has been written out again.
#include "FuzzSupport.h"
#include "core/Ansi.h"
#include "gamegen/GameScript.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Game game;
    if (!ReadGameScript(FromAnsi(fuzz::Bytes(data, size)), game))
        return 0;
    Game again;
    fuzz::Require(ReadGameScript(GameScriptText(game), again) && again == game,
                  "a game script as written reads back as the same game");
    return 0;
}
