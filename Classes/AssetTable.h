#pragma once

// Every asset file the game can ask for, relative to the asset root, and the sizes of the
// pictures whose size the layout depends on. The game, the asset generator and the asset test
// share this one table, so a picture renamed or resized in one place fails in the others.

namespace hexstars {

// The font of every label the game shows.
inline constexpr const char* kLabelFont = "fonts/Marker Felt.ttf";
// A star of colour code c (1-5) is "pic/s<c>.png"; highlighted (selected), "pic/s<c>B.png".
inline constexpr const char* kStarPicture = "pic/s%d.png";
inline constexpr const char* kHighlightedStarPicture = "pic/s%dB.png";

// Asset paths as the game names them (case matters: "sound/win.WAV" and "sound/win.mp3" are two
// files). The star pictures "pic/s%d.png" are listed expanded, with their highlighted "B" set.
inline constexpr const char* kAssetPaths[] = {
    kLabelFont,
    "fonts/DejaVuSans.ttf",
    "strings.xml",

    "pic/about.png",
    "pic/about1.png",
    "pic/amazing.png",
    "pic/arrow.png",
    "pic/biankuang.png",
    "pic/blink1.png",
    "pic/defenbar.png",
    "pic/excellent.png",
    "pic/exitgame.png",
    "pic/exitgame1.png",
    "pic/fail.png",
    "pic/fire.png",
    "pic/ggsuccess.png",
    "pic/good.png",
    "pic/great.png",
    "pic/guoguan.png",
    "pic/hui.png",
    "pic/img_light.png",
    "pic/insteadBk.png",
    "pic/labano.png",
    "pic/labaok.png",
    "pic/level.png",
    "pic/mainbackS.png",
    "pic/mainbackbottom.png",
    "pic/maxrecord.png",
    "pic/maxscore.png",
    "pic/moregame.png",
    "pic/moregame1.png",
    "pic/ms.png",
    "pic/newgame.png",
    "pic/newgame_p.png",
    "pic/pack1.png",
    "pic/pack2.png",
    "pic/pack3.png",
    "pic/packtangle.png",
    "pic/resdraw.png",
    "pic/resume.png",
    "pic/resume2.png",
    "pic/resume_p.png",
    "pic/s1.png",
    "pic/s2.png",
    "pic/s3.png",
    "pic/s4.png",
    "pic/s5.png",
    "pic/s1B.png",
    "pic/s2B.png",
    "pic/s3B.png",
    "pic/s4B.png",
    "pic/s5B.png",
    "pic/snow.png",
    "pic/sp1.png",
    "pic/sp2.png",
    "pic/sp3.png",
    "pic/sp4.png",
    "pic/sp5.png",
    "pic/stars.png",
    "pic/target.png",
    "pic/unbelieveable.png",
    "pic/win.png",

    // Desktop additions: the colour-blind-safe glyph tiles and tutorial cards, the keyboard
    // cursor and focus frame, the outline of a hinted group, the veil of a hovered one.
    "pic/g1.png",
    "pic/g2.png",
    "pic/g3.png",
    "pic/g4.png",
    "pic/g5.png",
    "pic/g1B.png",
    "pic/g2B.png",
    "pic/g3B.png",
    "pic/g4B.png",
    "pic/g5B.png",
    "pic/pack2g.png",
    "pic/pack3g.png",
    "pic/cursor.png",
    "pic/outline.png",
    "pic/glow.png",
    "pic/focus.png",

    "sound/EffectPraise.mp3",
    "sound/bee.wav",
    "sound/broken.mp3",
    "sound/button.mp3",
    "sound/cat.mp3",
    "sound/changekind.wav",
    "sound/fire.mp3",
    "sound/gameover2.wav",
    "sound/good_1.mp3",
    "sound/good_2.mp3",
    "sound/good_3.mp3",
    "sound/good_4.mp3",
    "sound/good_5.mp3",
    "sound/light1.mp3",
    "sound/light2.mp3",
    "sound/light3.mp3",
    "sound/light4.mp3",
    "sound/select2.mp3",
    "sound/stageclear.mp3",
    "sound/win.WAV",
    "sound/win.mp3",
};

// The keys of "strings.xml" the game reads.
inline constexpr const char* kStringKeys[] = {"guanka", "mubiao", "blocks", "points", "bonus", "warning", "info"};

// Size in pixels of a picture the layout places by its size.
struct PictureSize {
    const char* path;
    int width;
    int height;
};

// Star tiles, cell frame and row caps match the board's hexagon (circumradius 24: 41.6 x 48,
// with a little room for the glow rim); the top bar's plates put their labels at fixed points.
inline constexpr PictureSize kPictureSizes[] = {
    {"pic/s1.png", 44, 48},
    {"pic/s2.png", 44, 48},
    {"pic/s3.png", 44, 48},
    {"pic/s4.png", 44, 48},
    {"pic/s5.png", 44, 48},
    {"pic/s1B.png", 44, 48},
    {"pic/s2B.png", 44, 48},
    {"pic/s3B.png", 44, 48},
    {"pic/s4B.png", 44, 48},
    {"pic/s5B.png", 44, 48},
    {"pic/g1.png", 44, 48},
    {"pic/g2.png", 44, 48},
    {"pic/g3.png", 44, 48},
    {"pic/g4.png", 44, 48},
    {"pic/g5.png", 44, 48},
    {"pic/g1B.png", 44, 48},
    {"pic/g2B.png", 44, 48},
    {"pic/g3B.png", 44, 48},
    {"pic/g4B.png", 44, 48},
    {"pic/g5B.png", 44, 48},
    {"pic/cursor.png", 44, 48},
    {"pic/outline.png", 44, 48},
    {"pic/glow.png", 44, 48},
    {"pic/biankuang.png", 44, 48},
    {"pic/hui.png", 44, 48},

    {"pic/mainbackS.png", 480, 800},
    {"pic/mainbackbottom.png", 480, 200},

    {"pic/maxrecord.png", 90, 28},
    {"pic/maxscore.png", 256, 28},
    {"pic/guoguan.png", 480, 34},
    {"pic/level.png", 120, 28},
    {"pic/target.png", 130, 28},
    {"pic/defenbar.png", 234, 28},
    {"pic/insteadBk.png", 420, 110},
    {"pic/packtangle.png", 120, 70},

    {"pic/ms.png", 56, 56},
    {"pic/resdraw.png", 56, 56},
    {"pic/labaok.png", 40, 40},
    {"pic/labano.png", 40, 40},
    {"pic/moregame.png", 72, 72},
    {"pic/moregame1.png", 72, 72},
    {"pic/about.png", 72, 72},
    {"pic/about1.png", 72, 72},

    {"pic/newgame.png", 220, 64},
    {"pic/newgame_p.png", 220, 64},
    {"pic/resume.png", 220, 64},
    {"pic/resume_p.png", 220, 64},
    {"pic/resume2.png", 220, 64},
    {"pic/exitgame.png", 220, 64},
    {"pic/exitgame1.png", 220, 64},

    {"pic/ggsuccess.png", 120, 60},
    {"pic/arrow.png", 60, 80},
    {"pic/stars.png", 32, 32},
};

}  // namespace hexstars
