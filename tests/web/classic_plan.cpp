// Plans a classic game for the browser tests: reads the dump event of a dealt board (one JSON
// line, on standard input), lets the test solver plan the game with the game's own rules, and
// writes one JSON line per move: where to pick the card up and drop it (design units), the keys
// that make the move instead (driver words: "1".."8", "up", "enter"), how many cards move and
// how many automatic home moves follow. Exit 1 when there is no board or no plan.
#include <iostream>
#include <sstream>
#include <string>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include "e2e/DumpBoard.h"
#include "support/PlannedGame.h"

int main()
{
    std::string line, last;
    while (std::getline(std::cin, line))
        if (line.find("\"dump\"") != std::string::npos)
            last = line;
    Json::Value dump;
    Json::CharReaderBuilder reader;
    std::string error;
    std::istringstream in(last);
    board::Grid grid;
    if (last.empty() || !Json::parseFromStream(reader, in, &dump, &error) || !e2e::boardOf(dump, grid)) {
        std::cerr << "classic_plan: no dealt board in the input\n";
        return 1;
    }
    const solver::Plan plan = solver::solve(grid, solver::allKings(), 5000);
    if (!plan.solved) {
        std::cerr << "classic_plan: no plan within 5000 boards\n";
        return 1;
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    for (const solver::Move& m : plan.moves) {
        const e2e::Drag d = e2e::dragOf(m);
        Json::Value keys(Json::arrayValue);
        for (const std::string& line : planned::keyLines(grid, m))
            keys.append(line.substr(4)); // "key WORD"
        const int autoMoves = solver::applyMove(grid, m);
        Json::Value out(Json::objectValue);
        out["from"].append(d.from.x);
        out["from"].append(d.from.y);
        out["to"].append(d.to.x);
        out["to"].append(d.to.y);
        out["keys"] = keys;
        out["count"] = m.count;
        out["auto"] = autoMoves;
        out["text"] = m.text();
        std::cout << Json::writeString(writer, out) << "\n";
    }
    return 0;
}
