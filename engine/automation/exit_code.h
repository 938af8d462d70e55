#pragma once

namespace eng {

// Process exit codes of a scripted or timed run. QA and CI depend on these values.
enum ExitCode : int {
    kExitDone = 0,          // the script ran to its end, `quit`, or the time limit was reached
    kExitFailed = 1,        // an expectation or wait-until failed
    kExitBadArguments = 2,  // bad command-line arguments or a malformed script
    kExitContentError = 3,  // a broken scene or asset file
    kExitNotSaved = 4,      // otherwise done, but the settings could not be saved at the end
};

}  // namespace eng
