#include "engine/time/calendar.h"
#include "online/protocol/define_message.h"
#include "online/session/net_manager.h"

namespace korvane {
namespace {

std::vector<ResponseType>& ResponseTypes() {
  static std::vector<ResponseType> types;
  return types;
}

}  // namespace

int64_t ClientTime() {
  return Calendar::Now().EpochMilliseconds();
}

void CSMessage::Send(bool isImportant) const {
  NetManager::Instance().Send(*this, isImportant);
}

void CSMessage::Describe(Schema<CSMessage>& s) {
  s.Fields(FIELD(className), FIELD(event), FIELD(fields));
}

void SCMessage::Describe(Schema<SCMessage>& s) {
  s.Fields(FIELD(status), FIELD(message), FIELD(timeServer), FIELD(localTimeString));
}

bool ResponseType::Register(ResponseType type) {
  ResponseTypes().push_back(type);
  return true;
}

const std::vector<ResponseType>& ResponseType::All() {
  return ResponseTypes();
}

CSMessage protocol::Encode(const ClassInfo& type, const void* request, const char* event) {
  return CSMessage{type.name, event, type.Write(request)};
}

void protocol::Send(const ClassInfo& type, const void* request, const char* event, bool isImportant) {
  Encode(type, request, event).Send(isImportant);
}

TypeInfo protocol::ConstantType(Value (*write)(const void*)) {
  return {.read = [](void*, const Value& value,
                     Reader&) { throw ContentError(value, "a constant cannot be set"); },
          .write = write,
          .copy = [](void*, const void*) {},
          .isEmpty = [](const void*) { return false; }};
}

}  // namespace korvane
