// The page's functions the host calls (declared in PageCalls.h). They reach the page through
// `Module.page` (page.js), so the module itself holds no page markup or policy.
mergeInto(LibraryManager.library, {
  $hexstarsText: function(text) {
    if (text === null || text === undefined) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
  },

  hexstars_storage_get__deps: ['$hexstarsText'],
  hexstars_storage_get: function(key) {
    try {
      return hexstarsText(window.localStorage.getItem(UTF8ToString(key)));
    } catch (error) {
      return 0;
    }
  },

  hexstars_storage_set: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (error) {
      return 0;
    }
  },

  hexstars_storage_keys__deps: ['$hexstarsText'],
  hexstars_storage_keys: function(prefix) {
    var wanted = UTF8ToString(prefix);
    var found = [];
    try {
      for (var i = 0; i < window.localStorage.length; ++i) {
        var key = window.localStorage.key(i);
        if (key !== null && key.startsWith(wanted) && key.indexOf('\n') < 0) found.push(key);
      }
    } catch (error) {
      return 0;
    }
    return hexstarsText(found.join('\n'));
  },

  hexstars_audio_play: function(path) {
    if (Module.page) Module.page.playEffect(UTF8ToString(path));
  },

  hexstars_audio_stop: function() {
    if (Module.page) Module.page.stopEffects();
  },

  hexstars_page_music_on: function() {
    return Module.page && Module.page.musicOn() ? 1 : 0;
  },

  hexstars_page_sound: function(on) {
    if (Module.page) Module.page.soundSwitched(on !== 0);
  },

  hexstars_page_summary: function(summary) {
    if (Module.page) Module.page.summary(UTF8ToString(summary));
  },

  hexstars_page_event: function(name) {
    if (Module.page) Module.page.event(UTF8ToString(name));
  },
});
