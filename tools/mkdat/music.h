// music.h -- turns the tune sources (plain text, one line per bar or phrase) into MIDI
#pragma once

#include "tools/datafile/datafile_writer.h"

#include <string>
#include <vector>

namespace mkdat {

// Reads a tune file:
//   division N            ticks per quarter note (default 96)
//   tempo BPM             quarter notes a minute (default 120)
//   track NAME channel C program P volume V velocity V   (program and the rest optional; channel 9 drums)
//   NOTE:LEN ...          notes of the current track: c4, f#5, bb3 or a key number; r a rest;
//                         a+b+c a chord; LEN in sixteenth notes. "*N" first on a line plays the line N times.
// Every track is padded to the longest, so the tune loops cleanly. Throws std::runtime_error on bad input.
datafile::Midi read_tune(const std::string& path);

// The same music as a standard MIDI file (format 1), for tools that read .mid files.
std::vector<uint8_t> standard_midi_file(const datafile::Midi& m);

}  // namespace mkdat
