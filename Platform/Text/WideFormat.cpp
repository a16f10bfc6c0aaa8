#include "Text/WideFormat.h"

#include <locale.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "Text/WideText.h"

namespace text {
namespace {

// A field wider than this is a mistake in the code's format; clamping it keeps a
// typo such as "%999999999d" from asking for gigabytes.
constexpr int kMaxField = 1 << 20;

enum class Length { None, hh, h, l, ll, z, j, t, L };

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  int width = -1;      // -1: none
  int precision = -1;  // -1: none
  Length length = Length::None;
};

// Numbers are formatted in the "C" locale whatever the process locale is, so the
// log always shows '.' as the decimal point.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

class ScopedCLocale {
 public:
  ScopedCLocale() {
    if (CLocale() != static_cast<locale_t>(nullptr)) mOld = uselocale(CLocale());
  }
  ~ScopedCLocale() {
    if (mOld != static_cast<locale_t>(nullptr)) uselocale(mOld);
  }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t mOld = static_cast<locale_t>(nullptr);
};

int ClampField(long long v) { return v > kMaxField ? kMaxField : static_cast<int>(v); }

// Parses a run of digits at format[i] with saturation.
int ParseNumber(const wchar_t* format, size_t& i) {
  long long v = 0;
  while (format[i] >= L'0' && format[i] <= L'9') {
    if (v <= kMaxField) v = v * 10 + (format[i] - L'0');
    ++i;
  }
  return ClampField(v);
}

// Builds the narrow printf conversion for a number: flags, width, precision, then the
// given length and conversion.
std::string NarrowSpec(const Spec& s, const char* lengthAndConversion) {
  std::string spec = "%";
  if (s.left) spec += '-';
  if (s.plus) spec += '+';
  if (s.space) spec += ' ';
  if (s.alt) spec += '#';
  if (s.zero) spec += '0';
  if (s.width >= 0) spec += std::to_string(s.width);
  if (s.precision >= 0) {
    spec += '.';
    spec += std::to_string(s.precision);
  }
  spec += lengthAndConversion;
  return spec;
}

// Runs snprintf on a spec built by NarrowSpec with one value and appends the
// (ASCII) result.
template <typename T>
void AppendNumber(std::wstring& out, const std::string& spec, T value) {
  ScopedCLocale cLocale;
  char small[128];
  const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    for (int k = 0; k < n; ++k) out.push_back(static_cast<unsigned char>(small[k]));
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  for (int k = 0; k < n; ++k) out.push_back(static_cast<unsigned char>(big[k]));
}

// Appends a text padded to the field width; the precision limits the characters.
void AppendText(std::wstring& out, const Spec& s, std::wstring_view str) {
  if (s.precision >= 0 && str.size() > static_cast<size_t>(s.precision))
    str = str.substr(0, static_cast<size_t>(s.precision));
  const size_t pad =
      s.width > 0 && static_cast<size_t>(s.width) > str.size() ? s.width - str.size() : 0;
  if (!s.left) out.append(pad, L' ');
  out.append(str);
  if (s.left) out.append(pad, L' ');
}

void AppendChar(std::wstring& out, const Spec& s, wchar_t c) {
  Spec noPrecision = s;
  noPrecision.precision = -1;
  AppendText(out, noPrecision, std::wstring_view(&c, 1));
}

}  // namespace

std::wstring FormatWideV(const wchar_t* format, va_list args) {
  std::wstring out;
  if (format == nullptr) return out;
  va_list ap;
  va_copy(ap, args);

  size_t i = 0;
  while (format[i] != L'\0') {
    if (format[i] != L'%') {
      const size_t start = i;
      while (format[i] != L'\0' && format[i] != L'%') ++i;
      out.append(format + start, i - start);
      continue;
    }
    const size_t specStart = i;
    ++i;
    Spec s;
    for (;; ++i) {
      const wchar_t f = format[i];
      if (f == L'-') s.left = true;
      else if (f == L'+') s.plus = true;
      else if (f == L' ') s.space = true;
      else if (f == L'#') s.alt = true;
      else if (f == L'0') s.zero = true;
      else if (f == L'\'') {}  // grouping depends on the locale; ignored
      else break;
    }
    if (format[i] == L'*') {
      ++i;
      const int w = va_arg(ap, int);
      if (w < 0) {
        s.left = true;
        s.width = w == INT_MIN ? kMaxField : ClampField(-static_cast<long long>(w));
      } else {
        s.width = ClampField(w);
      }
    } else if (format[i] >= L'0' && format[i] <= L'9') {
      s.width = ParseNumber(format, i);
    }
    if (format[i] == L'.') {
      ++i;
      if (format[i] == L'*') {
        ++i;
        const int p = va_arg(ap, int);
        s.precision = p < 0 ? -1 : ClampField(p);
      } else {
        s.precision = ParseNumber(format, i);  // "%.f" means precision 0
      }
    }
    switch (format[i]) {
      case L'h':
        ++i;
        if (format[i] == L'h') ++i, s.length = Length::hh;
        else s.length = Length::h;
        break;
      case L'l':
        ++i;
        if (format[i] == L'l') ++i, s.length = Length::ll;
        else s.length = Length::l;
        break;
      case L'w': ++i, s.length = Length::l; break;  // Windows' "wide" modifier
      case L'z': ++i, s.length = Length::z; break;
      case L'j': ++i, s.length = Length::j; break;
      case L't': ++i, s.length = Length::t; break;
      case L'L': ++i, s.length = Length::L; break;
      default: break;
    }
    const wchar_t conv = format[i];
    if (conv == L'\0') {
      // The format ends inside a conversion: copy what is left as it stands.
      out.append(format + specStart);
      break;
    }
    ++i;
    switch (conv) {
      case L'%':
        out.push_back(L'%');
        break;
      case L'd':
      case L'i': {
        long long v;
        switch (s.length) {
          case Length::hh: v = static_cast<signed char>(va_arg(ap, int)); break;
          case Length::h: v = static_cast<short>(va_arg(ap, int)); break;
          case Length::l: v = va_arg(ap, long); break;
          case Length::ll:
          case Length::L: v = va_arg(ap, long long); break;
          case Length::z: v = static_cast<long long>(va_arg(ap, size_t)); break;
          case Length::j: v = va_arg(ap, intmax_t); break;
          case Length::t: v = va_arg(ap, ptrdiff_t); break;
          default: v = va_arg(ap, int); break;
        }
        AppendNumber(out, NarrowSpec(s, "lld"), v);
        break;
      }
      case L'u':
      case L'x':
      case L'X':
      case L'o': {
        unsigned long long v;
        switch (s.length) {
          case Length::hh: v = static_cast<unsigned char>(va_arg(ap, unsigned)); break;
          case Length::h: v = static_cast<unsigned short>(va_arg(ap, unsigned)); break;
          case Length::l: v = va_arg(ap, unsigned long); break;
          case Length::ll:
          case Length::L: v = va_arg(ap, unsigned long long); break;
          case Length::z: v = va_arg(ap, size_t); break;
          case Length::j: v = va_arg(ap, uintmax_t); break;
          case Length::t: v = static_cast<unsigned long long>(va_arg(ap, ptrdiff_t)); break;
          default: v = va_arg(ap, unsigned); break;
        }
        const char conversion[4] = {'l', 'l', static_cast<char>(conv), '\0'};
        AppendNumber(out, NarrowSpec(s, conversion), v);
        break;
      }
      case L'f':
      case L'F':
      case L'e':
      case L'E':
      case L'g':
      case L'G':
      case L'a':
      case L'A': {
        if (s.length == Length::L) {
          const char conversion[3] = {'L', static_cast<char>(conv), '\0'};
          AppendNumber(out, NarrowSpec(s, conversion), va_arg(ap, long double));
        } else {
          const char conversion[2] = {static_cast<char>(conv), '\0'};
          AppendNumber(out, NarrowSpec(s, conversion), va_arg(ap, double));
        }
        break;
      }
      case L'p': {
        Spec p = s;
        p.zero = p.plus = p.space = p.alt = false;
        p.precision = -1;
        AppendNumber(out, NarrowSpec(p, "p"), va_arg(ap, void*));
        break;
      }
      case L'c':
      case L'C': {
        // In a wide format %c is a wide character and %C a narrow one; h and l
        // force narrow and wide.
        const bool narrow =
            s.length == Length::h || s.length == Length::hh || (conv == L'C' && s.length != Length::l);
        if (narrow) {
          const char c = static_cast<char>(va_arg(ap, int));
          const std::wstring w = Utf8ToWide(std::string_view(&c, 1));
          AppendChar(out, s, w.empty() ? L'?' : w[0]);
        } else {
          AppendChar(out, s, static_cast<wchar_t>(va_arg(ap, wint_t)));
        }
        break;
      }
      case L's':
      case L'S': {
        const bool narrow =
            s.length == Length::h || s.length == Length::hh || (conv == L'S' && s.length != Length::l);
        if (narrow) {
          // As in C, a precision bounds the bytes read, so the text need not end
          // in a NUL then.
          const char* str = va_arg(ap, const char*);
          if (str == nullptr) {
            AppendText(out, s, L"(null)");
          } else {
            const size_t n = s.precision >= 0 ? strnlen(str, static_cast<size_t>(s.precision))
                                              : std::strlen(str);
            AppendText(out, s, Utf8ToWide(std::string_view(str, n)));
          }
        } else {
          const wchar_t* str = va_arg(ap, const wchar_t*);
          if (str == nullptr) {
            AppendText(out, s, L"(null)");
          } else {
            const size_t n = s.precision >= 0 ? wcsnlen(str, static_cast<size_t>(s.precision))
                                              : std::wcslen(str);
            AppendText(out, s, std::wstring_view(str, n));
          }
        }
        break;
      }
      default:
        // Unknown conversion (including %n, which is never honoured): copied as it
        // stands, no argument taken.
        out.append(format + specStart, i - specStart);
        break;
    }
  }
  va_end(ap);
  return out;
}

std::wstring FormatWide(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring out = FormatWideV(format, args);
  va_end(args);
  return out;
}

}  // namespace text
