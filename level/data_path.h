// data_path.h -- where the programs find their files: the current folder first, then the installed share/brastok
#pragma once

#include <string>
#include <vector>

namespace level {

// The folder an installed copy keeps its data in, found from the folder the program is in by the
// layout it was installed with: share/games/brastok beside a games/ folder (the Debian package),
// share/brastok beside any other (make install). So an installation can be moved, or unpacked
// anywhere, whole.
std::string installed_data_dir_for(const std::string& program_dir);

// The same for the running program.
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

// brastok.dat for a tool that works on the level file at `level_path`: beside the level, else in the
// current folder, else in `installed_dir`. Empty when it is in none of them, with `looked` the
// folders tried, for the message.
std::string find_datafile_for_level(const std::string& level_path, const std::string& installed_dir,
                                    std::vector<std::string>& looked);

}  // namespace level
