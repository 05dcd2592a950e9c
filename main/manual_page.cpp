/*
 * Builds the whole manual page as one string, section by section, mixing fixed roff text with
 * entries generated from the option table. The table is walked twice, once for the synopsis and
 * once for the descriptions, so a new option appears in the page without an edit here. Text from
 * outside the fixed parts goes through the escaping helper first; the fixed parts carry their roff
 * escapes already and must not be passed through it.
 */
#include "manual_page.hpp"

#include "command_line.hpp"

namespace lumora::host {

namespace {

// Text as roff shows it literally: a backslash doubled, a minus sign as \-, and a line that would
// start with a control character kept from being one.
std::string roff(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Each character is replaced while copying into a new string, so the backslashes added here
    // are not escaped again: "--seed" becomes "\-\-seed".
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  // The \& prints nothing but takes the first column, so ".x" is shown instead of being run as a
  // request. Only the start of the text is checked, so a text should be a single line.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

std::string manualPage() {
  std::string page = ".TH LUMORA 6 \"\" \"" + roff(versionText()) + "\" \"Games\"\n";
  page += ".SH NAME\nlumora \\- a phonics picture book for young children\n";
  page += ".SH SYNOPSIS\n.B lumora\n";
  // Only options with run set are listed in the synopsis. The value is tested by its first
  // character, so it must point to a string, with "" for an option that takes none.
  for (const OptionHelp& option : optionTable())
    if (option.run) page += std::string("[\\fB") + roff(option.name) + "\\fR" + (*option.value ? " \\fI" + roff(option.value) + "\\fR" : "") + "]\n";
  page += ".br\n.B lumora\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n";
  page += ".SH DESCRIPTION\n"
          "A child works through one illustrated book of twelve scenes at four levels: finds the objects the "
          "sentence names by tapping the black-and-white picture, spells each word by dragging letter tiles into "
          "letter wells while hearing phonics sounds or letter names, and hears the word read back while the "
          "picture turns to colour. When a scene is done its page fades to colour, a short film plays and the "
          "sentence is read aloud word by word. Everything meant for grown-ups lies behind a parent gate.\n"
          ".PP\nThe mouse acts as a finger. Escape is the back key; F11 toggles full screen.\n";
  page += ".SH OPTIONS\nAn option's value follows it as the next argument or after \\(lq=\\(rq "
          "(\\fB\\-\\-seed=7\\fR).\n";
  for (const OptionHelp& option : optionTable()) {
    // .TP takes the next line as the tag and the one after as its indented text, so the newlines
    // here matter.
    page += ".TP\n\\fB" + roff(option.name) + "\\fR" + (*option.value ? " \\fI" + roff(option.value) + "\\fR" : "") + "\n";
    std::string help = option.help;
    // Only a to z are raised, independent of locale; an empty help is harmless, since help[0] is
    // then the terminating zero.
    help[0] = static_cast<char>(help[0] >= 'a' && help[0] <= 'z' ? help[0] - 'a' + 'A' : help[0]);
    // The full stop is added here, so the table's help texts should not end in one.
    page += roff(help) + ".\n";
  }
  page += ".SH FILES\n"
          ".TP\n\\fI$XDG_CONFIG_HOME/lumora/settings.json\\fR (else \\fI~/.config/lumora/settings.json\\fR)\n"
          "The addresses the program opens and the mailing-list service of the newsletter sign-up; read once at "
          "start-up, never written. It holds a key: keep it private (mode 600).\n"
          ".TP\n\\fI~/.local/share/lumora/myDB.txt\\fR\n"
          "The child's progress, in the data folder (\\fB\\-\\-data\\-dir\\fR), beside the analytics log "
          "\\fIanalytics.jsonl\\fR. A damaged one is kept as \\fImyDB.txt.bad\\fR and written anew.\n"
          ".TP\n\\fI../share/lumora\\fR beside the program, else \\fIlumora\\fR in each folder of "
          "\\fB$XDG_DATA_DIRS\\fR\n"
          "The content pack: the pictures, sounds and films of the book (\\fB\\-\\-assets\\fR names another).\n";
  page += ".SH EXIT STATUS\n0 when the book is closed, 1 when it cannot start (no content pack, no window), "
          "2 for a command line it does not understand.\n";
  return page;
}

}  // namespace lumora::host
