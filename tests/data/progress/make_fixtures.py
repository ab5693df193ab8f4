#!/usr/bin/env python3
"""Writes the saved-game fixtures: one valid game and one file per kind of damage.

The valid game has card i (suit i // 13, number i % 13) in column i % 8, row i // 8 + 1,
except that two cards went to reserve cells 0 and 1, as its two undo records say.
Run from this folder: python3 make_fixtures.py
"""
import copy
import plistlib


def valid_game():
    board = {(c, r): (-1, -1) for c in range(8) for r in range(20)}
    for i in range(52):
        board[(i % 8, i // 8 + 1)] = (i // 13, i % 13)
    # Card 47 (suit 3, number 8) from column 7 row 6 to reserve cell 0,
    # card 46 (suit 3, number 7) from column 6 row 6 to reserve cell 1.
    board[(0, 0)], board[(7, 6)] = board[(7, 6)], (-1, -1)
    board[(1, 0)], board[(6, 6)] = board[(6, 6)], (-1, -1)
    undo = [(["3,8,0,0"], ["-1,-1,7,6"]), (["3,7,1,0"], ["-1,-1,6,6"])]
    return board, undo


def to_dict(board, undo, time="321", undonumber="1", undocount=None):
    d = {"card[%d][%d]" % key: "%d,%d" % value for key, value in board.items()}
    for k, (a, b) in enumerate(undo):
        d["undoInfoA[%d]" % k] = list(a)
        d["undoInfoB[%d]" % k] = list(b)
    d["undocount"] = str(len(undo) if undocount is None else undocount)
    d["timecount"] = time
    d["undonumber"] = undonumber
    return d


def write(name, d):
    with open(name, "wb") as f:
        plistlib.dump(d, f)


def main():
    board, undo = valid_game()
    write("saved_valid.plist", to_dict(board, undo))

    def spoiled(name, change_board=None, change_undo=None, **kw):
        b, u = copy.deepcopy(board), copy.deepcopy(undo)
        if change_board:
            change_board(b)
        if change_undo:
            change_undo(u)
        write(name, to_dict(b, u, **kw))

    spoiled("saved_cell_out_of_range.plist", lambda b: b.__setitem__((2, 3), (2, 13)))
    spoiled("saved_card_twice.plist", lambda b: b.__setitem__((2, 0), b[(0, 1)]))
    spoiled("saved_card_missing.plist", lambda b: b.__setitem__((0, 7), (-1, -1)))
    spoiled("saved_column_gap.plist", lambda b: (b.__setitem__((3, 9), b[(3, 2)]), b.__setitem__((3, 2), (-1, -1))))
    spoiled("saved_wrong_home_suit.plist", lambda b: (b.__setitem__((5, 0), b[(0, 7)]), b.__setitem__((0, 7), (-1, -1))))
    spoiled("saved_undo_slot_outside.plist", change_undo=lambda u: u.__setitem__(1, (["3,7,1,20"], ["-1,-1,6,6"])))
    spoiled("saved_undo_unequal_lists.plist",
            change_undo=lambda u: u.__setitem__(0, (["3,8,0,0", "3,7,1,0"], ["-1,-1,7,6"])))
    spoiled("saved_undo_card_out_of_range.plist", change_undo=lambda u: u.__setitem__(0, (["9,8,0,0"], ["-1,-1,7,6"])))
    spoiled("saved_undo_count_too_high.plist", undocount="3")
    # Record 0 names a card that is not in reserve cell 0: undoing it would put that card twice.
    spoiled("saved_undo_history_mismatch.plist", change_undo=lambda u: u.__setitem__(0, (["2,5,0,0"], ["-1,-1,7,6"])))
    d = to_dict(board, undo)
    del d["card[4][11]"]
    write("saved_missing_cell.plist", d)
    with open("saved_not_a_plist.plist", "w") as f:
        f.write("<?xml version=\"1.0\"?><plist><dict><key>timecount</key><string>3")


if __name__ == "__main__":
    main()
