// EnumCount: how many values an enum numbered 0, 1, 2, ... has, read from the enum itself by the
// compiler, so a table that must cover every value fails to build when a value is added.
#pragma once
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace enum_count_detail {

// Enums are probed up to this value; a state machine with more states would need it raised.
inline constexpr int kProbeLimit = 128;

// Whether a printed value is a cast, "(E)17", rather than a name. A name may itself start with a
// parenthesis ("(anonymous namespace)::Mode::Idle"), but only a cast ends in digits after it.
constexpr bool PrintedAsCast(std::string_view value) {
  const size_t close = value.rfind(')');
  if (value.empty() || value.front() != '(' || close == std::string_view::npos) return false;
  std::string_view number = value.substr(close + 1);
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether `Probe` is one of its enum's named values. The compiler prints a named value by its
// name and any other as a cast in the signature of this function.
template <auto Probe>
constexpr bool IsNamed() {
#if defined(__clang__) || defined(__GNUC__)
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "Probe = ";
  constexpr size_t at = signature.find(marker);
  static_assert(at != std::string_view::npos, "the compiler's signature text is not the one expected");
  constexpr std::string_view rest = signature.substr(at + marker.size());
  return !PrintedAsCast(rest.substr(0, rest.find_first_of("];")));
#else
  static_assert(sizeof(Probe) == 0, "EnumCount reads GCC's or Clang's signature text");
  return false;
#endif
}

template <class E, int... I>
constexpr int CountNamed(std::integer_sequence<int, I...>) {
  return (0 + ... + (IsNamed<static_cast<E>(I)>() ? 1 : 0));
}

template <class E, int... I>
constexpr int HighestNamed(std::integer_sequence<int, I...>) {
  int highest = -1;
  ((highest = IsNamed<static_cast<E>(I)>() ? I : highest), ...);
  return highest;
}

}  // namespace enum_count_detail

// The number of named values of `E`, which must be numbered 0 to the count less one with no gap.
template <class E>
  requires std::is_enum_v<E>
constexpr int EnumCount() {
  using Probes = std::make_integer_sequence<int, enum_count_detail::kProbeLimit>;
  constexpr int count = enum_count_detail::CountNamed<E>(Probes{});
  static_assert(count == enum_count_detail::HighestNamed<E>(Probes{}) + 1,
                "the enum's values must run 0, 1, 2, ... with no gap (and stay below the probe limit)");
  return count;
}

}  // namespace engine
