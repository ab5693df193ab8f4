#pragma once
// Child tags of the game scene, shared with its overlays and the HUD: overlays and temporary
// pictures are found and removed by them.

enum GameChildTag {
    Tag_Hint = 0,
    Tag_MissionCopy = 1,
    Tag_LineUpOverlay = 3,
    Tag_MoveOverlay = 4,
    // The HUD's live rating stars of a stage game: time (left), undos, moves (right).
    Tag_RatingStarTime = 10,
    Tag_RatingStarUndo = 11,
    Tag_RatingStarMove = 12,
    // The mission success mark of suit s has tag Tag_MissionSuccess + s.
    Tag_MissionSuccess = 50,
    Tag_ResultLayer = 60,
    Tag_LineUpMarker = 61,
    Tag_MoveMarker = 62,
    Tag_PauseLayer = 63,
    Tag_WarningLayer = 64,
    Tag_LostStrip = 65,
};
