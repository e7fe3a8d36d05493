/*
 * Turns the declarations text into a Declarations value in one pass, line by line, and stops with
 * a DeclarationError carrying the line number at the first thing it cannot read. ParseDeclarations
 * picks a reader for each line: a line with a pipe goes to ParseEntry, which splits it into
 * columns and passes them to ParseKind, ParseFields and ParseEvents, while other lines must start
 * with a known directive. Split and Trim sit below all of these, so the readers work on parts
 * without outer blanks. Names are checked for their form only, not against one another.
 */
#include "tools/modelgen/Declarations.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace modelgen {
namespace {

// Strips spaces, tabs and carriage returns, so text with Windows line ends reads the same. The
// result is a view into the caller's text and lives no longer than it does.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits on the separator and trims each part; an empty text gives no parts.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    // Without this test the loop would return one empty part for an empty column, and an entry
    // without fields would fail on a nameless field.
    if (Trim(text).empty()) {
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        // Empty parts in the middle or at the end are kept: "A: int;" gives "A: int" and "", so
        // ParseFields rejects a trailing semicolon.
        parts.emplace_back(Trim(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool IsIdentifier(std::string_view text) {
    // The cast matters because std::isalpha has undefined behaviour for negative values, which a
    // plain char above 127 can have.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
        return false;
    }
    for (char c : text) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

bool IsComponentName(std::string_view text) {
    // IsIdentifier runs first, so text[0] is read only when the text is not empty. Beyond the
    // identifier rules only the first letter is checked; "HP_Max" passes too.
    return IsIdentifier(text) && std::isupper(static_cast<unsigned char>(text[0]));
}

std::string RequireComponentName(int line, std::string_view text) {
    if (!IsComponentName(text)) {
        throw DeclarationError(
            line, "'" + std::string(text) + "' is not a component name (an identifier in upper camel case)");
    }
    return std::string(text);
}

// The text between double quotes that makes up the whole of `text`.
std::string Quoted(int line, std::string_view text, std::string_view what) {
    // Three characters is the least that can hold a name, as in "A" with its quotes; an empty pair
    // of quotes fails here. Blanks inside the quotes are not trimmed and fail the name check
    // below.
    if (text.size() < 3 || text.front() != '"' || text.back() != '"') {
        throw DeclarationError(line, std::string(what) + " needs a name in double quotes");
    }
    return RequireComponentName(line, text.substr(1, text.size() - 2));
}

// The first part is the kind and the rest are additions. Both are compared as whole strings, so a
// doubled space inside "unique data" makes it unknown. Plain "data" leaves the defaults of
// ComponentDecl as they are.
void ParseKind(int line, const std::vector<std::string>& parts, ComponentDecl& component) {
    const std::string& kind = parts.front();
    if (kind == "data") {
    } else if (kind == "flag") {
        component.isFlag = true;
    } else if (kind == "unique data") {
        component.unique = true;
    } else if (kind == "unique flag") {
        component.unique = component.isFlag = true;
    } else if (kind == "data from type") {
        component.fromType = true;
    } else if (kind == "unique data from type") {
        component.unique = component.fromType = true;
    } else {
        throw DeclarationError(line, "unknown kind '" + kind + "'");
    }
    // Additions may come in any order. A repeated one replaces the earlier value, so of two
    // one-frame additions the later decides the cleanup.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& addition = parts[i];
        if (addition == "prefix are") {
            component.prefixAre = true;
        } else if (addition == "one-frame (entity destroyed)") {
            component.cleanup = Cleanup::DestroyEntity;
        } else if (addition == "one-frame (flag removed)") {
            component.cleanup = Cleanup::RemoveFlag;
        } else if (addition.starts_with("primary index ")) {
            // 14 is the length of "primary index " with its final space, and likewise 6 and 7
            // below for "index " and "getter "; a changed keyword needs its number changed too.
            component.index =
                IndexDecl{true, Quoted(line, Trim(std::string_view(addition).substr(14)), "a primary index")};
        } else if (addition.starts_with("index ")) {
            component.index =
                IndexDecl{false, Quoted(line, Trim(std::string_view(addition).substr(6)), "an index")};
        } else if (addition.starts_with("getter ")) {
            // Split has trimmed the addition, so a bare "getter" has lost its final space, does
            // not match this branch and is reported as an unknown addition.
            component.getter = Trim(std::string_view(addition).substr(7));
            if (!IsIdentifier(component.getter)) {
                throw DeclarationError(line, "the getter '" + component.getter + "' is not an identifier");
            }
        } else {
            throw DeclarationError(line, "unknown addition '" + addition + "'");
        }
    }
}

std::vector<Field> ParseFields(int line, std::string_view text) {
    std::vector<Field> fields;
    for (const std::string& part : Split(text, ';')) {
        // Only the first colon separates, so a qualified type stays whole: "Items:
        // std::vector<int>" gives the name "Items" and the type "std::vector<int>".
        const auto colon = part.find(':');
        if (colon == std::string::npos) {
            throw DeclarationError(line, "the field '" + part + "' needs the form 'Name: type'");
        }
        Field field{std::string(Trim(std::string_view(part).substr(0, colon))),
                    std::string(Trim(std::string_view(part).substr(colon + 1)))};
        if (!IsIdentifier(field.name)) {
            throw DeclarationError(line, "the field name '" + field.name + "' is not an identifier");
        }
        if (field.type.empty()) {
            throw DeclarationError(line, "the field '" + field.name + "' has no type");
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// Reads events such as "Any Added; Self Removed 5". An event without a priority keeps the default
// 0 from EventDecl.
std::vector<EventDecl> ParseEvents(int line, std::string_view text) {
    std::vector<EventDecl> events;
    for (const std::string& part : Split(text, ';')) {
        std::vector<std::string> words;
        for (const std::string& word : Split(part, ' ')) {
            // Splitting at single spaces yields an empty part for each extra space, so "Any
            // Added" arrives as three parts; dropping the empty one leaves the two real words.
            if (!word.empty()) {
                words.push_back(word);
            }
        }
        if (words.size() < 2 || words.size() > 3) {
            throw DeclarationError(
                line, "the event '" + part + "' needs the form '<Any|Self> <Added|Removed> [priority]'");
        }
        EventDecl event;
        if (words[0] == "Any") {
            event.target = EventTarget::Any;
        } else if (words[0] == "Self") {
            event.target = EventTarget::Self;
        } else {
            throw DeclarationError(line, "the event target '" + words[0] + "' is neither Any nor Self");
        }
        if (words[1] == "Added") {
            event.type = EventType::Added;
        } else if (words[1] == "Removed") {
            event.type = EventType::Removed;
        } else {
            throw DeclarationError(line, "the event type '" + words[1] + "' is neither Added nor Removed");
        }
        if (words.size() == 3) {
            const std::string& number = words[2];
            const auto [end, error] =
                std::from_chars(number.data(), number.data() + number.size(), event.priority);
            // from_chars stops at the first character it cannot use, so the end must be checked as
            // well: "5x" parses as 5 without an error code. A minus sign is accepted, a plus sign
            // is not, and a number too large for int gives an error code.
            if (error != std::errc{} || end != number.data() + number.size()) {
                throw DeclarationError(line, "the event priority '" + number + "' is not an integer");
            }
        }
        events.push_back(event);
    }
    return events;
}

// Reads one entry, for example "Game | flag | Dead | | Any Added": the empty fourth column keeps
// the events in the fifth place and gives no fields. The last two columns may be left out.
ComponentDecl ParseEntry(int line, std::string_view text) {
    const std::vector<std::string> columns = Split(text, '|');
    if (columns.size() < 3 || columns.size() > 5) {
        throw DeclarationError(
            line, "an entry has three to five columns: contexts | kind | name | fields | events");
    }
    ComponentDecl component;
    component.line = line;
    for (const std::string& context : Split(columns[0], ',')) {
        component.contexts.push_back(RequireComponentName(line, context));
    }
    // An entry that starts with a pipe has an empty first column, which Split turns into no parts,
    // so the loop above never gets to reject it.
    if (component.contexts.empty()) {
        throw DeclarationError(line, "the entry names no context");
    }
    ParseKind(line, Split(columns[1], ','), component);
    component.name = RequireComponentName(line, columns[2]);
    if (columns.size() > 3) {
        component.fields = ParseFields(line, columns[3]);
    }
    if (columns.size() > 4) {
        component.events = ParseEvents(line, columns[4]);
    }
    return component;
}

// Takes the text after "cleanup:" and splits it at the first colon into a context and its ordered
// names. A context followed by nothing is recorded with an empty list.
void ParseCleanup(int line, std::string_view text, Declarations& declarations) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        throw DeclarationError(line, "'cleanup:' needs the form 'cleanup: <Context>: <Name>; <Name>; ...'");
    }
    const std::string context = RequireComponentName(line, Trim(text.substr(0, colon)));
    if (declarations.cleanupOrder.contains(context)) {
        throw DeclarationError(line, "the cleanup order of " + context + " is given twice");
    }
    std::vector<std::string> names;
    for (const std::string& name : Split(text.substr(colon + 1), ';')) {
        names.push_back(RequireComponentName(line, name));
    }
    // Both maps are filled together and only after every name has passed, so they hold the same
    // contexts.
    declarations.cleanupOrder[context] = std::move(names);
    declarations.cleanupLine[context] = line;
}

}  // namespace

Declarations ParseDeclarations(std::string_view text) {
    Declarations declarations;
    int line = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const std::string_view raw = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Moving one past the end is what stops the loop, since start may equal the size: a text
        // ending in a newline gives one last empty line, which is skipped.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++line;
        const std::string_view content = Trim(raw);
        // A # starts a comment only as the first character of the trimmed line; later in a line it
        // is part of the content.
        if (content.empty() || content.front() == '#') {
            continue;
        }
        // The pipe is tested before the directives, so a directive line that contains one is read
        // as an entry.
        if (content.find('|') != std::string_view::npos) {
            declarations.components.push_back(ParseEntry(line, content));
        } else if (content.starts_with("contexts:")) {
            if (!declarations.contexts.empty()) {
                throw DeclarationError(line, "the contexts are given twice");
            }
            for (const std::string& context : Split(content.substr(9), ',')) {
                declarations.contexts.push_back(RequireComponentName(line, context));
            }
        } else if (content.starts_with("include:")) {
            declarations.includes.emplace_back(Trim(content.substr(8)));
        } else if (content.starts_with("by-value:")) {
            // Types are separated by semicolons, so one with a comma, such as std::map<int, int>,
            // stays whole. Several by-value lines add to the same set.
            for (const std::string& type : Split(content.substr(9), ';')) {
                declarations.byValueTypes.insert(type);
            }
        } else if (content.starts_with("cleanup:")) {
            ParseCleanup(line, content.substr(8), declarations);
        } else {
            throw DeclarationError(line,
                                   "neither an entry nor a known directive: '" + std::string(content) + "'");
        }
    }
    return declarations;
}

}  // namespace modelgen
