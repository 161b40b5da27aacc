#pragma once
// Declaring a component class to the template loader, once, inside the class:
//
//   class UILobby : public SLayer {
//       QUILL_CLASS(UILobby, SLayer)
//       QUILL_FIELDS(m_Title, kDURATION)           // configurable from templates (optional)
//       QUILL_METHODS(OnTouchEnterStory)           // bindable by name from button events (optional)
//   ...
//   QUILL_REGISTER_COMPONENT(UILobby)              // in the .cpp: templates can create it by name
//
// Fields and methods of the base classes are inherited. Field names in templates are the C++ names.
#include "engine/core/ForEach.h"
#include "engine/core/Record.h"
#include <string_view>

namespace engine {
class Component;
using BoundMethod = void (*)(Component&);
}

#define QUILL_CLASS(Type, Base)                                                            \
public:                                                                                    \
    using QuillSuper_ = Base;                                                              \
    using QuillThis_ = Type;                                                               \
    static constexpr std::string_view kClassName = #Type;                                  \
    std::string_view ClassName() const override { return kClassName; }                     \
                                                                                           \
private:

#define QUILL_FIELD_VISIT_(f) visit(#f, self.f);
#define QUILL_FIELDS(...)                                                                  \
public:                                                                                    \
    template<class QuillSelf_, class QuillVisit_>                                          \
    static void VisitFields(QuillSelf_& self, QuillVisit_&& visit)                         \
    {                                                                                      \
        QuillSuper_::VisitFields(self, visit);                                             \
        QUILL_FOR_EACH(QUILL_FIELD_VISIT_, __VA_ARGS__)                                    \
    }                                                                                      \
                                                                                           \
private:

#define QUILL_METHOD_VISIT_(m) visit(#m, +[](::engine::Component& c) { static_cast<QuillThis_&>(c).m(); });
#define QUILL_METHODS(...)                                                                 \
public:                                                                                    \
    template<class QuillVisit_> static void VisitMethods(QuillVisit_&& visit)              \
    {                                                                                      \
        QuillSuper_::VisitMethods(visit);                                                  \
        QUILL_FOR_EACH(QUILL_METHOD_VISIT_, __VA_ARGS__)                                   \
    }                                                                                      \
                                                                                           \
private:
