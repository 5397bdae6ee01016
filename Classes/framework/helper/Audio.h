// Audio: the game's one door to sound. It keeps the player's music and sound switches in
// the settings store, plays, preloads and stops effects only while sound is on, plays the
// click of every wired button, and plays numbered sequences ("keep effects") whose number
// climbs with each play and starts again after a pause: the line-clear sound climbs
// "audio/blockExplode0.mp3" to 4 while clears follow within 9 s. The game registers no
// background music, so the music operations only keep their switch.
//
// It sits between the game and the engine's AudioEngine and settings store.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

// The two switches in the settings store (bools, default on).
inline constexpr const char* kKeyMusic = "music";
inline constexpr const char* kKeySound = "sound";

class Audio {
public:
    // What playEffect gives when sound is off.
    static constexpr unsigned kNotPlayed = std::numeric_limits<unsigned>::max();

    // One numbered sequence.
    struct AudioKeep {
        std::string pattern; // printf pattern with one integer
        int first = 0;
        int last = 0;
        int current = 0;
        // Seconds; a longer gap starts again at first. 0 or less wraps instead.
        int window = 0;
        int64_t lastPlay = 0; // seconds since local midnight
    };

    static Audio* getInstance();
    static void purgeInstance();

    // Reads both switches again and forgets the registered files.
    virtual void init();
    virtual void initClickFile(const std::string& file) { mClickFile = file; }
    virtual void initMusicFile(const std::string& file) { mMusicFile = file; }
    // A second registration under a key replaces the first.
    virtual void initKeepFile(const std::string& key, const std::string& pattern, int first, int last,
                              int window);

    virtual bool getMusicCanPlay() { return mMusicCanPlay; }
    virtual bool getSoundCanPlay() { return mSoundCanPlay; }
    // Both write the store only when the value changes.
    virtual void setMusicCanPlay(bool on);
    virtual void setSoundCanPlay(bool on);

    virtual void pauseBackgroundMusic();
    virtual void resumeBackgroundMusic();
    virtual void playMusic(const std::string& file, bool loop);
    // The effect's id, or kNotPlayed with sound off.
    virtual unsigned playEffect(const std::string& file, bool loop = false);
    virtual void stopEffect(unsigned id);
    virtual void stopAllEffects();
    virtual void preloadEffect(const std::string& file);
    virtual void playClickEffect();
    // The sequence's next file; it advances with sound off too. Unknown keys do nothing.
    virtual void playKeepEffect(const std::string& key);

    virtual ~Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

private:
    Audio();

    bool mMusicCanPlay = true;
    bool mSoundCanPlay = true;
    bool mMusicStarted = false;
    std::string mClickFile;
    std::string mMusicFile;
    std::map<std::string, std::unique_ptr<AudioKeep>> mKeepEffects;
};
