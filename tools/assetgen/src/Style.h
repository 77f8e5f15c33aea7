/*
 * Supplies ready-made panel and text styles as plain values, so pictures that use them share one
 * look. Each function builds a fresh style from constants or its argument and touches no shared
 * state, so a caller may change the result freely.
 */
#pragma once

#include "tools/assetgen/src/Draw.h"

// The shared look: night-glass plates with a blue rim, gold accents and white lettering with
// a dark outline.
namespace assetgen::style {

inline PanelStyle nightGlass() {
    return {rgb255(62, 78, 178), rgb255(22, 26, 86), rgb255(150, 185, 255), 1.6, 0.38, 1.0};
}

inline PanelStyle gold() {
    return {rgb255(255, 226, 122), rgb255(226, 140, 26), rgb255(255, 246, 205), 1.6, 0.45, 1.0};
}

inline PanelStyle button(Rgb base) {
    return {lighter(base, 0.18), darker(base, 0.38), lighter(base, 0.65), 2.0, 0.42, 1.0};
}

inline TextStyle caption(double size) {
    TextStyle t;
    t.size = size;
    t.fillTop = {1, 1, 1};
    t.fillBottom = rgb255(214, 228, 255);
    t.outline = rgb255(16, 20, 64);
    t.outlineWidth = 2;
    return t;
}

// Outline, glow and shadow grow with the letters: size 50 gives an outline of 4, a glow radius of
// 11 + 2 = 13 and a shadow offset of 2.5.
inline TextStyle goldLetters(double size) {
    TextStyle t;
    t.size = size;
    t.fillTop = rgb255(255, 250, 205);
    t.fillBottom = rgb255(255, 184, 36);
    t.outline = rgb255(92, 36, 8);
    t.outlineWidth = size * 0.08;
    t.glow = rgb255(255, 208, 90);
    t.glowRadius = static_cast<int>(size * 0.22) + 2;
    t.glowAlpha = 0.7;
    t.shadowOffset = size * 0.05;
    t.shadowAlpha = 0.5;
    return t;
}

}  // namespace assetgen::style
