#pragma once
// The XML reading layer over Debian's TinyXML: wide file names, lookups by name
// without regard to case and wide values converted from UTF-8. TinyXML's classes
// cannot gain members here, so each lookup is a free function taking the node.
#include <tinyxml.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reads the bytes of a data file by its game path (backslashes allowed). The engine's
// file system installs one that searches its packs and folders; the default reads the
// disk relative to the current folder, finding names without regard to case.
using XmlFileReader = std::function<bool(std::wstring_view path, std::string& bytes)>;
void SetXmlFileReader(XmlFileReader reader);  // empty restores the default
bool ReadXmlFileBytes(std::wstring_view path, std::string& bytes);
// The one bound on a data file read as XML, on every path (the disk and the engine's file
// system); larger files are refused before they are read.
constexpr uint64_t kMaxXmlFileBytes = 64ull << 20;
// A reader that fails says why (missing: there is no such file); a reader that fails
// without saying is taken to have found no file.
void SetXmlReadFailure(bool missing, std::string reason);

// Opens a document by wide path. The encoding is always TinyXML's "unknown" as the
// game passes it; false when the file is missing or malformed (the error is left in
// the document for the caller's log entry).
// A document given tab size 0 (SetTabSize(0)) beforehand is parsed without the line and
// column of each node, which is markedly faster; an error still gets its line and column.
bool LoadFileW(TiXmlDocument& doc, std::wstring_view path,
               TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN);
// After a failed LoadFileW on this thread: the file's name with the parse error and its
// line and column, or with why it could not be read ("not found", "larger than ...").
std::wstring XmlFailure(const TiXmlDocument& doc);
// After a failed LoadFileW on this thread: true when there was no such file (rather than a
// file that could not be read or parsed).
bool XmlFileWasMissing(const TiXmlDocument& doc);
// Parses bytes already in memory (used by the file reader and the fuzz targets).
bool ParseXmlBytes(TiXmlDocument& doc, const std::string& bytes);

// Lookups without regard to case (ASCII names; UTF-8 names fold as well).
TiXmlElement* FirstChildElementUpper(const TiXmlNode* node, const char* name);
TiXmlElement* IterateChildrenElementUpper(const TiXmlNode* node, const char* name,
                                          const TiXmlNode* previous);
const TiXmlAttribute* FindUpper(const TiXmlElement* element, const char* name);
const TiXmlAttribute* FindUpper(const TiXmlElement* element, const wchar_t* name);
inline const TiXmlAttribute* FindAttributeUpper(const TiXmlElement* element, const char* name) {
  return FindUpper(element, name);
}
// The first attribute of each of count names, found in one pass over the element's
// attributes (the same as FindUpper for each); null for a name that is absent.
void FindUpperEach(const TiXmlElement* element, const char* const* names, const TiXmlAttribute** found,
                   size_t count);

// Exact lookups.
TiXmlElement* FirstChildElement(const TiXmlNode* node);
TiXmlElement* FirstChildElement(const TiXmlNode* node, const wchar_t* name);
TiXmlElement* IterateChildrenElement(const TiXmlNode* node, const TiXmlNode* previous);
const TiXmlAttribute* Find(const TiXmlElement* element, const wchar_t* name);

// Values.
std::wstring ValueUtf8(const TiXmlAttribute* attribute);  // empty for null
std::wstring ValueUtf8(const TiXmlNode* node);            // element name
std::wstring GetTextUtf8(const TiXmlNode* node);          // text content, empty when none
uint32_t DwordValue(const TiXmlAttribute* attribute);     // unsigned 32-bit, TinyXML's rules
int IntValue(const TiXmlAttribute* attribute, int fallback);  // as AttributeInt; fallback for null

// Convenience for readers: the attribute of that name (case-insensitive) as wide text,
// int or float, or the given default when it is absent.
bool HasAttributeUpper(const TiXmlElement* element, const char* name);
std::wstring AttributeUtf8(const TiXmlElement* element, const char* name,
                           std::wstring_view fallback = {});
int AttributeInt(const TiXmlElement* element, const char* name, int fallback);
float AttributeFloat(const TiXmlElement* element, const char* name, float fallback);
