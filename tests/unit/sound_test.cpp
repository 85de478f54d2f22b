// sound_test.cpp -- the built sound: every sample clean, evenly loud, sized to its part and its own; the
// tunes long enough to loop, playing only instruments that the built patches.dat holds, and it nothing else
#include "level/catalogue.h"
#include "tools/mkdat/loudness.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace obj = level::obj;

DATAFILE* data = nullptr;
DATAFILE* patches = nullptr;

class BuiltSound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (data) return;
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        data = load_datafile(BRASTOK_DAT);
        ASSERT_NE(data, nullptr) << "cannot load " << BRASTOK_DAT;
        patches = load_datafile(PATCHES_DAT);
        ASSERT_NE(patches, nullptr) << "cannot load " << PATCHES_DAT;
    }
};

// A sample's values as signed fractions of full scale.
std::vector<double> levels(const SAMPLE* s) {
    std::vector<double> v(s->len);
    for (unsigned k = 0; k < s->len; ++k)
        v[k] = s->bits == 16 ? (int(static_cast<const uint16_t*>(s->data)[k]) - 32768) / 32768.0
                             : (int(static_cast<const uint8_t*>(s->data)[k]) - 128) / 128.0;
    return v;
}

// How long a sample may last: most are short, as the game never stops one; the level exit and the game
// over ring on under their pictures, 342 retraces (4.9 s) each, and end before those do.
struct Length {
    double min_seconds, max_seconds;
};

Length length_for(int i) {
    if (i == obj::snd_game_over || i == obj::snd_exit) return {3.0, 4.9};
    return {0.05, 2.0};
}

TEST_F(BuiltSound, EverySampleIsCleanLoudAndSizedToItsPart) {
    for (int i = obj::sample_first; i <= obj::sample_last; ++i) {
        const SAMPLE* s = static_cast<const SAMPLE*>(data[i].dat);
        ASSERT_EQ(data[i].type, DAT_SAMPLE) << "object " << i;
        const std::vector<double> v = levels(s);
        ASSERT_FALSE(v.empty()) << "sample " << i;
        const double seconds = double(s->len) / s->freq;
        EXPECT_GE(seconds, length_for(i).min_seconds) << "sample " << i;
        EXPECT_LT(seconds, length_for(i).max_seconds) << "sample " << i;
        double peak = 0, sum = 0;
        for (double x : v) {
            peak = std::max(peak, std::abs(x));
            sum += x;
        }
        // played at volume 55 of 255, a sample needs most of the full scale, yet room under it to stay clean
        EXPECT_GE(peak, 0.7) << "sample " << i;
        EXPECT_LE(peak, 0.9) << "sample " << i;
        // a DC offset is a step that thumps when the sample starts and again when it stops
        EXPECT_LT(std::abs(sum / double(v.size())), 0.005) << "sample " << i << " has a DC offset";
        // it fades to silence rather than being cut off with a click
        const size_t tail = size_t(s->freq / 500);  // the last 2 ms
        for (size_t k = v.size() - std::min(tail, v.size()); k < v.size(); ++k)
            ASSERT_LT(std::abs(v[k]), 0.01) << "sample " << i << " is still sounding " << v.size() - k << " values before its end";
    }
}

// The samples are all played at one volume, so a listener hears them as evenly loud as they are as files;
// all but the speed items' sound, which a row of items plays several times over at once, so it is made
// softer, a little over the music, and three of it stay close to one.
TEST_F(BuiltSound, SamplesAreEvenlyLoud) {
    double quietest = 0, loudest = -100;
    int quiet = 0, loud = 0;
    for (int i = obj::sample_first; i <= obj::sample_last; ++i) {
        const SAMPLE* s = static_cast<const SAMPLE*>(data[i].dat);
        const double lufs = mkdat::integrated_loudness(levels(s), s->freq);
        if (i == obj::snd_exit) {
            EXPECT_GE(lufs, -15.0) << "sample " << i;
            EXPECT_LE(lufs, -13.0) << "sample " << i;
            continue;
        }
        // dense enough to carry over the music at volume 55
        EXPECT_GE(lufs, -12.0) << "sample " << i;
        if (i == obj::sample_first || lufs < quietest) quietest = lufs, quiet = i;
        if (lufs > loudest) loudest = lufs, loud = i;
    }
    EXPECT_LE(loudest - quietest, 4.0) << "sample " << quiet << " at " << quietest << " LUFS, sample " << loud << " at "
                                       << loudest;
}

// Items in a row are taken a few ticks apart (4 to 8 at the hero's speeds) and each plays its sample
// over the last. Three overlapping plays add their sound: a sound that holds, or a single burst, is
// 4.8 LU louder three times over than once (more where tones meet in phase), and no sound comes under
// 3 LU. The samples of items found in rows are two short bursts a third of a second apart, which
// keeps three of them within 4 LU of one at every spacing.
TEST_F(BuiltSound, ARowOfThreePickUpsStaysWithin4LUOfOne) {
    constexpr int coin = 524, chime = 532;  // the point items' two sounds
    for (int i : {obj::snd_exit, coin, chime}) {
        const SAMPLE* s = static_cast<const SAMPLE*>(data[i].dat);
        const std::vector<double> one = levels(s);
        const double alone = mkdat::loudest_momentary(one, s->freq);
        for (int ticks = 4; ticks <= 8; ++ticks) {
            const size_t apart = size_t(s->freq) * size_t(ticks) * 15 / 1000;
            std::vector<double> three(one.size() + 2 * apart, 0.0);
            for (size_t play = 0; play < 3; ++play)
                for (size_t k = 0; k < one.size(); ++k) three[k + play * apart] += one[k];
            EXPECT_LE(mkdat::loudest_momentary(three, s->freq) - alone, 4.0) << "sample " << i << ", " << ticks << " ticks apart";
        }
    }
}

TEST_F(BuiltSound, NoTwoSamplesSoundAlike) {
    std::vector<std::vector<double>> all;
    for (int i = obj::sample_first; i <= obj::sample_last; ++i) all.push_back(levels(static_cast<const SAMPLE*>(data[i].dat)));
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            // the correlation of the two waveforms over their common length, weighted by the longer one
            const size_t n = std::min(all[a].size(), all[b].size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t k = 0; k < n; ++k) ab += all[a][k] * all[b][k];
            for (double x : all[a]) aa += x * x;
            for (double x : all[b]) bb += x * x;
            EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.5)
                << "samples " << obj::sample_first + int(a) << " and " << obj::sample_first + int(b);
        }
}

// --- MIDI ---

struct Note {
    int channel, key, program;  // program -1: the channel never chose one
    long on, off;
};

struct Tune {
    std::vector<Note> notes;
    double seconds = 0;
};

// Walks every track of a MIDI object: notes with the program their channel had, and the length.
Tune read_tune(const MIDI* m) {
    Tune tune;
    int tempo = 500000;  // microseconds a quarter note until a tempo event says otherwise
    long end = 0;
    std::map<int, int> program;
    for (int t = 0; t < MIDI_TRACKS; ++t) {
        const unsigned char* p = m->track[t].data;
        const int len = m->track[t].len;
        int i = 0, status = 0;
        long tick = 0;
        std::map<std::pair<int, int>, size_t> sounding;
        auto vlq = [&] {
            long v = 0;
            while (i < len) {
                const int b = p[i++];
                v = (v << 7) | (b & 0x7f);
                if (!(b & 0x80)) break;
            }
            return v;
        };
        while (i < len) {
            tick += vlq();
            if (p[i] & 0x80) status = p[i++];
            if (status == 0xff) {
                const int type = p[i++];
                const long n = vlq();
                if (type == 0x51) tempo = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
                i += int(n);
                continue;
            }
            const int kind = status & 0xf0, ch = status & 0x0f;
            if (kind == 0xc0) {
                program[ch] = p[i++];
                continue;
            }
            if (kind == 0xd0) {
                ++i;
                continue;
            }
            const int key = p[i], velocity = p[i + 1];
            i += 2;
            if (kind == 0x90 && velocity > 0) {
                sounding[{ch, key}] = tune.notes.size();
                tune.notes.push_back({ch, key, program.count(ch) ? program[ch] : -1, tick, -1});
            } else if (kind == 0x80 || kind == 0x90) {
                if (auto it = sounding.find({ch, key}); it != sounding.end()) {
                    tune.notes[it->second].off = tick;
                    sounding.erase(it);
                }
            }
        }
        end = std::max(end, tick);
    }
    tune.seconds = double(end) / m->divisions * tempo / 1e6;
    return tune;
}

// The instrument index inside patches.dat, as the player reads it: "N file" lines give melodic program
// N - 1; the drums sit in a "begin_multipatch" block, keyed by note.
struct PatchIndex {
    std::map<int, std::string> programs, drums;
};

PatchIndex read_index(const DATAFILE* d) {
    PatchIndex index;
    for (int i = 0; d[i].type != DAT_END; ++i) {
        if (std::string(get_datafile_property(&d[i], DAT_NAME)) != "default_cfg") continue;
        std::istringstream text(std::string(static_cast<const char*>(d[i].dat), size_t(d[i].size)));
        bool drums = false;
        for (std::string line; std::getline(text, line);) {
            std::istringstream words(line);
            std::string first, second;
            if (!(words >> first)) continue;
            words >> second;
            if (second == "begin_multipatch") drums = true;
            else if (first == "end_multipatch") drums = false;
            else if (!second.empty() && first.find_first_not_of("0123456789") == std::string::npos)
                (drums ? index.drums[std::stoi(first)] : index.programs[std::stoi(first) - 1]) = second;
        }
    }
    return index;
}

std::set<std::string> patch_names(const DATAFILE* d) {
    std::set<std::string> names;
    for (int i = 0; d[i].type != DAT_END; ++i)
        if (d[i].type == DAT_ID('P', 'A', 'T', ' ')) names.insert(get_datafile_property(&d[i], DAT_NAME));
    return names;
}

// The patch a note plays, or "" when the index has none for it.
std::string patch_of(const PatchIndex& index, const Note& n) {
    const auto& table = n.channel == 9 ? index.drums : index.programs;
    const auto it = table.find(n.channel == 9 ? n.key : n.program);
    return it == table.end() ? std::string() : it->second;
}

TEST_F(BuiltSound, TunesPlayOnlyInstrumentsThePatchSetHolds) {
    const PatchIndex index = read_index(patches);
    ASSERT_FALSE(index.programs.empty());
    ASSERT_FALSE(index.drums.empty());
    const std::set<std::string> present = patch_names(patches);
    for (int m : {obj::credits_music, obj::title_music}) {
        const Tune tune = read_tune(static_cast<const MIDI*>(data[m].dat));
        ASSERT_GE(tune.notes.size(), 100u) << "MIDI " << m;
        std::set<std::string> missing;
        for (const Note& n : tune.notes) {
            if (n.channel != 9) {
                ASSERT_GE(n.program, 0) << "MIDI " << m << " channel " << n.channel << " plays without an instrument";
            }
            const std::string patch = patch_of(index, n);
            ASSERT_NE(patch, "") << "MIDI " << m << " channel " << n.channel << " program " << n.program << " key " << n.key;
            if (!present.count(patch)) missing.insert(patch);
        }
        for (const std::string& patch : missing) ADD_FAILURE() << "MIDI " << m << " needs " << patch;
    }
}

TEST_F(BuiltSound, ThePatchSetHoldsOnlyWhatTheTunesPlay) {
    const PatchIndex index = read_index(patches);
    std::set<std::string> played;
    for (int m : {obj::credits_music, obj::title_music})
        for (const Note& n : read_tune(static_cast<const MIDI*>(data[m].dat)).notes) played.insert(patch_of(index, n));
    for (const std::string& name : patch_names(patches)) EXPECT_TRUE(played.count(name)) << name << " is never played";
}

TEST_F(BuiltSound, TunesAreLongLoopsWithNoNoteLeftHanging) {
    struct Case {
        int object;
        double min_seconds;
    };
    // the title music loops under every game, so it needs the length to stay fresh
    for (const Case c : {Case{obj::title_music, 75}, Case{obj::credits_music, 60}}) {
        const Tune tune = read_tune(static_cast<const MIDI*>(data[c.object].dat));
        EXPECT_GE(tune.seconds, c.min_seconds) << "MIDI " << c.object;
        EXPECT_LE(tune.seconds, 300) << "MIDI " << c.object;
        for (const Note& n : tune.notes)
            EXPECT_GT(n.off, n.on) << "MIDI " << c.object << ": key " << n.key << " at tick " << n.on << " never ends";
    }
}

}  // namespace
