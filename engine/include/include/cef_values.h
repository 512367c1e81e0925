// Value and message types that engine interfaces name but this system never
// looks into.
#ifndef CEF_INCLUDE_CEF_VALUES_H_
#define CEF_INCLUDE_CEF_VALUES_H_

#include "include/cef_base.h"

class CefListValue : public virtual CefBase {};
class CefProcessMessage : public virtual CefBase {};
class CefCommandLine : public virtual CefBase {};
class CefSchemeRegistrar : public virtual CefBase {};
class CefResourceBundleHandler : public virtual CefBase {};
class CefRenderProcessHandler : public virtual CefBase {};
class CefPrintHandler : public virtual CefBase {};
class CefRequestContext : public virtual CefBase {};
class CefDragData : public virtual CefBase {};
class CefRequest : public virtual CefBase {};
class CefResponse : public virtual CefBase {};
class CefResourceHandler : public virtual CefBase {};
class CefAuthCallback : public virtual CefBase {};
class CefQuotaCallback : public virtual CefBase {};
class CefAllowCertificateErrorCallback : public virtual CefBase {};
class CefWebPluginInfo : public virtual CefBase {};
class CefContextMenuHandler : public virtual CefBase {};
class CefDialogHandler : public virtual CefBase {};
class CefDownloadHandler : public virtual CefBase {};
class CefDragHandler : public virtual CefBase {};
class CefFocusHandler : public virtual CefBase {};
class CefGeolocationHandler : public virtual CefBase {};
class CefJSDialogHandler : public virtual CefBase {};
class CefKeyboardHandler : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_VALUES_H_
