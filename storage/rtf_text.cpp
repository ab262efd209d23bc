#include "storage/rtf_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BESEDKA_RTF_AVX2 1
#endif

namespace besedka::storage::rtf {
namespace {

constexpr int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The two digits of a \'hh as the high and the low half of its byte; a
// character that is no hex digit sets bit 8, so one test finds a bad pair.
constexpr std::array<std::uint16_t, 256> MakeHexHalf(int shift) {
  std::array<std::uint16_t, 256> half{};
  for (int c = 0; c < 256; ++c) {
    half[c] = HexValue(c) < 0 ? 0x100 : static_cast<std::uint16_t>(HexValue(c) << shift);
  }
  return half;
}
constexpr std::array<std::uint16_t, 256> kHexHigh = MakeHexHalf(4);
constexpr std::array<std::uint16_t, 256> kHexLow = MakeHexHalf(0);

enum class Kind : std::uint8_t { kText, kSourceBreak, kStop };
constexpr std::array<Kind, 256> MakeKinds() {
  std::array<Kind, 256> kinds{};
  kinds['\r'] = kinds['\n'] = Kind::kSourceBreak;
  kinds['\\'] = kinds['{'] = kinds['}'] = Kind::kStop;
  return kinds;
}
constexpr std::array<Kind, 256> kKinds = MakeKinds();

}  // namespace

const char* DecodeTextPortable(const char* p, const char* end, char*& write) {
  char* out = write;  // a local: stores through char* could change `write`
  while (p != end) {
    switch (kKinds[static_cast<unsigned char>(*p)]) {
      case Kind::kText:
        *out++ = *p++;
        continue;
      case Kind::kSourceBreak:
        ++p;
        continue;
      case Kind::kStop:
        if (end - p >= 4 && p[0] == '\\' && p[1] == '\'') {
          const unsigned byte = kHexHigh[static_cast<unsigned char>(p[2])] |
                                kHexLow[static_cast<unsigned char>(p[3])];
          if (byte >= 0x10 && byte <= 0xFF) {
            *out++ = static_cast<char>(byte);
            p += 4;
            continue;
          }
        }
        break;
    }
    break;
  }
  write = out;
  return p;
}

#ifdef BESEDKA_RTF_AVX2
namespace {

// 32 bytes at a time with AVX2: every position is tested for being the start
// of an escape, a brace, a backslash or a line break at once; escapes are
// decoded in place and the bytes that remain are packed together eight at a
// time through a table of shuffles. No branch depends on the mix of plain
// text and escapes, which the portable loop mispredicts at every change.
struct Packing {
  std::array<std::uint64_t, 256> shuffle;  // byte indices of the set bits, in order
  std::array<std::uint8_t, 256> count;
};
constexpr Packing MakePacking() {
  Packing packing{};
  for (int mask = 0; mask < 256; ++mask) {
    int n = 0;
    std::uint64_t shuffle = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if ((mask >> bit) & 1) shuffle |= std::uint64_t(bit) << (8 * n++);
    }
    for (int k = n; k < 8; ++k) shuffle |= std::uint64_t{0x80} << (8 * k);  // zero
    packing.shuffle[mask] = shuffle;
    packing.count[mask] = static_cast<std::uint8_t>(n);
  }
  return packing;
}
constexpr Packing kPacking = MakePacking();

#define BESEDKA_AVX2 __attribute__((target("avx2")))

// The value of each byte as a hex digit, and whether it is one.
BESEDKA_AVX2 inline __m256i HexDigits(__m256i v, __m256i& valid) {
  const __m256i digit = _mm256_sub_epi8(v, _mm256_set1_epi8('0'));
  const __m256i is_digit = _mm256_cmpeq_epi8(_mm256_min_epu8(digit, _mm256_set1_epi8(9)), digit);
  const __m256i letter =
      _mm256_sub_epi8(_mm256_or_si256(v, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
  const __m256i is_letter = _mm256_cmpeq_epi8(_mm256_min_epu8(letter, _mm256_set1_epi8(5)), letter);
  valid = _mm256_or_si256(is_digit, is_letter);
  return _mm256_or_si256(
      _mm256_and_si256(is_digit, digit),
      _mm256_and_si256(is_letter, _mm256_add_epi8(letter, _mm256_set1_epi8(10))));
}

// Writes the bytes of `half` whose bits are set in `keep` (16 bits) to
// `out`; stores 8 bytes at a time.
BESEDKA_AVX2 inline char* Pack(char* out, __m128i half, std::uint32_t keep) {
  const std::uint32_t low = keep & 0xFF;
  const std::uint32_t high = (keep >> 8) & 0xFF;
  const __m128i shuffle =
      _mm_set_epi64x(static_cast<long long>(kPacking.shuffle[high] | 0x0808080808080808),
                     static_cast<long long>(kPacking.shuffle[low]));
  const __m128i packed = _mm_shuffle_epi8(half, shuffle);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
  out += kPacking.count[low];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(packed, packed));
  return out + kPacking.count[high];
}

BESEDKA_AVX2 inline __m256i Load(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

BESEDKA_AVX2 inline std::uint32_t Bits(__m256i mask) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(mask));
}

// Where the bytes equal `a` or `b`.
BESEDKA_AVX2 inline std::uint32_t Either(__m256i bytes, char a, char b) {
  return Bits(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(a)),
                              _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(b))));
}

BESEDKA_AVX2 const char* DecodeTextAvx2(const char* p, const char* end, char*& write) {
  char* out = write;
  // Each step reads 35 bytes: an escape starting at any of the 32 is seen whole.
  while (end - p >= 35) {
    const __m256i bytes = Load(p);
    const __m256i is_backslash = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\\'));
    __m256i high_ok;
    __m256i low_ok;
    const __m256i high = HexDigits(Load(p + 2), high_ok);
    const __m256i low = HexDigits(Load(p + 3), low_ok);
    const __m256i is_escape = _mm256_and_si256(
        _mm256_and_si256(is_backslash, _mm256_cmpeq_epi8(Load(p + 1), _mm256_set1_epi8('\''))),
        _mm256_and_si256(high_ok, low_ok));
    // Digits are below 16, so the 16-bit shift moves nothing across bytes.
    const __m256i decoded = _mm256_or_si256(_mm256_slli_epi16(high, 4), low);
    const __m256i text = _mm256_blendv_epi8(bytes, decoded, is_escape);

    // An escaped control character (CR and LF among them) stops the loop
    // like a backslash that starts no escape.
    const __m256i is_control = _mm256_cmpeq_epi8(high, _mm256_setzero_si256());
    const std::uint32_t escapes = Bits(_mm256_andnot_si256(is_control, is_escape));
    const std::uint32_t stops = (Bits(is_backslash) & ~escapes) | Either(bytes, '{', '}');
    // The three bytes after the start of an escape; those of an escape near
    // the end reach past the 32.
    const std::uint64_t tails = (std::uint64_t{escapes} << 1) | (std::uint64_t{escapes} << 2) |
                                (std::uint64_t{escapes} << 3);
    std::uint32_t keep = ~static_cast<std::uint32_t>(tails) & ~Either(bytes, '\r', '\n');
    std::size_t step = 32 + static_cast<std::size_t>(std::bit_width(tails >> 32));
    if (stops != 0) {
      // The bytes of an escape are no stops, so none before the stop reaches it.
      step = static_cast<std::size_t>(std::countr_zero(stops));
      keep &= (std::uint32_t{1} << step) - 1;
    }
    out = Pack(out, _mm256_castsi256_si128(text), keep & 0xFFFF);
    out = Pack(out, _mm256_extracti128_si256(text, 1), keep >> 16);
    p += step;
    if (stops != 0) {
      write = out;
      return p;
    }
  }
  write = out;
  return DecodeTextPortable(p, end, write);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace
#endif

const char* DecodeText(const char* p, const char* end, char*& write) {
#ifdef BESEDKA_RTF_AVX2
  if (HasAvx2()) return DecodeTextAvx2(p, end, write);
#endif
  return DecodeTextPortable(p, end, write);
}

}  // namespace besedka::storage::rtf
