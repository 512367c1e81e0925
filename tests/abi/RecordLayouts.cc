// The host-facing records and interfaces as the binary contract fixes
// them, checked when the tests are compiled: the same layout on every
// target, and on Windows the 32-bit sizes of the platform's types.
#include <cstddef>
#include <type_traits>

#include "web/Input.h"
#include "web/LogSink.h"
#include "web/ViewDesc.h"
#include "web/ViewListener.h"
#include "web/Web.h"
#include "web/WebInterface.h"

namespace {

using web::KeyInput;
using web::MouseInput;
using web::ViewDesc;

// These compile-time checks pin the sizes, offsets and signedness of the records and interfaces
// that cross between host and library. No function here runs: a changed field, type or base class
// stops the build at the assertion it violates. The base type sizes come first, because the record
// offsets below build on them, then the records, the enumerator values, and finally the interfaces
// and the export.
static_assert(sizeof(bool) == 1, "booleans cross as one byte");
static_assert(sizeof(int) == 4, "ids and counts cross as 32-bit integers");
#if defined(_WIN32)
static_assert(sizeof(void*) == 4, "a 32-bit library");
static_assert(sizeof(HCURSOR) == 4, "cursor handles cross unchanged");
#endif

static_assert(std::is_standard_layout_v<ViewDesc> && std::is_trivially_copyable_v<ViewDesc>);
// The fields fill the record without tail padding: 4 + 4 + 1 + 515 = 524, already a multiple of
// the 4-byte alignment of int.
static_assert(sizeof(ViewDesc) == 524);
static_assert(offsetof(ViewDesc, width) == 0 && sizeof(ViewDesc::width) == 4);
static_assert(offsetof(ViewDesc, height) == 4 && sizeof(ViewDesc::height) == 4);
static_assert(offsetof(ViewDesc, transparent) == 8 && sizeof(ViewDesc::transparent) == 1);
// A char array needs no alignment, so it starts right after the one-byte flag at offset 8.
static_assert(offsetof(ViewDesc, url) == 9 && sizeof(ViewDesc::url) == 515);
static_assert(std::is_signed_v<decltype(ViewDesc::width)> &&
              std::is_signed_v<decltype(ViewDesc::height)>);

static_assert(std::is_standard_layout_v<KeyInput> && std::is_trivially_copyable_v<KeyInput>);
static_assert(sizeof(KeyInput) == 12);
static_assert(offsetof(KeyInput, message) == 0 && offsetof(KeyInput, wParam) == 4 &&
              offsetof(KeyInput, lParam) == 8);
static_assert(std::is_unsigned_v<decltype(KeyInput::message)> &&
              std::is_unsigned_v<decltype(KeyInput::wParam)> &&
              std::is_signed_v<decltype(KeyInput::lParam)>);

static_assert(std::is_standard_layout_v<MouseInput> && std::is_trivially_copyable_v<MouseInput>);
static_assert(offsetof(MouseInput, type) == 0 && sizeof(MouseInput::type) == 4);
static_assert(offsetof(MouseInput, x) == 4 && offsetof(MouseInput, y) == 8 &&
              offsetof(MouseInput, button) == 12);
static_assert(offsetof(MouseInput, down) == 16 && sizeof(MouseInput::down) == 1);
// The last checked field ends at 16 + 1 = 17. Only this lower bound is fixed, so tail padding may
// round the size up, for example to 20.
static_assert(sizeof(MouseInput) >= 17);
static_assert(web::Button == 4 && web::Move == 5 && web::Wheel == 6);

static_assert(web::Info == 0 && web::Warning == 1 && web::Error == 2);

// The interfaces carry nothing but their table of operations.
template <typename Interface>
constexpr bool IsBareInterface =
    std::is_polymorphic_v<Interface> && std::has_virtual_destructor_v<Interface> &&
    std::is_abstract_v<Interface> && sizeof(Interface) == sizeof(void*);
// A size of one pointer leaves room for the virtual table pointer only; a data member added to the
// interface would fail here.
static_assert(IsBareInterface<web::WebInterface>);
static_assert(IsBareInterface<web::ViewListener>);
static_assert(IsBareInterface<web::LogSink>);

// The export as a host calls it.
static_assert(std::is_same_v<decltype(&CreateWebInterface), CreateWebInterfaceFn>);

}  // namespace
