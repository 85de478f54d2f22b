// sound_source_test.cpp -- the data-file builder's sound sources: effect recipes and their synthesis,
// and the tune text with its patterns, dynamics, gates and bar checks
#include "tools/mkdat/effects.h"
#include "tools/mkdat/loudness.h"
#include "tools/mkdat/music.h"
#include "tools/mkdat/sound.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each test runs as a process of its own, several at once: a folder per process keeps their files apart.
std::string write_temp(const std::string& name, const std::string& text) {
    static const test_files::TempFolder folder("sound_source");
    const std::string path = folder.file(name);
    test_files::write_text(path, text);
    return path;
}

mkdat::Effect one_effect(const std::string& text) {
    const auto effects = mkdat::read_effects(write_temp("effect.txt", text));
    EXPECT_EQ(effects.size(), 1u);
    return effects.begin()->second;
}

std::vector<int> values(const datafile::Sample& s) {
    std::vector<int> v;
    for (size_t i = 0; i + 1 < s.data.size(); i += 2) v.push_back(int(s.data[i] | (s.data[i + 1] << 8)) - 32768);
    return v;
}

int sign_changes(const std::vector<int>& v, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0) != (v[i] < 0);
    return n;
}

TEST(EffectSynthesis, LengthAndPeakFollowTheRecipe) {
    struct Case {
        const char* text;
        double ms, peak;
    };
    for (const Case c : {Case{"effect a\n  square for 100 pitch 440\n", 100, 90},
                         Case{"effect a peak 50\n  sine for 300 pitch a4\n  noise at 250 for 400\n", 650, 50},
                         Case{"effect a peak 75 drive 3\n  saw for 20 pitch 200>100 fade 0\n", 20, 75}}) {
        const datafile::Sample s = mkdat::render_effect(one_effect(c.text));
        EXPECT_EQ(s.bits, 16) << c.text;
        EXPECT_EQ(s.freq, mkdat::sample_rate) << c.text;
        const std::vector<int> v = values(s);
        EXPECT_EQ(v.size(), size_t(std::lround(c.ms * mkdat::sample_rate / 1000))) << c.text;
        int peak = 0;
        for (int x : v) peak = std::max(peak, std::abs(x));
        EXPECT_NEAR(peak, c.peak / 100 * 32767, 2) << c.text;
    }
}

TEST(EffectSynthesis, PitchGlidesAndArpeggiosMoveWhereTheyAreTold) {
    struct Case {
        const char* text;
        bool rises;
    };
    for (const Case c : {Case{"effect a\n  square for 400 pitch 200>800 fade 0\n", true},
                         Case{"effect a\n  sine for 400 pitch c6>c4 fade 0\n", false},
                         Case{"effect a\n  triangle for 400 notes c4,c6 step 200 fade 0\n", true}}) {
        const std::vector<int> v = values(mkdat::render_effect(one_effect(c.text)));
        const size_t quarter = v.size() / 4;
        const int early = sign_changes(v, 0, quarter), late = sign_changes(v, 3 * quarter, v.size());
        if (c.rises) {
            EXPECT_GT(late, early * 2) << c.text;
        } else {
            EXPECT_LT(late * 2, early) << c.text;
        }
    }
}

TEST(EffectSynthesis, DriveMakesAnEffectDenserAtTheSamePeak) {
    auto rms = [](const std::vector<int>& v) {
        double e = 0;
        for (int x : v) e += double(x) * x;
        return std::sqrt(e / double(v.size()));
    };
    const double plain = rms(values(mkdat::render_effect(one_effect("effect a\n  sine for 300 pitch 300\n"))));
    const double driven = rms(values(mkdat::render_effect(one_effect("effect a drive 4\n  sine for 300 pitch 300\n"))));
    EXPECT_GT(driven, plain * 1.2);
}

std::vector<double> fractions(const datafile::Sample& s) {
    std::vector<double> v;
    for (int x : values(s)) v.push_back(x / 32768.0);
    return v;
}

// A 1 kHz sine at `level_db` below full scale for `seconds`, then `silence` seconds of nothing.
std::vector<double> tone(double level_db, int rate, double seconds, double silence) {
    std::vector<double> x(size_t((seconds + silence) * rate), 0.0);
    for (size_t i = 0; i < size_t(seconds * rate); ++i)
        x[i] = std::pow(10.0, level_db / 20) * std::sin(2 * 3.141592653589793 * 1000 * double(i) / rate);
    return x;
}

TEST(LoudnessMeter, ReadsTheStandardsReferenceAndIgnoresTrailingSilence) {
    // a steady 1 kHz sine in one channel reads its level less 3.01 dB, at any sample rate
    struct Case {
        double level_db;
        int rate;
    };
    for (const Case c : {Case{0, 48000}, Case{-20, 48000}, Case{-20, mkdat::sample_rate}})
        EXPECT_NEAR(mkdat::integrated_loudness(tone(c.level_db, c.rate, 20, 0), c.rate), c.level_db - 3.01, 0.1)
            << c.level_db << " dB at " << c.rate << " Hz";
    // a short sound reads the same however much silence follows it
    for (double seconds : {0.1, 0.3, 1.5})
        EXPECT_NEAR(mkdat::integrated_loudness(tone(-10, 48000, seconds, 0), 48000),
                    mkdat::integrated_loudness(tone(-10, 48000, seconds, 2), 48000), 0.01)
            << seconds << " s";
    EXPECT_EQ(mkdat::integrated_loudness(std::vector<double>(48000, 0.0), 48000), -70);
}

TEST(LoudnessMeter, MomentaryReadsTheLoudest400Milliseconds) {
    const int rate = mkdat::sample_rate;
    // a held tone reads as its integrated loudness; a 100 ms burst a quarter of a window's energy, 6 dB
    // less; two bursts count together only while one window holds both
    auto bursts = [&](double gap) {
        std::vector<double> x = tone(-20, rate, 0.1, gap);
        const std::vector<double> second = tone(-20, rate, 0.1, 0.5);
        x.insert(x.end(), second.begin(), second.end());
        return x;
    };
    struct Case {
        std::vector<double> sound;
        double lufs;
        const char* what;
    };
    for (const Case& c : {Case{tone(-20, rate, 2, 0), -23.01, "held"}, Case{tone(-20, rate, 0.1, 1), -29.03, "one burst"},
                          Case{bursts(0.15), -26.02, "two bursts 250 ms apart"},
                          Case{bursts(0.5), -29.03, "two bursts 600 ms apart"}})
        EXPECT_NEAR(mkdat::loudest_momentary(c.sound, rate), c.lufs, 0.15) << c.what;
    EXPECT_EQ(mkdat::loudest_momentary(std::vector<double>(rate, 0.0), rate), -70);
}

TEST(EffectSynthesis, LoudnessIsSetUnderTheCeilingWithNoOffsetAndAFadedEnd) {
    // sparse and dense sounds alike, a narrow pulse (lopsided, once a DC step) among them
    for (const char* text : {"effect a peak 89 loudness -15\n  square for 300 pitch 300 duty 0.15\n",
                             "effect a peak 89 loudness -10\n  sine for 500 pitch 880 fade 0.5\n",
                             "effect a peak 80 loudness -14\n  noise for 600 lowpass 2000\n  saw for 600 pitch 90\n",
                             "effect a peak 89 loudness -12 sting yes\n  triangle for 4000 pitch a3 fade 1\n"}) {
        const mkdat::Effect e = one_effect(text);
        const std::vector<double> v = fractions(mkdat::render_effect(e));
        EXPECT_NEAR(mkdat::integrated_loudness(v, mkdat::sample_rate), e.loudness, 0.2) << text;
        double peak = 0, sum = 0;
        for (double x : v) peak = std::max(peak, std::abs(x)), sum += x;
        EXPECT_LE(peak, e.peak / 100 + 0.001) << text;
        EXPECT_LT(std::abs(sum / double(v.size())), 0.001) << text;
        EXPECT_LT(std::abs(v.front()), 0.01) << text;
        EXPECT_LT(std::abs(v.back()), 0.001) << text;
    }
}

TEST(EffectSynthesis, ASoundTooThinForItsLoudnessStopsTheBuild) {
    // a click cannot be made as loud as a held note without being crushed out of shape
    EXPECT_THROW(mkdat::render_effect(one_effect("effect a loudness -4\n  sine for 20 pitch 200 fade 3\n")),
                 std::runtime_error);
}

TEST(EffectRecipes, FaultsAreReportedWithTheirLine) {
    for (const char* text : {"  square for 100 pitch 440\n",                     // voice before any effect
                             "effect a\n  organ for 100 pitch 440\n",             // unknown wave
                             "effect a\n  square pitch 440\n",                    // no length
                             "effect a\n  square for 100\n",                      // a tone without pitch
                             "effect a\n  square for 100 notes c4,e4\n",          // notes without step
                             "effect a\n  square for 100 pitch h4\n",             // bad note name
                             "effect a\n  square for 100 pitch 440 wobble 3\n",   // unknown setting
                             "effect a\n  square for 1500 at 600 pitch 440\n",    // 2 seconds or more
                             "effect a sting yes\n  sine for 5000 pitch 440\n",       // a sting of 5 s or more
                             "effect a loudness -2\n  sine for 100 pitch 440\n",      // louder than a file can be
                             "effect a\n",                                        // no voices
                             "effect a\n  sine for 9 pitch 99\neffect a\n  sine for 9 pitch 99\n"}) {  // twice
        try {
            mkdat::read_effects(write_temp("bad.txt", text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("bad.txt:"), std::string::npos) << e.what();
        }
    }
}

// --- tunes ---

struct Event {
    long tick;
    int status, key, velocity;
};

// The channel events of one track body (without the MTrk header).
std::vector<Event> events_of(const std::vector<uint8_t>& t) {
    std::vector<Event> out;
    size_t i = 0;
    long tick = 0;
    while (i < t.size()) {
        long delta = 0;
        while (t[i] & 0x80) delta = (delta << 7) | (t[i++] & 0x7f);
        delta = (delta << 7) | t[i++];
        tick += delta;
        const int status = t[i++];
        if (status == 0xff) {
            i += 1 + 1 + t[i + 1];
            continue;
        }
        if ((status & 0xf0) == 0xc0) {
            out.push_back({tick, status, t[i++], 0});
            continue;
        }
        out.push_back({tick, status, t[i], t[i + 1]});
        i += 2;
    }
    return out;
}

std::vector<Event> note_ons(const std::vector<uint8_t>& t) {
    std::vector<Event> out;
    for (const Event& e : events_of(t))
        if ((e.status & 0xf0) == 0x90) out.push_back(e);
    return out;
}

TEST(TuneText, PatternsTranspositionDynamicsAndRepeats) {
    const datafile::Midi m = mkdat::read_tune(write_temp("tune.txt",
        "division 96\n"
        "pattern up\n"
        "c4:4 e4:4\n"
        "track lead channel 2 program 73 velocity 90\n"
        "@up @up+7 v40 @up-12\n"
        "*2 g4:2 r:2\n"
        "| c5+e5:16 |\n"));
    ASSERT_EQ(m.tracks.size(), 2u);  // tempo track and the lead
    struct Expect {
        long tick;
        int key, velocity;
    };
    const std::vector<Expect> expected = {{0, 60, 90},   {96, 64, 90},   {192, 67, 90},  {288, 71, 90},
                                          {384, 48, 40}, {480, 52, 40},  {576, 67, 40},  {672, 67, 40},
                                          {768, 72, 40}, {768, 76, 40}};
    const std::vector<Event> ons = note_ons(m.tracks[1]);
    ASSERT_EQ(ons.size(), expected.size());
    for (size_t i = 0; i < ons.size(); ++i) {
        EXPECT_EQ(ons[i].tick, expected[i].tick) << "note " << i;
        EXPECT_EQ(ons[i].key, expected[i].key) << "note " << i;
        EXPECT_EQ(ons[i].velocity, expected[i].velocity) << "note " << i;
        EXPECT_EQ(ons[i].status, 0x92) << "note " << i;
    }
}

TEST(TuneText, GateSetsHowLongEachNoteSounds) {
    for (int gate : {50, 88, 100}) {
        const datafile::Midi m = mkdat::read_tune(write_temp("gate.txt",
            "track a channel 0 program 0 gate " + std::to_string(gate) + "\nc4:16 d4:16\n"));
        long off = -1;
        for (const Event& e : events_of(m.tracks[1]))
            if ((e.status & 0xf0) == 0x80 && e.key == 60) off = e.tick;
        EXPECT_EQ(off, 384L * gate / 100) << "gate " << gate;  // a whole note is 384 ticks
    }
}

TEST(TuneText, MistakesStopTheBuild) {
    for (const char* text : {"track a\nc4:4 |\n",                                // bar line inside a bar
                             "track a\nc4:16\ntrack b\nc4:8\n",                 // tracks of different lengths
                             "track a\n@nothing\n",                             // unknown pattern
                             "track a\nc4:16 @x\npattern x\nc4:4\n",           // pattern used before it exists
                             "pattern p\n@p\ntrack a\n@p\n",                    // a pattern that plays itself
                             "track a\nc10:4\n",                                // octave out of range
                             "track a\nc4:4 v200\n",                            // velocity out of range
                             "pattern p\ng9:4\ntrack a\n@p+1\n"}) {             // transposed out of range
        EXPECT_THROW(mkdat::read_tune(write_temp("bad.txt", text)), std::runtime_error) << text;
    }
}

}  // namespace
