// data_path.h -- where the programs find their files: the current folder first, then the installed share/brastok
#pragma once

#include <string>

namespace level {

// The folder an installed copy keeps its data in: share/brastok beside the bin/ folder the running
// program is in (so an installation can be moved, or unpacked anywhere, whole).
std::string installed_data_dir();

// The path to open for the program file `name` (brastok.dat, a level file, patches.dat): `name`
// itself when it is there in the current folder, else the copy in `installed_dir` when that is
// there, else empty. "There" goes by what is on disk, not by permissions: anything but a folder or
// nothing (a link to nothing included) counts, and the reader then refuses what it cannot use with
// its own message. A path with a folder in it is taken as it stands, never looked up elsewhere.
std::string find_data(const std::string& name, const std::string& installed_dir);

// The same with the installed folder of the running program.
std::string find_data(const std::string& name);

// brastok.dat as find_data finds it, or the bare name, so that the failure to load it names it.
std::string datafile_path();

}  // namespace level
