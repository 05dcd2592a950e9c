#include "tests/layering/state_owners.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace lumora::testing {
namespace {

namespace fs = std::filesystem;

// Folders scanned besides those that own a state struct: the book and the host hold none.
const char* const kOtherScannedFolders[] = {"content", "main"};

// Container and handle operations that change what they are called on.
const std::set<std::string> kMutatingCalls = {"push_back", "emplace_back", "pop_back", "insert", "emplace",
                                              "erase",     "clear",        "resize",   "assign", "swap",
                                              "fill",      "reset",        "append",   "try_emplace",
                                              "insert_or_assign"};

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool isSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".cc";
}

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with comments, string and character literals blanked (newlines kept, so offsets and
// line numbers stay those of the file).
std::string code(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, String, Char } mode = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (mode) {
      case Code:
        if (c == '/' && next == '/') mode = Line, out[i] = ' ';
        else if (c == '/' && next == '*') mode = Block, out[i] = ' ';
        else if (c == '"') mode = String;
        else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1])))) mode = Char;
        break;
      case Line:
        if (c == '\n') mode = Code;
        else out[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') out[i] = out[i + 1] = ' ', ++i, mode = Code;
        else if (c != '\n') out[i] = ' ';
        break;
      case String:
      case Char:
        if (c == '\\') out[i] = ' ', out[i + 1] = out[i + 1] == '\n' ? '\n' : ' ', ++i;
        else if (c == (mode == String ? '"' : '\'')) mode = Code;
        else if (c != '\n') out[i] = ' ';
        break;
    }
  }
  return out;
}

// Splits at the commas outside brackets of any kind.
std::vector<std::string> topLevelParts(const std::string& text) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (char c : text) {
    if (c == '<' || c == '(' || c == '{' || c == '[') ++depth;
    if (c == '>' || c == ')' || c == '}' || c == ']') --depth;
    if (c == ',' && depth == 0) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// The names a member declaration declares: "Vec4 a, b{1};" gives a and b; a function none.
std::vector<std::string> declaredNames(const std::string& statement) {
  static const std::regex trailingName(R"(([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*)*$)");
  std::vector<std::string> names;
  for (std::string part : topLevelParts(statement)) {
    // Cut the initialiser: "= ..." or a brace list.
    int depth = 0;
    for (size_t i = 0; i < part.size(); ++i) {
      const char c = part[i];
      if (c == '<' || c == '(' || c == '[') ++depth;
      if (c == '>' || c == ')' || c == ']') --depth;
      if (depth == 0 && (c == '=' || c == '{')) {
        part.resize(i);
        break;
      }
    }
    if (part.find('(') != std::string::npos) return {};  // an operation, not a field
    std::smatch match;
    if (std::regex_search(part, match, trailingName)) names.push_back(match[1]);
  }
  return names;
}

// The fields of the struct whose body starts after `open` (the offset of its '{').
std::set<std::string> fieldsOf(const std::string& text, size_t open) {
  std::set<std::string> fields;
  std::string statement;
  int depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') ++depth;
    if (c == '}') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ';' && depth == 0) {
      for (const std::string& name : declaredNames(statement)) fields.insert(name);
      statement.clear();
    } else if (c == '}' && depth == 0 && statement.find('(') < statement.find('{')) {
      statement.clear();  // the end of an operation's body: no ';' follows it
    } else {
      statement += c == '\n' ? ' ' : c;
    }
  }
  return fields;
}

int lineOf(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

size_t skipSpace(const std::string& text, size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// The offset after the bracket that closes the one at `i`.
size_t skipBracket(const std::string& text, size_t i) {
  const char open = text[i];
  const char close = open == '[' ? ']' : open == '(' ? ')' : '}';
  int depth = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == open) ++depth;
    if (text[i] == close && --depth == 0) return i + 1;
  }
  return text.size();
}

size_t skipIdentifier(const std::string& text, size_t i) {
  while (i < text.size() && isIdentifierChar(text[i])) ++i;
  return i;
}

// After a field at `end`: does what follows write it? Subscripts, member selections and the
// results of calls are followed to the assignment or the mutating call that ends the expression.
bool writtenAfter(const std::string& text, size_t end) {
  size_t i = skipSpace(text, end);
  for (;;) {
    if (i < text.size() && text[i] == '[') {
      i = skipSpace(text, skipBracket(text, i));
    } else if (i + 1 < text.size() && (text[i] == '.' || (text[i] == '-' && text[i + 1] == '>'))) {
      const size_t nameStart = skipSpace(text, i + (text[i] == '.' ? 1 : 2));
      const size_t nameEnd = skipIdentifier(text, nameStart);
      if (nameEnd == nameStart) return false;
      const size_t after = skipSpace(text, nameEnd);
      if (after < text.size() && text[after] == '(') {
        if (kMutatingCalls.count(text.substr(nameStart, nameEnd - nameStart))) return true;
        i = skipSpace(text, skipBracket(text, after));  // what it returns may be written in turn
      } else {
        i = after;
      }
    } else {
      break;
    }
  }
  const std::string rest = text.substr(i, 3);
  if (rest.rfind("++", 0) == 0 || rest.rfind("--", 0) == 0) return true;
  if (rest.empty()) return false;
  if (rest[0] == '=') return rest.size() < 2 || rest[1] != '=';
  static const char* const kCompound[] = {"+=", "-=", "*=", "/=", "%=", "|=", "&=", "^=", "<<=", ">>="};
  return std::any_of(std::begin(kCompound), std::end(kCompound),
                     [&](const char* op) { return rest.rfind(op, 0) == 0; });
}

// The start of the access chain that ends at the member name at `start`: `ui.`, `this->` or
// `ui->` before it belong to the same expression.
size_t chainStart(const std::string& text, size_t start) {
  size_t i = start;
  for (;;) {
    size_t j = i;
    while (j > 0 && std::isspace(static_cast<unsigned char>(text[j - 1]))) --j;
    if (j >= 1 && text[j - 1] == '.') --j;
    else if (j >= 2 && text[j - 1] == '>' && text[j - 2] == '-') j -= 2;
    else return i;
    while (j > 0 && std::isspace(static_cast<unsigned char>(text[j - 1]))) --j;
    size_t k = j;
    while (k > 0 && isIdentifierChar(text[k - 1])) --k;
    if (k == j) return i;
    i = k;
  }
}

// Before the access chain at `start`: `++`, `--`, an address taken, or a non-const reference
// bound to it (a declaration or a range-for).
bool writtenBefore(const std::string& text, size_t start) {
  size_t i = start;
  while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
  if (i >= 2 && (text.compare(i - 2, 2, "++") == 0 || text.compare(i - 2, 2, "--") == 0)) return true;
  if (i >= 1 && text[i - 1] == '&' && !(i >= 2 && text[i - 2] == '&')) {
    size_t j = i - 1;
    while (j > 0 && std::isspace(static_cast<unsigned char>(text[j - 1]))) --j;
    const char before = j > 0 ? text[j - 1] : ';';
    if (!isIdentifierChar(before) && before != ')' && before != ']') return true;  // &field, not a & b
  }
  const char last = i > 0 ? text[i - 1] : ';';
  if (last != '=' && last != ':' && last != '{' && last != '(') return false;  // no declaration binds it
  const size_t from = i > 200 ? i - 200 : 0;
  const std::string head = text.substr(from, i - from);
  static const std::regex binding(R"((^|[;{}(,])\s*((const\s+)?[\w:<>, ]*[\w>])\s*&\s*\w+\s*[=:{(]\s*$)");
  std::smatch match;
  return std::regex_search(head, match, binding) && !match[3].matched &&
         match[2].str().find("const ") == std::string::npos;
}

// Whether `offset` lies in the body of a function, defined from the start of a line, whose
// result is a non-const reference.
bool inReferenceReturningFunction(const std::string& text, size_t offset) {
  static const std::regex header(R"(^([A-Za-z_][\w:<>, ]*?)\s*&\s*[\w:]+\s*\()");
  size_t lineStart = text.rfind('\n', offset);
  while (lineStart != std::string::npos) {
    const size_t begin = lineStart + 1;
    if (begin < text.size() && (std::isalpha(static_cast<unsigned char>(text[begin])) || text[begin] == '_')) {
      const std::string line = text.substr(begin, text.find('\n', begin) - begin);
      std::smatch match;
      return std::regex_search(line, match, header) && match[1].str().rfind("const", 0) != 0 &&
             match[1].str().find(" const") == std::string::npos;
    }
    if (lineStart == 0) break;
    lineStart = text.rfind('\n', lineStart - 1);
  }
  return false;
}

// `auto it = member.field.find(...)`: a handle into the field kept in a local. The local's name,
// when the field at [start, after) is bound so: the expression ends in a call that gives one.
std::string handleBoundAt(const std::string& text, size_t start, size_t after) {
  static const std::set<std::string> kHandleCalls = {"find", "begin", "rbegin", "lower_bound", "upper_bound", "data"};
  std::string lastCall;
  size_t i = skipSpace(text, after);
  while (i < text.size() && (text[i] == '.' || text[i] == '[')) {
    if (text[i] == '[') {
      i = skipSpace(text, skipBracket(text, i));
      lastCall.clear();
      continue;
    }
    const size_t nameStart = skipSpace(text, i + 1);
    const size_t nameEnd = skipIdentifier(text, nameStart);
    i = skipSpace(text, nameEnd);
    lastCall.clear();
    if (i < text.size() && text[i] == '(') {
      lastCall = text.substr(nameStart, nameEnd - nameStart);
      i = skipSpace(text, skipBracket(text, i));
    }
  }
  if (i >= text.size() || text[i] != ';' || !kHandleCalls.count(lastCall)) return {};
  const size_t from = start > 120 ? start - 120 : 0;
  const std::string head = text.substr(from, start - from);
  static const std::regex binding(R"((^|[;{}(])\s*auto\s*\*?\s*(\w+)\s*=\s*$)");
  std::smatch match;
  return std::regex_search(head, match, binding) ? match[2].str() : std::string();
}

// The first write through the handle `name` after `from`, up to the end of the function (a '}'
// at the start of a line): `it->second[2] = 1`, `*it = 1`. The offset, or npos.
size_t handleWrittenAfter(const std::string& text, const std::string& name, size_t from) {
  const size_t end = std::min(text.find("\n}", from), text.size());
  for (size_t at = text.find(name, from); at < end; at = text.find(name, at + 1)) {
    if ((at > 0 && isIdentifierChar(text[at - 1])) || isIdentifierChar(text[at + name.size()])) continue;
    const size_t next = skipSpace(text, at + name.size());
    const bool selected = text.compare(next, 2, "->") == 0 || text[next] == '[';
    size_t before = at;
    while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
    const bool dereferenced = before > 0 && text[before - 1] == '*' && !(before > 1 && isIdentifierChar(text[before - 2]));
    if ((selected || dereferenced) && writtenAfter(text, at + name.size())) return at;
  }
  return std::string::npos;
}

bool returnedAt(const std::string& text, size_t start) {
  size_t i = start;
  while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
  return i >= 6 && text.compare(i - 6, 6, "return") == 0 && (i == 6 || !isIdentifierChar(text[i - 7])) &&
         inReferenceReturningFunction(text, start);
}

}  // namespace

std::string StateWrite::describe() const {
  return file + ":" + std::to_string(line) + ": " + member + (field.empty() ? "" : "." + field) + " (owned by " +
         owner + "/)";
}

StateOwners::StateOwners(const fs::path& root) : m_root(root) {
  static const std::regex stateStruct(R"(\bstruct\s+(\w+State)\s*\{)");
  for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    if (name == "tests" || name == "bench" || name == "build" || name.front() == '.') continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      if (!entry.is_regular_file() || entry.path().extension() != ".hpp") continue;
      const std::string text = code(readAll(entry.path()));
      for (std::sregex_iterator it(text.begin(), text.end(), stateStruct), end; it != end; ++it) {
        StateStruct& s = m_structs[(*it)[1]];
        s.type = (*it)[1];
        s.folder = name;
        s.fields = fieldsOf(text, static_cast<size_t>(it->position(0) + it->length(0) - 1));
        m_folders.insert(name);
      }
    }
  }
  for (const char* folder : kOtherScannedFolders)
    if (fs::is_directory(root / folder)) m_folders.insert(folder);

  static const std::regex member(R"(\b(\w+State)\s+(\w+)\s*;)");
  const std::string ui = code(readAll(root / "app" / "ui.hpp"));
  for (std::sregex_iterator it(ui.begin(), ui.end(), member), end; it != end; ++it)
    if (m_structs.count((*it)[1])) m_members[(*it)[2]] = (*it)[1];
}

std::vector<StateWrite> StateOwners::foreignWrites() const {
  std::vector<StateWrite> found;
  for (const std::string& folder : m_folders)
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root / folder))
      if (entry.is_regular_file() && isSource(entry.path())) scanFile(entry.path(), found);
  std::sort(found.begin(), found.end(), [](const StateWrite& a, const StateWrite& b) {
    return std::tie(a.file, a.line, a.member, a.field) < std::tie(b.file, b.line, b.member, b.field);
  });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const StateWrite& a, const StateWrite& b) {
                            return std::tie(a.file, a.line, a.member, a.field) ==
                                   std::tie(b.file, b.line, b.member, b.field);
                          }),
              found.end());
  return found;
}

void StateOwners::scanFile(const fs::path& file, std::vector<StateWrite>& found) const {
  const std::string relative = fs::relative(file, m_root).generic_string();
  const std::string folder = relative.substr(0, relative.find('/'));
  const std::string text = code(readAll(file));

  for (const auto& [member, type] : m_members) {
    const StateStruct& state = m_structs.at(type);
    if (state.folder == folder) continue;
    // member.field
    for (size_t at = text.find(member); at != std::string::npos; at = text.find(member, at + 1)) {
      if ((at > 0 && isIdentifierChar(text[at - 1])) || isIdentifierChar(text[at + member.size()])) continue;
      const size_t dot = skipSpace(text, at + member.size());
      if (dot >= text.size() || text[dot] != '.') continue;
      const size_t fieldStart = skipSpace(text, dot + 1);
      const size_t after = skipIdentifier(text, fieldStart);
      const std::string field = text.substr(fieldStart, after - fieldStart);
      if (!state.fields.count(field)) continue;
      const size_t start = chainStart(text, at);
      if (writtenAfter(text, after) || writtenBefore(text, start) || returnedAt(text, start))
        found.push_back({relative, lineOf(text, at), member, field, state.folder});
      if (const std::string handle = handleBoundAt(text, start, after); !handle.empty())
        if (const size_t write = handleWrittenAfter(text, handle, after); write != std::string::npos)
          found.push_back({relative, lineOf(text, write), member, field, state.folder});
    }
    // A non-const reference to the whole struct, bound to a name or taken as a parameter:
    // `ReadingState& r = reading;`, `void f(ReadingState& r)`.
    const std::regex alias("(^|[^\\w:])" + type + "\\s*&(?!&)");
    for (std::sregex_iterator it(text.begin(), text.end(), alias), end; it != end; ++it) {
      const size_t typeStart = static_cast<size_t>(it->position(0) + it->length(1));
      size_t wordEnd = typeStart;
      while (wordEnd > 0 && std::isspace(static_cast<unsigned char>(text[wordEnd - 1]))) --wordEnd;
      size_t wordStart = wordEnd;
      while (wordStart > 0 && isIdentifierChar(text[wordStart - 1])) --wordStart;
      if (text.compare(wordStart, wordEnd - wordStart, "const") != 0)
        found.push_back({relative, lineOf(text, typeStart), member, "", state.folder});
    }
  }
}

}  // namespace lumora::testing
