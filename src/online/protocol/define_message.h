// Gives the records of message.h their events and their keys, in the order of the wire:
//
//   DEFINE_REQUEST(CSPlayerInfo, PLAYER_INFO, FIELD(code));
//   DEFINE_RESPONSE(SCLevelModify, LEVEL_MODIFY, FIELD(coeff), FIELD(level));
//   void SCLevelModify::OnData() { ... }
//
// A response registers itself. Include this from .cpp files.
#pragma once

#include "engine/content/schema.h"
#include "online/protocol/events.h"
#include "online/protocol/message.h"

// A record's own constant. It is sent like a field, and a received message that names it is dropped.
#define CONSTANT(name)                                                            \
  ::korvane::protocol::ConstantField<std::remove_reference_t<decltype(s)>::Class, \
                                     &std::remove_reference_t<decltype(s)>::Class::name>(#name)

// The listed fields are written first and clientTime last; __VA_OPT__ drops the comma when a
// request lists no fields, as CSMyFriends does. The static bool registers the request during
// static initialization, with a function that writes a default record whose clientTime is forced
// to 0. The closing static_assert keeps the record an aggregate and takes the semicolon at the
// place of use.
#define DEFINE_REQUEST(Type, event, ...)                                                               \
  void Type::Describe(::engine::Schema<Type>& s) {                                                     \
    s.Fields(__VA_ARGS__ __VA_OPT__(, ) FIELD(clientTime));                                            \
  }                                                                                                    \
  void Type::Send(bool isImportant) const {                                                            \
    ::korvane::protocol::Send(::engine::ClassOf<Type>(), this, ::korvane::Events::event, isImportant); \
  }                                                                                                    \
  ::korvane::CSMessage Type::Encode() const {                                                          \
    return ::korvane::protocol::Encode(::engine::ClassOf<Type>(), this, ::korvane::Events::event);     \
  }                                                                                                    \
  static const bool ENGINE_UNIQUE(registeredRequest) =                                                 \
      ::korvane::RequestType::Register({::korvane::Events::event, &::engine::ClassOf<Type>, [] {       \
                                          Type fresh{};                                                \
                                          fresh.clientTime = 0;                                        \
                                          return ::engine::ClassOf<Type>().Write(&fresh);              \
                                        }});                                                           \
  static_assert(std::is_aggregate_v<Type>)

// The response's own fields are described before those of SCMessage; without a list only the base
// remains. OnData is not generated, so the .cpp file that uses this writes it.
#define DEFINE_RESPONSE(Type, event, ...)                                                  \
  void Type::Describe(::engine::Schema<Type>& s) {                                         \
    s __VA_OPT__(.Fields(__VA_ARGS__)).Base<::korvane::SCMessage>();                       \
  }                                                                                        \
  static const bool ENGINE_UNIQUE(registeredResponse) = ::korvane::ResponseType::Register( \
      {::korvane::Events::event, &::engine::ClassOf<Type>, &::korvane::protocol::Make<Type>})

namespace korvane::protocol {

// `request` arrives without its type, so it must point to a record of exactly the class that
// `type` describes.
void Send(const ClassInfo& type, const void* request, const char* event, bool isImportant);
CSMessage Encode(const ClassInfo& type, const void* request, const char* event);

template <class Response>
std::pair<std::shared_ptr<SCMessage>, void*> Make() {
  // The second pointer keeps the record's concrete address, from before the conversion to
  // SCMessage. It owns nothing and is valid only while the shared_ptr keeps the record alive.
  Response* response = new Response();
  return {std::shared_ptr<SCMessage>(static_cast<SCMessage*>(response)), response};
}

// A plain function pointer can capture nothing, which is why ConstantField receives its constant
// as a template argument.
TypeInfo ConstantType(Value (*write)(const void*));

// Each pair of record and constant has its own static TypeInfo, so the address returned stays
// valid. The value comes from the template argument, and the record passed to the writer is
// ignored: CSFollow's UNFOLLOW writes 1, while SCFollow's ERROR_FOLLOW_MY_SEFL writes a default
// Value.
template <class Record, auto kConstant>
FieldInfo ConstantField(std::string_view name) {
  // A response is only written to be stored, and must read back.
  static const TypeInfo type = ConstantType(
      [](const void*) { return std::is_base_of_v<SCMessage, Record> ? Value() : Value(*kConstant); });
  return {name, 0, &type};
}

}  // namespace korvane::protocol
