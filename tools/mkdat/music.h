// music.h -- turns the tune sources (plain text, one line per bar or phrase) into MIDI
#pragma once

#include "tools/datafile/datafile_writer.h"

#include <string>
#include <vector>

namespace mkdat {

// Reads a tune file:
//   division N            ticks per quarter note (default 96)
//   tempo BPM             quarter notes a minute (default 120)
//   bar N                 sixteenths in a bar (default 16), for the bar-line checks
//   pattern NAME          the note lines that follow, up to the next pattern or track, form a pattern
//   track NAME channel C program P volume V velocity V pan P gate G
//                         (all but the name optional; channel 9 drums; gate: percent of each note's
//                         length that it sounds, default 88)
//   NOTE:LEN ...          notes of the current track or pattern: c4, f#5, bb3 or a key number; r a rest;
//                         a+b+c a chord; LEN in sixteenth notes. "*N" first on a line plays the line N times;
//                         vNN sets the velocity of the notes that follow; @NAME plays a pattern, @NAME+N or
//                         @NAME-N transposed by N semitones; | checks that a bar ends there.
// Every track must end at the same time, so the tune loops cleanly. Throws std::runtime_error on bad input.
datafile::Midi read_tune(const std::string& path);

// The same music as a standard MIDI file (format 1), for tools that read .mid files.
std::vector<uint8_t> standard_midi_file(const datafile::Midi& m);

// The key number of a note name (c4 is middle C, 60; sharps with #, flats with b) or of a plain number.
int note_key(const std::string& where, const std::string& name);

}  // namespace mkdat
