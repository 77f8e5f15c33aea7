#pragma once

// The page's functions the host calls, written in JavaScript (PageLibrary.js) and linked into
// the module. Strings are UTF-8; a returned string is allocated with malloc and freed by the
// caller.
extern "C" {
// localStorage: the value or null; 1 when stored, 0 when refused; every key with the prefix,
// one a line.
char* hexstars_storage_get(const char* key);
int hexstars_storage_set(const char* key, const char* value);
char* hexstars_storage_keys(const char* prefix);

// Web Audio: plays the effect at the asset path once (decoded on its first play); stops all.
void hexstars_audio_play(const char* path);
void hexstars_audio_stop();

// The page's music switch (1 on), and telling the page the game's switch changed.
int hexstars_page_music_on();
void hexstars_page_sound(int on);
// What the screen shows now, for the page's live region: "screen|score|level|target".
void hexstars_page_summary(const char* summary);
// Tells the page: "moreGame", "about", "exitGame", "storageFull", "noWebGL" or "firstFrame".
void hexstars_page_event(const char* name);
}
