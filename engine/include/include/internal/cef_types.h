// The engine's plain C records and enumerations.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_H_

#include <cstdint>

#include "include/internal/cef_string.h"

#if defined(_WIN32)
#include <windows.h>
// On Windows these are the real Win32 handles, so engine values pass straight to system calls
// without a cast.
typedef HWND cef_window_handle_t;
typedef HCURSOR cef_cursor_handle_t;
typedef HINSTANCE cef_module_instance_t;
#else
// The same opaque handle type as the platform layer's HCURSOR.
struct HCURSOR__;
// An integer here but a pointer on Windows. Code built for both can use 0 for "no window", while
// nullptr would not convert to this type.
typedef unsigned long cef_window_handle_t;
// The struct is declared but has no body here, so a handle can be stored, passed and compared but
// not dereferenced.
typedef struct HCURSOR__* cef_cursor_handle_t;
typedef void* cef_module_instance_t;
#endif

extern "C" {

// 32 bits. A zeroed settings record therefore starts with colour 0.
typedef uint32_t cef_color_t;

// The values run from 0 to 5 and then jump to 99. Since LOGSEVERITY_DEFAULT is 0, a zeroed
// cef_settings_t selects it without further code.
typedef enum {
  LOGSEVERITY_DEFAULT,
  LOGSEVERITY_VERBOSE,
  LOGSEVERITY_INFO,
  LOGSEVERITY_WARNING,
  LOGSEVERITY_ERROR,
  LOGSEVERITY_ERROR_REPORT,
  LOGSEVERITY_DISABLE = 99,
} cef_log_severity_t;

// Three states let a setting say "not chosen", which a plain int flag cannot tell from "off". The
// default must stay 0, because the wrappers zero a whole record to reset its switches.
typedef enum {
  STATE_DEFAULT = 0,
  STATE_ENABLED,
  STATE_DISABLED,
} cef_state_t;

// The values are implicit, from TID_UI = 0 to TID_RENDERER = 7. Engine::Post takes TID_UI and
// TID_IO and returns false for the others.
typedef enum {
  TID_UI,
  TID_DB,
  TID_FILE,
  TID_FILE_USER_BLOCKING,
  TID_PROCESS_LAUNCHER,
  TID_CACHE,
  TID_IO,
  TID_RENDERER,
} cef_thread_id_t;

typedef enum {
  PID_BROWSER,
  PID_RENDERER,
} cef_process_id_t;

typedef enum {
  PET_VIEW = 0,
  PET_POPUP,
} cef_paint_element_type_t;

typedef enum {
  KEYEVENT_RAWKEYDOWN = 0,
  KEYEVENT_KEYDOWN,
  KEYEVENT_KEYUP,
  KEYEVENT_CHAR,
} cef_key_event_type_t;

// Each flag is one bit, so flags are combined with |. Shift held with the left mouse button is 2 +
// 16 = 18, and a test must use & rather than ==.
typedef enum {
  EVENTFLAG_NONE = 0,
  EVENTFLAG_CAPS_LOCK_ON = 1 << 0,
  EVENTFLAG_SHIFT_DOWN = 1 << 1,
  EVENTFLAG_CONTROL_DOWN = 1 << 2,
  EVENTFLAG_ALT_DOWN = 1 << 3,
  EVENTFLAG_LEFT_MOUSE_BUTTON = 1 << 4,
  EVENTFLAG_MIDDLE_MOUSE_BUTTON = 1 << 5,
  EVENTFLAG_RIGHT_MOUSE_BUTTON = 1 << 6,
  EVENTFLAG_COMMAND_DOWN = 1 << 7,
  EVENTFLAG_NUM_LOCK_ON = 1 << 8,
  EVENTFLAG_IS_KEY_PAD = 1 << 9,
  EVENTFLAG_IS_LEFT = 1 << 10,
  EVENTFLAG_IS_RIGHT = 1 << 11,
} cef_event_flags_t;

typedef enum {
  MBT_LEFT = 0,
  MBT_MIDDLE,
  MBT_RIGHT,
} cef_mouse_button_type_t;

// The numbers follow from the order of the names, so a name inserted in the middle shifts those
// after it. scripted::CursorHandle derives its handles from these numbers.
typedef enum {
  CT_POINTER = 0,
  CT_CROSS,
  CT_HAND,
  CT_IBEAM,
  CT_WAIT,
  CT_HELP,
  CT_EASTRESIZE,
  CT_NORTHRESIZE,
  CT_NORTHEASTRESIZE,
  CT_NORTHWESTRESIZE,
  CT_SOUTHRESIZE,
  CT_SOUTHEASTRESIZE,
  CT_SOUTHWESTRESIZE,
  CT_WESTRESIZE,
  CT_NORTHSOUTHRESIZE,
  CT_EASTWESTRESIZE,
  CT_NORTHEASTSOUTHWESTRESIZE,
  CT_NORTHWESTSOUTHEASTRESIZE,
  CT_COLUMNRESIZE,
  CT_ROWRESIZE,
  CT_MIDDLEPANNING,
  CT_EASTPANNING,
  CT_NORTHPANNING,
  CT_NORTHEASTPANNING,
  CT_NORTHWESTPANNING,
  CT_SOUTHPANNING,
  CT_SOUTHEASTPANNING,
  CT_SOUTHWESTPANNING,
  CT_WESTPANNING,
  CT_MOVE,
  CT_VERTICALTEXT,
  CT_CELL,
  CT_CONTEXTMENU,
  CT_ALIAS,
  CT_PROGRESS,
  CT_NODROP,
  CT_COPY,
  CT_NONE,
  CT_NOTALLOWED,
  CT_ZOOMIN,
  CT_ZOOMOUT,
  CT_GRAB,
  CT_GRABBING,
  CT_CUSTOM,
} cef_cursor_type_t;

typedef enum {
  TS_ABNORMAL_TERMINATION,
  TS_PROCESS_WAS_KILLED,
  TS_PROCESS_CRASHED,
} cef_termination_status_t;

// Bits to combine: copy and link together are 1 + 2 = 3. Move is 16, so 4 and 8 have no name here.
// DRAG_OPERATION_EVERY sets the 31 low bits, which keeps it positive in a signed 32-bit int.
typedef enum {
  DRAG_OPERATION_NONE = 0,
  DRAG_OPERATION_COPY = 1,
  DRAG_OPERATION_LINK = 2,
  DRAG_OPERATION_MOVE = 16,
  DRAG_OPERATION_EVERY = 0x7FFFFFFF,
} cef_drag_operations_mask_t;

// Zero means no error and failures are negative, so a test for "> 0" would miss them.
typedef enum {
  ERR_NONE = 0,
  ERR_FAILED = -2,
  ERR_ABORTED = -3,
} cef_errorcode_t;

typedef struct _cef_rect_t {
  int x;
  int y;
  int width;
  int height;
} cef_rect_t;

typedef struct _cef_point_t {
  int x;
  int y;
} cef_point_t;

typedef struct _cef_size_t {
  int width;
  int height;
} cef_size_t;

// The day of the week comes before the day of the month, which matters to a positional
// initializer.
typedef struct _cef_time_t {
  int year;
  int month;
  int day_of_week;
  int day_of_month;
  int hour;
  int minute;
  int second;
  int millisecond;
} cef_time_t;

typedef struct _cef_main_args_t {
  cef_module_instance_t instance;
} cef_main_args_t;

typedef struct _cef_settings_t {
  // StringTraits::Init writes sizeof(cef_settings_t) here after zeroing the rest.
  size_t size;
  int single_process;
  int no_sandbox;
  cef_string_t browser_subprocess_path;
  int multi_threaded_message_loop;
  int windowless_rendering_enabled;
  int command_line_args_disabled;
  cef_string_t cache_path;
  int persist_session_cookies;
  cef_string_t user_agent;
  cef_string_t product_version;
  cef_string_t locale;
  cef_string_t log_file;
  cef_log_severity_t log_severity;
  cef_string_t javascript_flags;
  cef_string_t resources_dir_path;
  cef_string_t locales_dir_path;
  int pack_loading_disabled;
  int remote_debugging_port;
  int uncaught_exception_stack_size;
  int context_safety_implementation;
  int ignore_certificate_errors;
  cef_color_t background_color;
} cef_settings_t;

typedef struct _cef_browser_settings_t {
  size_t size;
  int windowless_frame_rate;
  cef_string_t standard_font_family;
  cef_string_t fixed_font_family;
  cef_string_t serif_font_family;
  cef_string_t sans_serif_font_family;
  cef_string_t cursive_font_family;
  cef_string_t fantasy_font_family;
  int default_font_size;
  int default_fixed_font_size;
  int minimum_font_size;
  int minimum_logical_font_size;
  cef_string_t default_encoding;
  cef_state_t remote_fonts;
  cef_state_t javascript;
  cef_state_t javascript_open_windows;
  cef_state_t javascript_close_windows;
  cef_state_t javascript_access_clipboard;
  cef_state_t javascript_dom_paste;
  cef_state_t caret_browsing;
  cef_state_t java;
  cef_state_t plugins;
  cef_state_t universal_access_from_file_urls;
  cef_state_t file_access_from_file_urls;
  cef_state_t web_security;
  cef_state_t image_loading;
  cef_state_t image_shrink_standalone_to_fit;
  cef_state_t text_area_resize;
  cef_state_t tab_to_links;
  cef_state_t local_storage;
  cef_state_t databases;
  cef_state_t application_cache;
  cef_state_t webgl;
  cef_color_t background_color;
} cef_browser_settings_t;

typedef struct _cef_window_info_t {
  unsigned int ex_style;
  cef_string_t window_name;
  unsigned int style;
  int x;
  int y;
  int width;
  int height;
  cef_window_handle_t parent_window;
  // An untyped pointer on every platform, so the record needs no menu type of its own.
  void* menu;
  int windowless_rendering_enabled;
  int transparent_painting_enabled;
  cef_window_handle_t window;
} cef_window_info_t;

typedef struct _cef_cookie_t {
  cef_string_t name;
  cef_string_t value;
  cef_string_t domain;
  cef_string_t path;
  int secure;
  int httponly;
  cef_time_t creation;
  cef_time_t last_access;
  // Tells whether `expires` counts. A zeroed time is not a marker by itself, so set both fields
  // together.
  int has_expires;
  cef_time_t expires;
} cef_cookie_t;

typedef struct _cef_key_event_t {
  cef_key_event_type_t type;
  // Holds cef_event_flags_t bits joined with |, as an unsigned integer because a combination need
  // not be a named value of the enumeration.
  uint32_t modifiers;
  int windows_key_code;
  int native_key_code;
  int is_system_key;
  // One UTF-16 unit, so a character above U+FFFF does not fit into a single event.
  char16 character;
  char16 unmodified_character;
  int focus_on_editable_field;
} cef_key_event_t;

typedef struct _cef_mouse_event_t {
  int x;
  int y;
  uint32_t modifiers;
} cef_mouse_event_t;

typedef struct _cef_cursor_info_t {
  cef_point_t hotspot;
  float image_scale_factor;
  // A bare pointer without ownership: copying the record copies the address, and both copies then
  // refer to the same pixels.
  void* buffer;
  cef_size_t size;
} cef_cursor_info_t;

typedef struct _cef_popup_features_t {
  int x;
  // Nonzero when `x` was given. This separates x = 0 with xSet = 1, a real position, from x = 0
  // with xSet = 0, no position at all. The other three pairs work alike.
  int xSet;
  int y;
  int ySet;
  int width;
  int widthSet;
  int height;
  int heightSet;
} cef_popup_features_t;

typedef struct _cef_screen_info_t {
  // Starts as 0 in a fresh CefScreenInfo, not 1, so whoever fills the record must set it.
  float device_scale_factor;
  int depth;
  int depth_per_component;
  int is_monochrome;
  cef_rect_t rect;
  cef_rect_t available_rect;
} cef_screen_info_t;

}  // extern "C"

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
