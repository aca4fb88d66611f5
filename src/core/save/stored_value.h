// How one value of the saved game is described: its key, older key, form, default and report. The macros at
// the end turn a description into the value's getter and setters, so that a stored value is one line:
//
//   STORED(int, GetSpinTickets, SetSpinTickets, Scaled("Tickets", "OlderTickets", 1));
//   STORED(std::string, Token, SetToken, Secret("pvp_token"));
//   STORED_FOR((int level), float, GetFactor, SetFactor, Float({"Factor_", level}, 1));
//
// Keys are spelt as saved games hold them, mistakes included. Never correct one.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/time/date_time.h"

namespace korvane::save {

// A fixed text, or texts and decimal numbers joined: {"UnlockWing_", 3}.
class Key {
 public:
  struct Piece {
    Piece(const char* text) : text(text) {}
    Piece(std::string_view text) : text(text) {}
    Piece(const std::string& text) : text(text) {}
    Piece(int number) : number(number) {}

    std::string_view text;
    std::optional<int> number;
  };

  Key(const char* text) : text(text) {}
  Key(std::string_view text) : text(text) {}
  Key(std::initializer_list<Piece> pieces);

  std::string text;
};

struct StoredInt {
  enum class Form { Plain, Guarded, Scaled, ScaledReadGuarded };

  int Get() const;
  void Set(int value) const;       // Stores, then reports.
  void SetLocal(int value) const;  // Only stores: for values that come from the server.
  bool IsStored() const;

  // The same value, with what Set does after storing.
  StoredInt Reported(std::function<void(int value)> report) const;

  // The same value, with a default that is worked out only when a read needs it.
  StoredInt DefaultFrom(std::function<int()> findDefault) const;

  // The same value, for an amount owned: whatever a caller or the server asks, nothing below 0 is stored.
  StoredInt Owned() const;

  Form form;
  std::string key;
  std::string olderKey;
  int fallback;
  bool frozen = false;  // Writes are dropped, and not reported.
  bool isOwned = false;
  std::optional<int> alwaysReads = std::nullopt;
  std::function<int()> findDefault = nullptr;
  std::function<void(int value)> report = nullptr;

 private:
  int Floored(int value) const;
};

struct StoredFloat {
  float Get() const;
  void Set(float value) const;

  std::string key;
  float fallback;
};

struct StoredText {
  enum class Form { Plain, Guarded, GuardedReadPlain, Secret };

  std::string Get() const;
  void Set(std::string_view value) const;
  void Delete() const;

  Form form;
  std::string key;
  std::string fallback;
};

// Text in the pattern "dd/MM/yyyy HH:mm:ss"; a time of the device's clock kept as its instant is that pattern
// in UTC followed by " UTC", and reads as the device's time in its zone of the moment.
struct StoredDate {
  std::optional<engine::DateTime> Find() const;  // Nothing when absent or unreadable.
  engine::DateTime Get() const;
  void Set(engine::DateTime value) const;

  StoredText text;
  engine::DateTime fallback;
  bool asInstant = false;
};

// Decimal integers joined by ";". Reading skips any other piece.
struct StoredList {
  std::vector<int> Get() const;
  void Set(const std::vector<int>& values) const;
  void AddOnce(int value) const;

  StoredText text;
};

StoredInt Int(Key key, int fallback = 0);
StoredFloat Float(Key key, float fallback = 0);
StoredText Text(Key key, std::string_view fallback = {});
StoredDate Date(Key key, engine::DateTime fallback = {});
// When something was last done, by the device's clock: long ago, if it never was.
StoredDate LastUse(Key key);
// When a wait of the device's clock ends, kept as its instant: a change of the device's zone or of summer
// time neither ends it nor makes it longer. A text of the older form, the device's time alone, reads as it
// stands.
StoredDate DeviceWaitEnd(Key key, engine::DateTime fallback = {});
StoredList List(Key key);

// The forms that AntiCheat checks against a digest.
StoredInt Guarded(Key key, int fallback = 0);
StoredInt Scaled(Key key, Key olderKey, int fallback = 0);
StoredInt ScaledReadGuarded(Key key, int fallback = 0);
StoredText GuardedText(Key key, std::string_view fallback = {});

// A credential, kept in the owner-only secrets file.
StoredText Secret(Key key);

// What a setter takes for a value of type T.
template <class T>
using Argument = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

// Enumerations are stored as their numbers.
template <class T>
using StoredAs = std::conditional_t<std::is_enum_v<T>, int, Argument<T>>;

}  // namespace korvane::save

// A getter and a setter, as static members.
#define STORED(Type, Getter, Setter, ...)    \
  STORED_GETTER(Type, Getter(), __VA_ARGS__) \
  STORED_SETTER(Type, Setter(::korvane::save::Argument<Type> value), Set, __VA_ARGS__)

// The same for a family of values. The description may use the parameters, which come before the value.
#define STORED_FOR(Parameters, Type, Getter, Setter, ...) \
  STORED_GETTER(Type, Getter Parameters, __VA_ARGS__)     \
  STORED_SETTER(Type, Setter(STORED_LIST Parameters, ::korvane::save::Argument<Type> value), Set, __VA_ARGS__)

// A family whose setter reports to the server, and its twin that does not.
#define STORED_REPORTED_FOR(Parameters, Type, Getter, Setter, LocalSetter, ...) \
  STORED_FOR(Parameters, Type, Getter, Setter, __VA_ARGS__);                    \
  STORED_SETTER(Type, LocalSetter(STORED_LIST Parameters, Type value), SetLocal, __VA_ARGS__)

// A flag is up only when exactly 1 is stored. Its setter raises it, unless it is given another value.
#define STORED_FLAG(Getter, Setter, ...) \
  static bool Getter() {                 \
    return (__VA_ARGS__).Get() == 1;     \
  }                                      \
  STORED_SETTER(int, Setter(int value = 1), Set, __VA_ARGS__)

#define STORED_FLAG_FOR(Parameters, Getter, Setter, ...) \
  static bool Getter Parameters {                        \
    return (__VA_ARGS__).Get() == 1;                     \
  }                                                      \
  STORED_SETTER(int, Setter(STORED_LIST Parameters, int value = 1), Set, __VA_ARGS__)

#define STORED_LIST(...) __VA_ARGS__
#define STORED_GETTER(Type, Signature, ...)        \
  static Type Signature {                          \
    return static_cast<Type>((__VA_ARGS__).Get()); \
  }
#define STORED_SETTER(Type, Signature, Operation, ...)                            \
  static void Signature {                                                         \
    (__VA_ARGS__).Operation(static_cast<::korvane::save::StoredAs<Type>>(value)); \
  }                                                                               \
  static_assert(true)
