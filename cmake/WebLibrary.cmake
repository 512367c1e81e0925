# The system: host/ and views/, compiled once into an object library that
# the shared library and the tests share.
add_library(web_objects OBJECT
  host/Cookies.cc
  host/CookieVisitor.cc
  host/EngineLifecycle.cc
  host/EngineModules.cc
  host/Export.cc
  host/Logger.cc
  host/ViewLifecycle.cc
  host/WebInterfaceImpl.cc
  views/BrowserHandler.cc
  views/KeyboardModifiers.cc
  views/ListenerCall.cc
  views/PageEvents.cc
  views/TextVisitor.cc
  views/View.cc
  views/ViewInput.cc)
target_include_directories(web_objects PUBLIC include host views)
target_link_libraries(web_objects PUBLIC cef_headers web_platform)


# The library a host loads: exactly one export, CreateWebInterface, and a
# load-time import of libcef.
add_library(Web SHARED $<TARGET_OBJECTS:web_objects>)
target_link_libraries(Web PRIVATE web_objects libcef_dll_wrapper cef_scripted)
set_target_properties(Web PROPERTIES PREFIX "" SKIP_BUILD_RPATH ON)
if(WIN32)
  target_sources(Web PRIVATE host/Web.def)
  set_target_properties(Web PROPERTIES OUTPUT_NAME Web)
else()
  set_target_properties(Web PROPERTIES OUTPUT_NAME libWeb)
  target_link_options(Web PRIVATE -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/host/Web.map
                      -Wl,--no-undefined)
  set_property(TARGET Web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/host/Web.map)
endif()

# The same code for tests that reach inside it, with the scripted engine's
# wrapper library, which records what the system gives it.
add_library(web_testable STATIC $<TARGET_OBJECTS:web_objects>)
target_link_libraries(web_testable PUBLIC web_objects cef_scripted cef_scripted_wrapper)
