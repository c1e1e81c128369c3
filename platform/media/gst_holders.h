#pragma once
// Owning holders (platform/core/owned_handle.h) for GStreamer's objects and
// mini objects.
//
// Elements are born with a floating reference; Sink() takes it over, so a
// holder owns one plain reference whether or not the element later joins a
// bin (which then takes a reference of its own).

#include "platform/glib/glib_holders.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

namespace gst {

inline void UnrefToc(GstToc* toc)
{
    gst_mini_object_unref(GST_MINI_OBJECT_CAST(toc));
}

template <typename T>
using Object = Owned<T, gst_object_unref>; // GstElement, GstPad, GstBus, ...
using Caps = Owned<GstCaps, gst_caps_unref>;
using Message = Owned<GstMessage, gst_message_unref>;
using Sample = Owned<GstSample, gst_sample_unref>;
using Toc = Owned<GstToc, UnrefToc>;
using Iterator = Owned<GstIterator, gst_iterator_free>;
// The discoverer's records are plain GObjects; its stream lists have their
// own free function.
using StreamList = Owned<GList, gst_discoverer_stream_info_list_free>;

// Takes over the floating reference of a new element (nullptr stays null).
template <typename T>
Object<T> Sink(T* floating)
{
    return Object<T>(floating ? static_cast<T*>(gst_object_ref_sink(floating)) : nullptr);
}

// Whether a pad carries the media type (its caps' first structure is named
// so): the caps it has settled on, else the ones it can take.
inline bool PadCarries(GstPad* pad, const char* szMediaType)
{
    Caps caps(gst_pad_get_current_caps(pad));
    if (!caps)
        caps.reset(gst_pad_query_caps(pad, nullptr));
    return caps && !gst_caps_is_empty(caps.get()) &&
           gst_structure_has_name(gst_caps_get_structure(caps.get(), 0), szMediaType);
}

} // namespace gst
