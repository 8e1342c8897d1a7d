// The `curbside` command line: play, run and prefs.
#pragma once

#include <iosfwd>
#include <string>

namespace curbside {

/// Parses the command line and runs the subcommand. Returns the exit status.
int runCommandLine(int argc, char** argv);

/// `curbside prefs ...` over the saved store in `dataDir`: "list", "get KEY" or
/// "set KEY VALUE" (a float when VALUE has a '.'). Exit 1 for a missing key on get, 2 for
/// an unusable folder or an unparsable value, kLostWriteStatus when set could not save it.
int runPrefsCommand(const std::string& action, const std::string& key, const std::string& value,
                    const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace curbside
