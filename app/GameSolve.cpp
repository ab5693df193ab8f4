/*
 * Finds the game layer on the running scene, runs the board solver on its grid and solve targets,
 * and copies the verdict and each move into plain strings and integers.
 */
#include "app/GameSolve.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/VarnelGameScene.h"
#include "game/board/BoardSolver.h"

namespace {

const char* kindWord(board::SolveMoveKind kind)
{
    switch (kind) {
    case board::SolveMoveKind::OntoCard:
        return "onto";
    case board::SolveMoveKind::IntoEmptyColumn:
        return "empty";
    case board::SolveMoveKind::ToReserveCell:
        return "reserve";
    case board::SolveMoveKind::ToHomeCell:
        return "home";
    }
    // Reached only by a value outside the four kinds, since the switch has no default.
    return "onto";
}

VarnelGameScene* runningGame()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    // Only direct children are searched: a game layer nested deeper would count as no game and
    // leave the verdict at "none".
    for (eng::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<VarnelGameScene*>(child))
            return game;
    return nullptr;
}

} // namespace

GameSolveReport solveRunningGame()
{
    GameSolveReport report;
    VarnelGameScene* game = runningGame();
    if (!game)
        return report;
    const board::SolveResult r = board::solveBoard(game->grid(), game->solveTargets());
    report.verdict = board::solveVerdictText(r.verdict);
    for (const board::SolveMove& m : r.line)
        report.moves.push_back({kindWord(m.kind), m.fromColumn, m.fromRow, m.count, m.toColumn, m.toRow});
    return report;
}
