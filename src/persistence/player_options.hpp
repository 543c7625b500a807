#pragma once
// The player's options that sound reads: the music volume and whether the
// announcer is muted. One set per engine; the options menu and their file come
// with the persistence work.

struct PlayerOptions {
    float musicVolume = 0.6f;  // 0 to 1
    bool suppressAnnouncer = false;

    static PlayerOptions& Instance();
};
