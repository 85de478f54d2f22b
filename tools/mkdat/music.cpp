// music.cpp -- tune text to MIDI track bytes: notes, chords, patterns, dynamics, tempo and instruments
#include "tools/mkdat/music.h"
#include "source_text.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace mkdat {

namespace {

// At equal ticks, order sorts settings (0) before note-offs (1) before note-ons (2). A note that
// ends where the same key starts again is therefore released before it is struck.
struct Event {
    long tick;
    int order;  // at the same tick: settings first, then note-offs, then note-ons
    std::vector<uint8_t> bytes;
};

// now is the track's position in ticks. program and pan at -1 mean no message is written for them.
// gate is the percentage of each note's length that sounds.
struct Track {
    std::string name;
    int channel = 0, program = -1, volume = 100, velocity = 96, pan = -1, gate = 88;
    std::vector<Event> events;
    long now = 0;
};

struct Line {
    std::vector<std::string> words;
    std::string where;
};

// division is ticks per quarter note, tempo is beats per minute, and bar is measured in
// sixteenths. Patterns are stored as unplayed lines and expanded each time they are used.
struct Tune {
    int division = 96, tempo = 120, bar = 16;
    std::vector<Track> tracks;
    std::map<std::string, std::vector<Line>> patterns;
};

// The whole string must be a base-10 number within lo..hi; otherwise fail reports it at where.
int parse_int(const std::string& where, const std::string& s, int lo, int hi) {
    size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(s, &used);
    } catch (const std::exception&) {
        fail(where, "expected a number, not '" + s + "'");
    }
    if (used != s.size() || v < lo || v > hi)
        fail(where, "'" + s + "' must be " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
}

// Seven bits per byte, most significant group first, with the high bit set on every byte but the
// last. For example, 200 becomes 0x81 0x48. Five bytes cover any 32-bit value.
void put_vlq(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    do {
        buf[n++] = uint8_t(v & 0x7f);
        v >>= 7;
    } while (v);
    while (n--) out.push_back(uint8_t(buf[n] | (n ? 0x80 : 0)));
}

// The stable sort keeps same-tick, same-order events in insertion order. Each event is written as
// the tick delta from the previous one, and the end-of-track event goes at end, so every track
// ends on the same tick.
std::vector<uint8_t> encode(std::vector<Event> events, long end) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::vector<uint8_t> out;
    long at = 0;
    for (const Event& e : events) {
        put_vlq(out, uint32_t(e.tick - at));
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
        at = e.tick;
    }
    put_vlq(out, uint32_t(std::max(end - at, 0L)));
    out.insert(out.end(), {0xff, 0x2f, 0x00});  // end of track
    return out;
}

void play_note(Tune& tune, Track& t, const std::string& where, const std::string& word, int transpose) {
    const auto colon = word.find(':');
    if (colon == std::string::npos) fail(where, "expected NOTE:LENGTH, not '" + word + "'");
    // Lengths count sixteenths of division/4 ticks. At division 96, ":4" is 96 ticks, and with
    // gate 88 the note sounds for 96*88/100 = 84 ticks.
    const long len = parse_int(where, word.substr(colon + 1), 1, 64) * long(tune.division / 4);
    // the gate shortens each note a little, which keeps repeated notes apart
    const long sounding = std::clamp(len * t.gate / 100, 1L, len);
    std::istringstream chord(word.substr(0, colon));
    // "c4+e4:8" plays both keys with identical on and off times. An "r" part adds no events but
    // still takes up the word's length.
    for (std::string note; std::getline(chord, note, '+');) {
        if (note == "r") continue;
        const int key = note_key(where, note) + transpose;
        if (key < 0 || key > 127) fail(where, "note '" + note + "' transposed out of range");
        const uint8_t ch = uint8_t(t.channel);
        t.events.push_back({t.now, 2, {uint8_t(0x90 | ch), uint8_t(key), uint8_t(t.velocity)}});
        t.events.push_back({t.now + sounding, 1, {uint8_t(0x80 | ch), uint8_t(key), 0}});
    }
    // Time advances once per word, not once per chord note.
    t.now += len;
}

// A leading "*N" repeats the rest of the line N times. depth counts nested pattern calls, so a
// pattern that calls itself fails at depth 9 instead of recursing forever.
void play_line(Tune& tune, Track& t, const Line& line, int transpose, int depth) {
    if (depth > 8) fail(line.where, "patterns use each other too deeply");
    const auto& w = line.words;
    int times = 1;
    size_t first = 0;
    if (w[0][0] == '*') {
        times = parse_int(line.where, w[0].substr(1), 1, 64);
        first = 1;
    }
    for (int r = 0; r < times; ++r)
        for (size_t i = first; i < w.size(); ++i) {
            const std::string& word = w[i];
            if (word == "|") {
                // A bar line only checks alignment and emits nothing. With bar 16 and division 96,
                // a bar is 384 ticks.
                const long bar_ticks = long(tune.bar) * (tune.division / 4);
                if (t.now % bar_ticks != 0)
                    fail(line.where, "bar line " + std::to_string(t.now % bar_ticks / (tune.division / 4)) +
                                         " sixteenths into a bar of track " + t.name);
            } else if (word[0] == 'v') {
                // A velocity change lasts for the rest of the track, including after a pattern
                // call returns.
                t.velocity = parse_int(line.where, word.substr(1), 1, 127);
            } else if (word[0] == '@') {
                // In "@name+3" the name is the text before the first sign. The shift adds to the
                // inherited transposition, so shifts add up through nested calls.
                const auto sign = word.find_first_of("+-");
                const std::string name = word.substr(1, sign == std::string::npos ? std::string::npos : sign - 1);
                const int shift = sign == std::string::npos ? 0 : parse_int(line.where, word.substr(sign), -48, 48);
                const auto p = tune.patterns.find(name);
                // Lines are played while the file is read, so only patterns defined earlier in the
                // file can be called.
                if (p == tune.patterns.end()) fail(line.where, "no pattern '" + name + "' defined before this line");
                for (const Line& inner : p->second) play_line(tune, t, inner, transpose + shift, depth + 1);
            } else {
                play_note(tune, t, line.where, word, transpose);
            }
        }
}

Track read_track(const std::vector<std::string>& w, const std::string& where) {
    // After the name, words must come in key-value pairs, hence the even word count.
    if (w.size() < 2 || w.size() % 2 != 0) fail(where, "expected 'track NAME key value ...'");
    Track t;
    t.name = w[1];
    for (size_t i = 2; i < w.size(); i += 2) {
        if (w[i] == "channel") t.channel = parse_int(where, w[i + 1], 0, 15);
        else if (w[i] == "program") t.program = parse_int(where, w[i + 1], 0, 127);
        else if (w[i] == "volume") t.volume = parse_int(where, w[i + 1], 0, 127);
        else if (w[i] == "velocity") t.velocity = parse_int(where, w[i + 1], 1, 127);
        else if (w[i] == "pan") t.pan = parse_int(where, w[i + 1], 0, 127);
        else if (w[i] == "gate") t.gate = parse_int(where, w[i + 1], 10, 100);
        else fail(where, "unknown track setting '" + w[i] + "'");
    }
    return t;
}

}  // namespace

int note_key(const std::string& where, const std::string& s) {
    // A note is either a MIDI key number or a lower-case letter with an optional # or b and an
    // octave from -1 to 9. "c4" is 0 + 5*12 = 60, and "bb3" is 10 + 48 = 58. The i + 1 test makes
    // "b3" read as b natural rather than a flat with no octave.
    if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) return parse_int(where, s, 0, 127);
    static const std::map<char, int> step = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
    if (s.size() < 2 || !step.count(s[0])) fail(where, "bad note '" + s + "'");
    int key = step.at(s[0]);
    size_t i = 1;
    if (s[i] == '#') ++key, ++i;
    else if (s[i] == 'b' && i + 1 < s.size()) --key, ++i;
    const int octave = parse_int(where, s.substr(i), -1, 9);
    key += (octave + 1) * 12;
    if (key < 0 || key > 127) fail(where, "note '" + s + "' out of range");
    return key;
}

datafile::Midi read_tune(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    Tune tune;
    // A pattern line opens a pattern that collects the following lines until the next pattern or
    // track line. Any other line plays at once into the most recent track.
    std::vector<Line>* pattern = nullptr;  // the pattern being defined, if any
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string where = path + ":" + std::to_string(n);
        const std::vector<std::string> w = words_of(line);
        if (w.empty()) continue;
        if (w[0] == "division" && w.size() == 2) {
            tune.division = parse_int(where, w[1], 24, 960);
            if (tune.division % 4) fail(where, "the division must hold whole sixteenths");
        } else if (w[0] == "tempo" && w.size() == 2) {
            tune.tempo = parse_int(where, w[1], 20, 400);
        } else if (w[0] == "bar" && w.size() == 2) {
            tune.bar = parse_int(where, w[1], 1, 64);
        } else if (w[0] == "pattern" && w.size() == 2) {
            if (tune.patterns.count(w[1])) fail(where, "pattern '" + w[1] + "' defined twice");
            pattern = &tune.patterns[w[1]];
        } else if (w[0] == "track") {
            // The + 2 counts the new track and the separate tempo track, so the total never
            // exceeds max_midi_tracks.
            if (tune.tracks.size() + 2 > size_t(datafile::max_midi_tracks)) fail(where, "too many tracks");
            tune.tracks.push_back(read_track(w, where));
            pattern = nullptr;
        } else if (pattern) {
            pattern->push_back({w, where});
        } else {
            if (tune.tracks.empty()) fail(where, "notes before the first track or pattern line");
            play_line(tune, tune.tracks.back(), {w, where}, 0, 0);
        }
    }
    if (tune.tracks.empty()) throw std::runtime_error(path + ": no tracks");

    long end = 0;
    for (const Track& t : tune.tracks) end = std::max(end, t.now);
    const long sixteenth = tune.division / 4;
    // Every track must end on the same tick. A mismatch is reported in sixteenths against the
    // longest track.
    for (const Track& t : tune.tracks)
        if (t.now != end)
            throw std::runtime_error(path + ": track " + t.name + " lasts " + std::to_string(t.now / sixteenth) +
                                     " sixteenths, the longest " + std::to_string(end / sixteenth));
    datafile::Midi m;
    m.divisions = tune.division;
    // At tempo 120 this is 500000, written as three big-endian bytes in the tempo meta event.
    const uint32_t us = uint32_t(60000000 / tune.tempo);  // microseconds per quarter note
    // The first track holds only the tempo event, padded to end; the note tracks follow in file
    // order.
    m.tracks.push_back(encode({{0, 0, {0xff, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}}}, end));
    for (Track& t : tune.tracks) {
        const uint8_t ch = uint8_t(t.channel);
        // These settings sit at tick 0 with order 0, so they come before any note at tick 0.
        // Controller 7 (volume) is always written; controller 10 (pan) only when it was set.
        if (t.program >= 0) t.events.push_back({0, 0, {uint8_t(0xc0 | ch), uint8_t(t.program)}});
        t.events.push_back({0, 0, {uint8_t(0xb0 | ch), 7, uint8_t(t.volume)}});
        if (t.pan >= 0) t.events.push_back({0, 0, {uint8_t(0xb0 | ch), 10, uint8_t(t.pan)}});
        m.tracks.push_back(encode(t.events, end));
    }
    return m;
}

std::vector<uint8_t> standard_midi_file(const datafile::Midi& m) {
    // Header chunk of length 6, format 1, then the track count and division. Each track chunk is
    // "MTrk" followed by its big-endian 32-bit byte length.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    auto put16 = [&](int v) { out.insert(out.end(), {uint8_t(v >> 8), uint8_t(v)}); };
    put16(int(m.tracks.size()));
    put16(m.divisions);
    for (const auto& t : m.tracks) {
        const uint32_t n = uint32_t(t.size());
        out.insert(out.end(), {'M', 'T', 'r', 'k', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

}  // namespace mkdat
