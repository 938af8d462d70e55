/*
 * Turns the command line into an EditorOptions and supplies the help text. The parser walks the
 * arguments once from left to right and writes into the caller's struct as it goes, so a failure
 * can leave it partly filled, and a field that no argument sets keeps the value it came with. The
 * caller has to test the result first and `help` next, since a request for help succeeds without a
 * scene.
 */
#include "engine/editor/editor_options.h"

#include <charconv>
#include <string_view>

namespace eng {

// `error` must be empty on entry: the last line judges success by it, so a text left from before
// would turn a good command line into a failure. An option given twice keeps its last value, while
// a second scene is refused.
bool parse_editor_options(int argc, const char* const* argv, EditorOptions& out,
                          std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Help ends the parsing at once: what follows is not looked at, and a missing scene is no
        // error. A bad argument ahead of it still fails first.
        if (a == "--help" || a == "-h") {
            out.help = true;
            return true;
        }
        // Reads the value after option `a` and steps over it, so the loop does not take it for an
        // argument of its own. For `--seed 7` at i = 1 it reads argv[2] and leaves i at 2, and the
        // loop goes on at 3. The next argument is taken whatever it looks like, even with a
        // leading '-'.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--out") {
            if (!value(out.out)) return false;
        } else if (a == "--assets") {
            if (!value(out.assets_dir)) return false;
        } else if (a == "--data") {
            if (!value(out.data_dir)) return false;
        } else if (a == "--seed") {
            std::string text;
            if (!value(text)) return false;
            auto r = std::from_chars(text.data(), text.data() + text.size(), out.seed);
            // from_chars takes no leading space or sign, reports overflow through `ec`, and stops
            // at the first character that is no digit. The check of the end pointer is what
            // refuses `12x`, which would otherwise pass as 12.
            if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + text +
                        "'";
                return false;
            }
        } else if (a.starts_with("-")) {
            error = "unknown option " + std::string(a) + " (see --help)";
            return false;
        } else if (out.scene.empty()) {
            out.scene = a;
        } else {
            error = "one scene file at a time: '" + std::string(a) + "' is a second one";
            return false;
        }
    }
    // An empty argument given as the scene leaves `scene` empty too, and so ends here.
    if (out.scene.empty()) error = "no scene file given (see --help)";
    return error.empty();
}

const char* editor_help() {
    // The HELP delimiter is needed because the text itself holds a parenthesis followed by a
    // quote, in "NAME (1)", which would end a raw string without one.
    return R"HELP(Usage: minigolf-editor SCENE.json [--script EDIT.txt] [options]

Opens the scene file for editing (the game's templates and resources are loaded). With a
script: no window; runs the edit script and, when it ends without error, writes the scene
back. Without one: opens the editor's window (docs/editor.md), which saves on Ctrl+S.

Options:
  --script FILE   the edit script (none: the window)
  --out FILE      write the edited scene here instead of back to SCENE.json
  --seed N        seed of the engine's random generator (default 1): the same script and
                  seed give the same scene file, byte for byte
  --assets DIR    the templates and resources (default: the build's assets folder)
  --data DIR      the settings store's folder (default: the game's own)
  --help          this text

Edit script: one command a line, '#' starts a comment. Every command of the automation
script (docs/automation.md) runs in edit mode, where only the editor-time tools get their
lifecycle calls and physics does not step; and:
  new PATH [TEMPLATE]       an empty object, or a copy of TEMPLATE, at the object path PATH
                            (names from a root down, joined by '/')
  add PATH TYPE             adds a component; an editor-time tool does its work on the next frame
  field PATH TYPE.FIELD V   sets a designer field; V as in a scene file (true, 3, 1.5, "text",
                            [x, y, z], a list [...]); references by object path: "A/B" or null
  remove PATH [TYPE]        removes the component, or the object with everything below it
  move|rotate|scale PATH X Y Z   local position (m), Euler angles (degrees) or scale
  rename PATH NAME          renames the object
  activate PATH, deactivate PATH
  enable PATH COMP, disable PATH COMP
                            COMP: TYPE, TYPE#K (the K-th of that type, from 0) or #I (the
                            object's I-th component)
  duplicate PATH [NAME]     a copy beside the original ("NAME (1)" unless named)
  reparent PATH PARENT      under PARENT ('/': the top level), keeping the world pose
  select [PATH]             the selection; '@' stands for it in any PATH
  undo [N], redo [N]        N edits back or forward (frames whose tools changed the scene and
                            a call count as one edit each)
  history                   logs the edits, done and undone
  frames N                  N edit-mode frames
  play S                    S seconds of play mode (the game's own behaviour, physics included)
                            from a copy of the edited scene, then back to the edited scene; what
                            play wrote to the settings store stays
  save [FILE]               writes the scene now (default: the output file)
  attach TEMPLATE PIECE [NAME]
                            a kit piece joined to PIECE as the assembler joins them: its pivot
                            on PIECE's exit marker, in the same track root and its piece list

print, expect and call also take PATH:TYPE.NAME, PATH:TYPE#K.NAME and PATH:#I.NAME; a call in
edit mode that would leave delayed calls behind (they run only in play) changes nothing.
Saving keeps the file's lines: with no edit the file comes back byte for byte.
An error names the script line and leaves the scene as it was; nothing is written then.
Exit codes: 0 done, 1 a failed expectation or edit, 2 bad arguments or a malformed script,
3 a broken scene or asset file, 4 the scene or the settings could not be written.
)HELP";
}

}  // namespace eng
