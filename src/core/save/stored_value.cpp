/*
 * Carries out the reads and writes that a description stands for. A description holds no value of
 * its own: each Get and Set goes to a store or to AntiCheat under its key, and the form picks the
 * route. Dates and lists are text underneath, so the StoredText inside them decides how they are
 * kept. The functions at the end fill the structs by position, so the order of the structs'
 * members must not change without them.
 */
#include "core/save/stored_value.h"

#include <algorithm>
#include <ranges>

#include "core/save/anti_cheat.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/storage/storage.h"
#include "engine/time/calendar.h"

namespace korvane::save {

using engine::DateTime;
using engine::Storage;

Key::Key(std::initializer_list<Piece> pieces) {
  // Pieces are joined with nothing between them: {"Mission_12_2019", 3} becomes
  // "Mission_12_20193". A piece has either a number or a text, and the other half adds nothing.
  for (const Piece& piece : pieces) {
    if (piece.number) text += std::to_string(*piece.number);
    text += piece.text;
  }
}

int StoredInt::Get() const {
  if (alwaysReads) return *alwaysReads;
  // The default is handed over before the read knows whether it needs one, so findDefault runs
  // only after IsStored has said no.
  const int absent = findDefault && !IsStored() ? findDefault() : fallback;
  if (form == Form::Plain) return Storage::Values().GetInt(key, absent);
  if (form == Form::Scaled) return AntiCheat::GetIntConverted(olderKey, key, absent);
  return AntiCheat::GetInt(key, absent);
}

void StoredInt::Set(int value) const {
  // Floored here as well as in SetLocal, so that the report carries what was stored: an owned
  // value set to -3 stores 0 and reports 0. SetLocal needs its own check because it is also called
  // directly.
  value = Floored(value);
  SetLocal(value);
  if (report && !frozen) report(value);
}

void StoredInt::SetLocal(int value) const {
  if (frozen) return;
  value = Floored(value);
  switch (form) {
    case Form::Plain:
      return Storage::Values().SetInt(key, value);
    case Form::Guarded:
      return AntiCheat::SetInt(key, value);
    case Form::Scaled:
    case Form::ScaledReadGuarded:
      return AntiCheat::SetIntConverted(key, value);
  }
}

bool StoredInt::IsStored() const {
  return form == Form::Guarded ? AntiCheat::HasInt(key) : Storage::Values().HasKey(key);
}

// Works on a copy, as Owned and DefaultFrom do, so the calls can be chained on a temporary and the
// description they start from stays as it was.
StoredInt StoredInt::Reported(std::function<void(int)> newReport) const {
  StoredInt value = *this;
  value.report = std::move(newReport);
  return value;
}

StoredInt StoredInt::Owned() const {
  StoredInt value = *this;
  value.isOwned = true;
  return value;
}

int StoredInt::Floored(int value) const {
  if (!isOwned || value >= 0) return value;
  engine::Log::Warning("{} would be {}: 0 is stored", key, value);
  return 0;
}

StoredInt StoredInt::DefaultFrom(std::function<int()> newFindDefault) const {
  StoredInt value = *this;
  value.findDefault = std::move(newFindDefault);
  return value;
}

float StoredFloat::Get() const {
  return Storage::Values().GetFloat(key, fallback);
}

void StoredFloat::Set(float value) const {
  Storage::Values().SetFloat(key, value);
}

namespace {

// Only Secret has a store of its own. GuardedReadPlain comes here for its reads but not for its
// writes.
engine::KeyValueStore& StoreOf(const StoredText& text) {
  return text.form == StoredText::Form::Secret ? Storage::Secrets() : Storage::Values();
}

}  // namespace

std::string StoredText::Get() const {
  if (form == Form::Guarded) return AntiCheat::GetString(key, fallback);
  return StoreOf(*this).GetString(key, fallback);
}

void StoredText::Set(std::string_view value) const {
  if (form == Form::Guarded || form == Form::GuardedReadPlain) return AntiCheat::SetString(key, value);
  StoreOf(*this).SetString(key, value);
}

void StoredText::Delete() const {
  StoreOf(*this).DeleteKey(key);
}

std::optional<DateTime> StoredDate::Find() const {
  return engine::Calendar::ReadKept(text.Get());
}

DateTime StoredDate::Get() const {
  return Find().value_or(fallback);
}

void StoredDate::Set(DateTime value) const {
  text.Set(asInstant ? engine::Calendar::KeptAsInstant(value) : value.Format());
}

std::vector<int> StoredList::Get() const {
  const std::string joined = text.Get();
  std::vector<int> values;
  for (const auto piece : std::views::split(joined, ';')) {
    // A piece that is no number is dropped without failing the rest: "12;x;7" reads as 12 and 7.
    if (const auto value = engine::ParseInt({piece.begin(), piece.end()})) values.push_back(*value);
  }
  return values;
}

void StoredList::Set(const std::vector<int>& values) const {
  std::string joined;
  for (const int value : values) {
    if (!joined.empty()) joined += ';';
    joined += std::to_string(value);
  }
  text.Set(joined);
}

void StoredList::AddOnce(int value) const {
  std::vector<int> values = Get();
  if (std::ranges::find(values, value) == values.end()) values.push_back(value);
  // Stores even when the value was there already, which rewrites the text without the pieces that
  // Get skipped.
  Set(values);
}

StoredInt Int(Key key, int fallback) {
  return {StoredInt::Form::Plain, std::move(key.text), {}, fallback};
}

StoredFloat Float(Key key, float fallback) {
  return {std::move(key.text), fallback};
}

StoredText Text(Key key, std::string_view fallback) {
  return {StoredText::Form::Plain, std::move(key.text), std::string(fallback)};
}

StoredDate Date(Key key, DateTime fallback) {
  return {Text(std::move(key)), fallback};
}

StoredDate LastUse(Key key) {
  constexpr int kLongAgoDays = 200;
  // Worked out afresh at each call, so a value never stored stays 200 days old however long the
  // game runs.
  return Date(std::move(key), engine::Calendar::Now().AddDays(-kLongAgoDays));
}

StoredDate DeviceWaitEnd(Key key, DateTime fallback) {
  StoredDate date = Date(std::move(key), fallback);
  date.asInstant = true;
  return date;
}

StoredList List(Key key) {
  return {Text(std::move(key))};
}

StoredInt Guarded(Key key, int fallback) {
  // The empty braces fill olderKey, which only the Scaled form reads.
  return {StoredInt::Form::Guarded, std::move(key.text), {}, fallback};
}

StoredInt Scaled(Key key, Key olderKey, int fallback) {
  return {StoredInt::Form::Scaled, std::move(key.text), std::move(olderKey.text), fallback};
}

StoredInt ScaledReadGuarded(Key key, int fallback) {
  return {StoredInt::Form::ScaledReadGuarded, std::move(key.text), {}, fallback};
}

StoredText GuardedText(Key key, std::string_view fallback) {
  return {StoredText::Form::Guarded, std::move(key.text), std::string(fallback)};
}

StoredText Secret(Key key) {
  return {StoredText::Form::Secret, std::move(key.text), {}};
}

}  // namespace korvane::save
