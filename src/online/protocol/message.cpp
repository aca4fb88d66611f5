/*
 * Keeps two registries of message records, one for requests and one for responses, and builds a
 * description of the wire from them. Register fills a registry, All reads it, and DescribeWire
 * goes through both, makes a fresh record of each type and reduces its values to the names of
 * their kinds. Handlers share the helpers for refusals, unasked answers and failures. On the way
 * out, protocol::Send encodes a record into a CSMessage and sends that.
 */
#include <fmt/core.h>

#include <algorithm>

#include "core/popups_by_name.h"
#include "engine/base/log.h"
#include "engine/scene/timers.h"
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/time/calendar.h"
#include "online/protocol/define_message.h"

namespace korvane {
namespace {

// A static inside a function is built on the first call, so a Register that runs while other
// source files are still initializing finds the vector ready.
std::vector<ResponseType>& ResponseTypes() {
  static std::vector<ResponseType> types;
  return types;
}

std::vector<RequestType>& RequestTypes() {
  static std::vector<RequestType> types;
  return types;
}

// A fresh record's value, by kind alone: the defaults of some records come from the saved game.
Value Shape(const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      return "optional";
    case Value::Kind::Bool:
      return "flag";
    case Value::Kind::Int:
      return "integer";
    case Value::Kind::Real:
      return "number";
    case Value::Kind::Text:
      return "text";
    case Value::Kind::List:
      // A list is described by its first element alone: [3, 5] gives ["integer"], and an empty
      // list, which has no element to ask, gives the plain word "list".
      return value.Items().empty() ? Value("list") : Value(Value::List{Shape(value.Items().front())});
    case Value::Kind::Map:
      break;
  }
  // Only a map gets this far, since each other case has returned; its members are described by
  // recursion.
  Value::Map fields;
  for (const Value::Member& member : value.Members())
    fields.push_back({member.key, Shape(member.value)});
  return fields;
}

// Every described field, also one that a fresh record leaves out.
Value WireEntry(std::string_view event, const ClassInfo& type, const Value& fresh) {
  Value::Map fields;
  for (const FieldInfo& field : type.fields) {
    // A field missing from the record and one present as null both come out as "optional".
    const Value* value = fresh.Find(field.name);
    fields.push_back({std::string(field.name), value ? Shape(*value) : Value("optional")});
  }
  return Value::Map{{"event", Value(std::string(event))},
                    {"record", Value(std::string(type.name))},
                    {"fields", std::move(fields)}};
}

// By event, then by record: several records may answer one event.
Value::List SortedByEvent(Value::List entries) {
  std::ranges::sort(entries, [](const Value& a, const Value& b) {
    return std::pair(a["event"].AsText(), a["record"].AsText()) <
           std::pair(b["event"].AsText(), b["record"].AsText());
  });
  return entries;
}

}  // namespace

int64_t ClientTime() {
  return Calendar::Now().EpochMilliseconds();
}

void SendOnceStored(std::function<void()> send) {
  engine::Storage::Values().Flush();
  engine::AfterSeconds(engine::kNoOwner, 0, std::move(send), engine::TimeKind::Real);
}

// The comparison is exact: "" and "Error" give false, while "error" counts as words and is shown.
bool SaysWhy(std::string_view message) {
  return !message.empty() && message != "Error";
}

std::string RefusalToast(std::string_view message) {
  return SaysWhy(message) ? EscapeMarkup(message) : Localize("error");
}

// True tells the handler to stop. The warning is logged on each call, so a handler asks once.
bool Login::IsUnasked(const SCMessage& response) {
  if (!response.isAnswer) Log::Warning("Ignored an answer that the game did not ask for");
  return !response.isAnswer;
}

bool Login::ReportFailure(const SCMessage& response, std::string_view prefix) {
  if (response.status == SCMessage::SUCCESS) return false;
  // Prefix "SCGift ---", status 1 and message "Error" give "SCGift --- status : 1 - Error". The
  // log gets this text as it is, the popup an escaped copy.
  const std::string notice = fmt::format("{} status : {} - {}", prefix, response.status, response.message);
  Log::Warning("{}", notice);
  if (Log::IsEnabled()) PopupsByName::Notify(EscapeMarkup(notice), false);
  return true;
}

void CSMessage::Describe(Schema<CSMessage>& s) {
  s.Fields(FIELD(className), FIELD(event), FIELD(fields));
}

void SCMessage::Describe(Schema<SCMessage>& s) {
  s.Fields(FIELD(status), FIELD(message), FIELD(timeServer), FIELD(localTimeString));
}

// The result is a constant true, so that the call can initialize a variable at namespace scope and
// thus run at load.
bool RequestType::Register(RequestType type) {
  RequestTypes().push_back(type);
  return true;
}

const std::vector<RequestType>& RequestType::All() {
  return RequestTypes();
}

Value DescribeWire() {
  Value::List requests, responses;
  for (const RequestType& type : RequestType::All())
    requests.push_back(WireEntry(type.event, type.describe(), type.example()));
  for (const ResponseType& type : ResponseType::All()) {
    // `record` is a bare address into the object that `response` owns, so the pair has to live
    // until Write has read the fields.
    const auto [response, record] = type.make();
    responses.push_back(WireEntry(type.event, type.describe(), type.describe().Write(record)));
  }
  return Value::Map{{"requests", SortedByEvent(std::move(requests))},
                    {"responses", SortedByEvent(std::move(responses))}};
}

bool ResponseType::Register(ResponseType type) {
  ResponseTypes().push_back(type);
  return true;
}

const std::vector<ResponseType>& ResponseType::All() {
  return ResponseTypes();
}

// `request` must point to a record of the class that `type` describes: the pointer is untyped, so
// a mismatch goes unnoticed here.
CSMessage protocol::Encode(const ClassInfo& type, const void* request, const char* event) {
  return CSMessage{type.name, event, type.Write(request)};
}

void protocol::Send(const ClassInfo& type, const void* request, const char* event, bool isImportant) {
  Encode(type, request, event).Send(isImportant);
}

// A constant belongs to the class and not to a record, so it can be written, while reading one
// throws and copying does nothing. It is never empty, even when its value is 0.
TypeInfo protocol::ConstantType(Value (*write)(const void*)) {
  return {.read = [](void*, const Value& value,
                     Reader&) { throw ContentError(value, "a constant cannot be set"); },
          .write = write,
          .copy = [](void*, const void*) {},
          .isEmpty = [](const void*) { return false; }};
}

}  // namespace korvane
