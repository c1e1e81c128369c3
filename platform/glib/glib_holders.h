#pragma once
// Owning holders (platform/core/owned_handle.h) for what GLib and GObject
// hand over: strings, string vectors, errors, key files and objects.

#include "platform/core/owned_handle.h"

#include <glib-object.h>

namespace glib {

using Chars = Owned<gchar, g_free>;          // a string of GLib's
using Strv = Owned<gchar*, g_strfreev>;      // a NULL-terminated string vector
using Error = Owned<GError, g_error_free>;
using KeyFile = Owned<GKeyFile, g_key_file_free>;
template <typename T>
using Object = Owned<T, g_object_unref>;     // one reference to a GObject

} // namespace glib
