package org.hexstars.jvmtest;

/** Frames of 1/60 s at which the front-end screens move on, from their timelines. */
final class ScreenTimes {
    private ScreenTimes() {}

    /** The loading pause of 0.5 s: the menu's cross-fade starts. */
    static final int MENU_ENTERS = 30;
    /** The cross-fade of 0.8 s. */
    static final int MENU_FADE = 48;
    /** From launch: the header's slide and pause, then the top button's wait and move; the score panel and sound switch are built. */
    static final int PANEL_SHOWS = MENU_ENTERS + 60 + 69;
    /** From the level intro's start (its scene enters as its 0.8 s transition begins): 2.5 s until the game scene. */
    static final int INTRO_HANDS_OVER = 150;
    /** A full board's deal: its last star lands after 3.0 s. */
    static final int FULL_DEAL = 180;
}
