/*
 * A single object, made on first use, stands between its callers and AudioEngine and starts music
 * or effects only while the matching switch is on. The switches are read from UserDefault at
 * construction and written back when they change. Numbered sequences first work out their file and
 * then go through playEffect, so the sound switch is checked in one place and the count moves on
 * even in silence. The click, music and sequence files have to be registered before they can be
 * heard.
 */
#include "framework/helper/Audio.h"

#include <ctime>

#include "audio/AudioEngine.h"
#include "core/Clock.h"
#include "framework/helper/qvlib.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace {

Audio* gInstance = nullptr;

// For example, 14:05:09 gives 50400 + 300 + 9 = 50709.
int64_t secondsSinceMidnight()
{
    const std::tm local = Clock::localTime();
    return int64_t{local.tm_hour} * 3600 + int64_t{local.tm_min} * 60 + local.tm_sec;
}

} // namespace

Audio* Audio::getInstance()
{
    if (!gInstance)
        gInstance = new Audio();
    return gInstance;
}

// The next getInstance builds a new object that reads the switches again; its click file, music
// file and sequences must be registered anew.
void Audio::purgeInstance()
{
    delete gInstance;
    gInstance = nullptr;
}

Audio::Audio()
{
    init();
}

void Audio::init()
{
    const UserDefault& store = UserDefault::getInstance();
    mMusicCanPlay = store.getBoolForKey(kKeyMusic, true);
    mSoundCanPlay = store.getBoolForKey(kKeySound, true);
    mMusicStarted = false;
    mClickFile.clear();
    mMusicFile.clear();
}

void Audio::initKeepFile(const std::string& key, const std::string& pattern, int first, int last, int window)
{
    auto keep = std::make_unique<AudioKeep>();
    keep->pattern = pattern;
    keep->first = first;
    keep->last = last;
    keep->current = first;
    keep->window = window;
    mKeepEffects[key] = std::move(keep);
}

void Audio::setMusicCanPlay(bool on)
{
    if (on == mMusicCanPlay)
        return;
    // Set before the calls below, because resumeBackgroundMusic checks this member and would do
    // nothing while it is still false.
    mMusicCanPlay = on;
    if (!on) {
        pauseBackgroundMusic();
    } else if (mMusicStarted) {
        resumeBackgroundMusic();
    } else {
        // Nothing has been played yet, so there is nothing to resume: the registered file, if
        // there is one, starts from its beginning and loops.
        mMusicStarted = true;
        if (!mMusicFile.empty())
            AudioEngine::getInstance().playBackgroundMusic(mMusicFile, true);
    }
    UserDefault::getInstance().setBoolForKey(kKeyMusic, on);
}

void Audio::setSoundCanPlay(bool on)
{
    if (on == mSoundCanPlay)
        return;
    mSoundCanPlay = on;
    UserDefault::getInstance().setBoolForKey(kKeySound, on);
}

void Audio::pauseBackgroundMusic()
{
    AudioEngine::getInstance().pauseBackgroundMusic();
}

void Audio::resumeBackgroundMusic()
{
    if (mMusicCanPlay)
        AudioEngine::getInstance().resumeBackgroundMusic();
}

void Audio::playMusic(const std::string& file, bool loop)
{
    if (!mMusicCanPlay)
        return;
    mMusicStarted = true;
    AudioEngine& engine = AudioEngine::getInstance();
    engine.stopBackgroundMusic();
    engine.playBackgroundMusic(file, loop);
}

unsigned Audio::playEffect(const std::string& file, bool loop)
{
    if (!mSoundCanPlay)
        return kNotPlayed;
    return AudioEngine::getInstance().playEffect(file, loop, 1.f, 0.f, 1.f);
}

void Audio::stopEffect(unsigned id)
{
    // An id of 0 is ignored, which covers a caller whose id member was never filled.
    if (id != 0 && mSoundCanPlay)
        AudioEngine::getInstance().stopEffect(id);
}

void Audio::stopAllEffects()
{
    AudioEngine::getInstance().stopAllEffects();
}

void Audio::preloadEffect(const std::string& file)
{
    if (mSoundCanPlay)
        AudioEngine::getInstance().preloadEffect(file);
}

void Audio::playClickEffect()
{
    if (!mClickFile.empty())
        playEffect(mClickFile, false);
}

void Audio::playKeepEffect(const std::string& key)
{
    const auto found = mKeepEffects.find(key);
    if (found == mKeepEffects.end() || !found->second)
        return;
    AudioKeep& keep = *found->second;
    if (keep.window > 0) {
        // The time of day: past midnight the gap comes out negative and the streak goes on.
        const int64_t now = secondsSinceMidnight();
        // With a window of 9, a gap of 9 s still climbs and one of 10 s starts again at first.
        if (now - keep.lastPlay > keep.window)
            keep.current = keep.first;
        keep.lastPlay = now;
        if (keep.last >= keep.first) {
            if (keep.current < keep.first)
                keep.current = keep.first;
            // The streak holds at its top: for 0 to 4, the fifth play leaves current at 5, and the
            // sixth is brought back to 4 and repeats that file.
            if (keep.current > keep.last)
                keep.current = keep.last;
        }
    } else if (keep.current > keep.last) {
        // Without a window the sequence goes round: after 4 the number 5 is past last, so 0
        // follows.
        keep.current = keep.first;
    }
    playEffect(qvlib::str_Fill(keep.pattern, keep.current), false);
    ++keep.current;
}
